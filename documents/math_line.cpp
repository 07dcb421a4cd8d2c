/*
 * Splits a line of text into plain stretches, fractions such as 3/4 and marked answer blanks,
 * measures the pieces and places them on a page. Blanks are cut out first, and fractions are then
 * looked for in the text between them. The MathLine constructor works out widths, offsets and the
 * line's height at full size; place multiplies these by a scale and adds the shapes to the page.
 * TextMeasure is needed only during construction, so one line can be placed several times at
 * different scales.
 */
#include "documents/math_line.hpp"

#include <algorithm>
#include <optional>

namespace mathpractice::layout {
namespace {

// Compares plain ASCII, so the result depends on no locale and the bytes of multi-byte UTF-8
// characters are never digits.
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The run of digits that ends just before `end`; returns its start.
std::size_t digits_before(std::string_view text, std::size_t end) {
    // Without a digit before `end` the result is `end` itself, which callers read as an empty run.
    std::size_t start = end;
    while (start > 0 && is_digit(text[start - 1])) --start;
    return start;
}

// Only a space or the start of the given text counts. split_math passes stretches, so a fraction
// directly after a blank starts a token too.
bool starts_token(std::string_view text, std::size_t at) { return at == 0 || text[at - 1] == ' '; }

// A fraction found in a text: numerator from `top` to the slash, denominator to `bottom_end`.
struct FoundFraction {
    // Byte offsets into the text: "1 3/4" gives top 2, slash 3 and bottom_end 5.
    std::size_t top;
    std::size_t slash;
    std::size_t bottom_end;
};

// The first fraction at or after `from` whose numerator starts at or after `plain_from`.
std::optional<FoundFraction> next_fraction(std::string_view text, std::size_t from,
                                           std::size_t plain_from) {
    for (std::size_t slash = text.find('/', from); slash != std::string_view::npos;
         slash = text.find('/', slash + 1)) {
        const std::size_t top = digits_before(text, slash);
        std::size_t bottom_end = slash + 1;
        while (bottom_end < text.size() && is_digit(text[bottom_end])) ++bottom_end;
        // Both sides need digits, and the whole must stand between spaces or the ends of the text.
        // "1/2/3" gives nothing: the first slash has a slash after its denominator, the second has
        // one before its numerator.
        if (top < slash && bottom_end > slash + 1 && top >= plain_from && starts_token(text, top) &&
            (bottom_end == text.size() || text[bottom_end] == ' ')) {
            return FoundFraction{top, slash, bottom_end};
        }
    }
    return std::nullopt;
}

// Appends the pieces of a text without blanks to `pieces`.
void append_fractions(std::string_view text, std::vector<MathPiece>& pieces) {
    std::size_t plain_from = 0;  // start of the plain text not yet handed on
    std::size_t from = 0;
    while (const std::optional<FoundFraction> found = next_fraction(text, from, plain_from)) {
        const auto [top, slash, bottom_end] = *found;
        std::size_t plain_end = top;
        bool mixed = false;
        // Looks for a whole number in front. In "1 3/4", top is 2 and the whole part starts at 0,
        // so "1" becomes plain text and 3/4 is mixed, the space between them dropped. In "x1 3/4"
        // the digit does not start a token, so "x1 " keeps its space. In "1/2 3/4" the 2 was
        // already handed on, so it is no whole part.
        if (top >= 2 && top - 1 > plain_from && is_digit(text[top - 2])) {
            const std::size_t whole = digits_before(text, top - 1);
            if (whole >= plain_from && starts_token(text, whole)) {
                plain_end = top - 1;  // the space between the whole part and the fraction
                mixed = true;
            }
        }
        // Skips the empty stretch in front of a fraction that opens the text.
        if (plain_end > plain_from) {
            pieces.push_back(
                {std::string(text.substr(plain_from, plain_end - plain_from)), {}, false});
        }
        pieces.push_back({std::string(text.substr(top, slash - top)),
                          std::string(text.substr(slash + 1, bottom_end - slash - 1)), mixed});
        plain_from = bottom_end;
        // Only digits lie between here and plain_from, so no slash is skipped, and the search
        // moves forward each time.
        from = slash + 1;
    }
    if (plain_from < text.size())
        pieces.push_back({std::string(text.substr(plain_from)), {}, false});
}

}  // namespace

// Blank marks are not recognised here and would stay in the plain text. An empty text gives no
// pieces.
std::vector<MathPiece> split_fractions(std::string_view text) {
    std::vector<MathPiece> pieces;
    append_fractions(text, pieces);
    return pieces;
}

// The answer must not contain blank_mark_end: split_math closes a blank at the first one it meets.
std::string blank_mark(BlankKind kind, std::string_view answer) {
    std::string mark(kind == BlankKind::line ? line_mark_start : box_mark_start);
    mark += answer;
    mark += blank_mark_end;
    return mark;
}

std::vector<MathPiece> split_math(std::string_view text) {
    std::vector<MathPiece> pieces;
    pieces.reserve(8);
    auto plain = [&pieces](std::string_view stretch) { append_fractions(stretch, pieces); };
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t box = text.find(box_mark_start, from);
        const std::size_t line = text.find(line_mark_start, from);
        // npos is the largest value, so the minimum is the nearer mark, or npos when neither is
        // left.
        const std::size_t start = std::min(box, line);
        const std::size_t end =
            start == std::string_view::npos ? start : text.find(blank_mark_end, start);
        // A start mark without an end is no blank: it stays in the rest, which is handled as plain
        // text below.
        if (end == std::string_view::npos) break;
        plain(text.substr(from, start - from));
        // Serves both kinds of blank, so line_mark_start must be as long as box_mark_start.
        const std::size_t answer = start + box_mark_start.size();
        // The answer is kept whole: a fraction inside a blank is not split.
        pieces.push_back({std::string(text.substr(answer, end - answer)), "", false,
                          start == box ? BlankKind::box : BlankKind::line});
        from = end + blank_mark_end.size();
    }
    if (from < text.size()) plain(text.substr(from));
    return pieces;
}

