#include "documents/per_page_grid.hpp"

#include <algorithm>
#include <cmath>

namespace mathpractice::layout {
namespace {

constexpr double tolerance = 1e-9;
constexpr double cell_aspect = 3.0;  // width over height of a cell that suits one line of 口算

// Widths and line heights grow with the size; both are measured at the smallest size.
struct Measures {
    double widest;       // the widest text and one em for the answer
    double line_height;  // of one line
};

Measures measures_of(double widest, TextMeasure& measure) {
    const LineMetrics line = measure.line_metrics(per_page_smallest_size);
    return {widest + per_page_smallest_size, line.ascent + line.descent};
}

double text_width(double width, int columns) {
    return width / static_cast<double>(columns) - 2 * per_page_side_padding;
}

// The largest size at which the widest text fits `columns` columns and a line rows `height`
// high, up to per_page_largest_size.
double size_for(const Measures& m, double width, int columns, double height) {
    const double by_width = per_page_smallest_size * text_width(width, columns) / m.widest;
    const double by_height = per_page_smallest_size * height / (per_page_row_lines * m.line_height);
    return std::min({per_page_largest_size, by_width, by_height});
}

}  // namespace

std::optional<PerPageGrid> per_page_grid(std::size_t per_page, double widest, double width,
                                         double first_room, double page_room,
                                         TextMeasure& measure) {
    if (per_page == 0) return std::nullopt;
    const Measures m = measures_of(widest, measure);
    std::optional<PerPageGrid> best;
    double best_distance = 0;
    for (int columns = 1; columns <= per_page_most_columns; ++columns) {
        const auto width_of = static_cast<std::size_t>(columns);
        const std::size_t rows = per_page / width_of + (per_page % width_of != 0 ? 1 : 0);
        const double first_height = first_room / static_cast<double>(rows);
        const double height = std::min(first_height, page_room / static_cast<double>(rows));
        const double size = size_for(m, width, columns, height);
        if (size < per_page_smallest_size - tolerance) continue;
        const double aspect =
            (width / static_cast<double>(columns)) / (page_room / static_cast<double>(rows));
        const double distance = std::abs(std::log(aspect / cell_aspect));
        if (!best || distance < best_distance - tolerance) {
            best = PerPageGrid{columns, rows, size};
            best_distance = distance;
        }
        if (static_cast<std::size_t>(columns) >= per_page) break;  // more would stay empty
    }
    return best;
}

std::size_t most_per_page(double widest, double width, double room, TextMeasure& measure) {
    const Measures m = measures_of(widest, measure);
    int columns = 0;
    while (columns < per_page_most_columns &&
           text_width(width, columns + 1) + tolerance >= m.widest) {
        ++columns;
    }
    const auto rows = static_cast<std::size_t>(
        std::floor(room / (per_page_row_lines * m.line_height) + tolerance));
    return static_cast<std::size_t>(columns) * rows;
}

}  // namespace mathpractice::layout
