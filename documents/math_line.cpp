#include "documents/math_line.hpp"

#include <algorithm>

namespace mathpractice::layout {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The run of digits that ends just before `end`; returns its start.
std::size_t digits_before(std::string_view text, std::size_t end) {
    std::size_t start = end;
    while (start > 0 && is_digit(text[start - 1])) --start;
    return start;
}

bool starts_token(std::string_view text, std::size_t at) { return at == 0 || text[at - 1] == ' '; }

}  // namespace

std::vector<MathPiece> split_fractions(std::string_view text) {
    std::vector<MathPiece> pieces;
    std::size_t plain_from = 0;  // start of the plain text not yet handed on
    std::size_t slash = text.find('/');
    while (slash != std::string_view::npos) {
        const std::size_t top = digits_before(text, slash);
        std::size_t bottom_end = slash + 1;
        while (bottom_end < text.size() && is_digit(text[bottom_end])) ++bottom_end;
        const bool alone = top < slash && bottom_end > slash + 1 && top >= plain_from &&
                           starts_token(text, top) &&
                           (bottom_end == text.size() || text[bottom_end] == ' ');
        if (alone) {
            std::size_t plain_end = top;
            bool mixed = false;
            if (top >= 2 && top - 1 > plain_from && is_digit(text[top - 2])) {
                const std::size_t whole = digits_before(text, top - 1);
                if (whole >= plain_from && starts_token(text, whole)) {
                    plain_end = top - 1;  // the space between the whole part and the fraction
                    mixed = true;
                }
            }
            if (plain_end > plain_from) {
                pieces.push_back(
                    {std::string(text.substr(plain_from, plain_end - plain_from)), "", false});
            }
            pieces.push_back({std::string(text.substr(top, slash - top)),
                              std::string(text.substr(slash + 1, bottom_end - slash - 1)), mixed});
            plain_from = bottom_end;
        }
        slash = text.find('/', slash + 1);
    }
    if (plain_from < text.size())
        pieces.push_back({std::string(text.substr(plain_from)), "", false});
    return pieces;
}

std::string blank_mark(BlankKind kind, std::string_view answer) {
    std::string mark(kind == BlankKind::line ? line_mark_start : box_mark_start);
    mark += answer;
    mark += blank_mark_end;
    return mark;
}

std::vector<MathPiece> split_math(std::string_view text) {
    std::vector<MathPiece> pieces;
    auto plain = [&pieces](std::string_view stretch) {
        for (MathPiece& piece : split_fractions(stretch)) pieces.push_back(std::move(piece));
    };
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t box = text.find(box_mark_start, from);
        const std::size_t line = text.find(line_mark_start, from);
        const std::size_t start = std::min(box, line);
        const std::size_t end =
            start == std::string_view::npos ? start : text.find(blank_mark_end, start);
        if (end == std::string_view::npos) break;
        plain(text.substr(from, start - from));
        const std::size_t answer = start + box_mark_start.size();
        pieces.push_back({std::string(text.substr(answer, end - answer)), "", false,
                          start == box ? BlankKind::box : BlankKind::line});
        from = end + blank_mark_end.size();
    }
    if (from < text.size()) plain(text.substr(from));
    return pieces;
}

bool has_math(std::string_view text) {
    return text.find(blank_mark_end) != std::string_view::npos || has_fraction(text);
}

bool has_fraction(std::string_view text) {
    if (text.find('/') == std::string_view::npos) return false;
    for (const MathPiece& piece : split_fractions(text)) {
        if (piece.is_fraction()) return true;
    }
    return false;
}

MathLine::MathLine(std::string_view text, double font_size, TextMeasure& measure)
    : font_size_(font_size), part_size_(font_size * fraction_part_size) {
    const LineMetrics line = measure.line_metrics(font_size);
    above_ = line.ascent;
    below_ = line.descent;
    const double axis = figure_height * font_size / 2;
    const double half_stack =
        bar_thickness * font_size / 2 + (bar_clearance + figure_height) * part_size_;
    double x = 0;
    for (MathPiece& piece : split_math(text)) {
        Placed placed;
        if (piece.is_blank()) {
            const bool box = piece.blank == BlankKind::box;
            placed.width =
                std::max(measure.width(piece.text, font_size) + 2 * blank_padding * font_size,
                         (box ? box_least_width : line_least_width) * font_size);
            if (box) {
                above_ = std::max(above_, (box_above + blank_stroke) * font_size);
                below_ = std::max(below_, (box_below + blank_stroke) * font_size);
            }
        } else if (piece.is_fraction()) {
            x += (piece.mixed ? mixed_number_gap : fraction_side_space) * font_size;
            placed.numerator_width = measure.width(piece.text, part_size_);
            placed.denominator_width = measure.width(piece.denominator, part_size_);
            placed.width = std::max(placed.numerator_width, placed.denominator_width);
            above_ = std::max(above_, axis + half_stack);
            below_ = std::max(below_, half_stack - axis);
        } else {
            placed.width = measure.width(piece.text, font_size);
        }
        placed.x = x;
        x += placed.width + (piece.is_fraction() ? fraction_side_space * font_size : 0);
        placed.piece = std::move(piece);
        pieces_.push_back(std::move(placed));
    }
    width_ = x;
}

double MathLine::smallest_scale() const {
    const bool any_fraction = std::any_of(pieces_.begin(), pieces_.end(),
                                          [](const Placed& p) { return p.piece.is_fraction(); });
    const double smallest = any_fraction ? part_size_ : font_size_;
    return smallest > smallest_part_size ? smallest_part_size / smallest : 1;
}

void MathLine::place(double x, double baseline, double scale, Page& page) const {
    const double axis = baseline - figure_height * font_size_ / 2 * scale;
    const double thickness = bar_thickness * font_size_ * scale;
    const double clearance = (bar_clearance * part_size_ + bar_thickness * font_size_ / 2) * scale;
    for (const Placed& placed : pieces_) {
        const double left = x + placed.x * scale;
        const double width = placed.width * scale;
        if (placed.piece.blank == BlankKind::box) {
            page.boxes.push_back(Box{left, baseline - box_above * font_size_ * scale, width,
                                     (box_above + box_below) * font_size_ * scale,
                                     blank_stroke * font_size_ * scale});
            continue;
        }
        if (placed.piece.blank == BlankKind::line) {
            page.rules.push_back(Rule{left, left + width,
                                      baseline + line_below * font_size_ * scale,
                                      blank_stroke * font_size_ * scale});
            continue;
        }
        if (!placed.piece.is_fraction()) {
            page.texts.push_back(
                TextRun{placed.piece.text, left, baseline, font_size_, scale, width});
            continue;
        }
        StackedFraction fraction;
        const double numerator_width = placed.numerator_width * scale;
        const double denominator_width = placed.denominator_width * scale;
        fraction.numerator = TextRun{placed.piece.text,
                                     left + (width - numerator_width) / 2,
                                     axis - clearance,
                                     part_size_,
                                     scale,
                                     numerator_width};
        fraction.denominator = TextRun{placed.piece.denominator,
                                       left + (width - denominator_width) / 2,
                                       axis + clearance + figure_height * part_size_ * scale,
                                       part_size_,
                                       scale,
                                       denominator_width};
        fraction.bar = Rule{left, left + width, axis, thickness};
        page.fractions.push_back(std::move(fraction));
    }
}

}  // namespace mathpractice::layout