bool has_math(std::string_view text) {
    // False means that split_math gives at most one plain piece. A stray end mark also makes this
    // true, although it yields no blank.
    return text.find(blank_mark_end) != std::string_view::npos || has_fraction(text);
}

// The first fraction split_fractions finds is the first one found from the text's start.
bool has_fraction(std::string_view text) { return next_fraction(text, 0, 0).has_value(); }

MathLine::MathLine(std::string_view text, double font_size, TextMeasure& measure)
    : font_size_(font_size), part_size_(font_size * fraction_part_size) {
    const LineMetrics line = measure.line_metrics(font_size);
    above_ = line.ascent;
    below_ = line.descent;
    // Height of the fraction bar above the baseline: the middle of a full-size digit.
    const double axis = figure_height * font_size / 2;
    // From the middle of the bar to the outer edge of either part: half the bar, the gap and the
    // height of the smaller digits.
    const double half_stack =
        bar_thickness * font_size / 2 + (bar_clearance + figure_height) * part_size_;
    double x = 0;
    std::vector<MathPiece> pieces = split_math(text);
    pieces_.reserve(pieces.size());
    for (MathPiece& piece : pieces) {
        Placed placed;
        if (piece.is_blank()) {
            const bool box = piece.blank == BlankKind::box;
            // The answer with padding on both sides, but never narrower than the least width for
            // its kind.
            placed.width =
                std::max(measure.width(piece.text, font_size) + 2 * blank_padding * font_size,
                         (box ? box_least_width : line_least_width) * font_size);
            // A box can make the line taller; a blank line leaves the height as it is.
            if (box) {
                above_ = std::max(above_, (box_above + blank_stroke) * font_size);
                below_ = std::max(below_, (box_below + blank_stroke) * font_size);
            }
        } else if (piece.is_fraction()) {
            // Space before a fraction is added to x, not to the piece, so placed.width stays the
            // width of the bar. Starting at 10 with a gap of 2, a width of 6 and a side space of
            // 2, the fraction sits at 12 and the next piece at 20.
            x += (piece.mixed ? mixed_number_gap : fraction_side_space) * font_size;
            placed.numerator_width = measure.width(piece.text, part_size_);
            placed.denominator_width = measure.width(piece.denominator, part_size_);
            placed.width = std::max(placed.numerator_width, placed.denominator_width);
            // The stack is centred on the bar, not the baseline: with axis 4 and half_stack 12 it
            // reaches 16 above and 8 below.
            above_ = std::max(above_, axis + half_stack);
            below_ = std::max(below_, half_stack - axis);
        } else {
            placed.width = measure.width(piece.text, font_size);
        }
        placed.x = x;
        x += placed.width + (piece.is_fraction() ? fraction_side_space * font_size : 0);
        // Moved only now, since the lines above still read the piece.
        placed.piece = std::move(piece);
        pieces_.push_back(std::move(placed));
    }
    width_ = x;
}

double MathLine::smallest_scale() const {
    const bool any_fraction = std::any_of(pieces_.begin(), pieces_.end(),
                                          [](const Placed& p) { return p.piece.is_fraction(); });
    const double smallest = any_fraction ? part_size_ : font_size_;
    // The scale that brings the smallest text down to smallest_part_size. Were that 6, text of 8
    // points would give 0.75; text already at or under the limit gives 1, so it is not shrunk
    // further.
    return smallest > smallest_part_size ? smallest_part_size / smallest : 1;
}

void MathLine::place(double x, double baseline, double scale, Page& page) const {
    // Page y grows downwards, so the bar's height above the baseline is subtracted.
    const double axis = baseline - figure_height * font_size_ / 2 * scale;
    const double thickness = bar_thickness * font_size_ * scale;
    // Measured from the middle of the bar, hence the half thickness added to the gap.
    const double clearance = (bar_clearance * part_size_ + bar_thickness * font_size_ / 2) * scale;
    for (const Placed& placed : pieces_) {
        const double left = x + placed.x * scale;
        const double width = placed.width * scale;
        // For both kinds of blank the answer is not drawn; it has only set the width.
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
            // The font size goes in unscaled beside the scale, while position and width are
            // already scaled.
            page.texts.push_back(
                TextRun{placed.piece.text, left, baseline, font_size_, scale, width});
            continue;
        }
        StackedFraction fraction;
        // The narrower part is centred on the bar: a numerator 6 wide over a bar of 10 starts 2
        // further right.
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
