#pragma once
// The grid of a line-form section packed a given number of questions to a page: the columns and
// rows that fill the page with cells about three times as wide as high, and one text size for
// all of them, at least per_page_smallest_size and with room after the widest text for a
// handwritten answer.

#include "documents/page_model.hpp"

#include <cstddef>
#include <optional>

namespace mathpractice::layout {

inline constexpr double per_page_smallest_size = 10.0;
inline constexpr double per_page_largest_size = 13.0;
// Beside each text: the cell's side padding, and one em after the widest text for the answer.
inline constexpr double per_page_side_padding = 8.0;
// A row is at least this many lines of its text high: room above and below the written answer.
inline constexpr double per_page_row_lines = 1.6;
inline constexpr int per_page_most_columns = 10;

struct PerPageGrid {
    int columns = 1;
    std::size_t rows = 1;  // on every page, the first included
    double font_size = 0;
};

// The grid of `per_page` cells whose widest text is `widest` wide at per_page_smallest_size,
// across `width`, when the first page has `first_room` below the section's heading and every
// later page `page_room`: of the column counts whose size reaches per_page_smallest_size on
// both, the one whose cells come nearest three times as wide as high. Nothing when none does.
std::optional<PerPageGrid> per_page_grid(std::size_t per_page, double widest, double width,
                                         double first_room, double page_room, TextMeasure& measure);

// The most cells such a grid can put on a page of `room` (0 when not one fits).
std::size_t most_per_page(double widest, double width, double room, TextMeasure& measure);

}  // namespace mathpractice::layout
