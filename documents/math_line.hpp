#pragma once
// One line of a question or an answer with its fractions stacked: every "3/4" of the text is set
// as numerator over a bar over denominator, and a whole number just before one ("1 1/2") as the
// whole part of a mixed number. The bar lies on the line's maths axis, the middle of its figures,
// where "+", "-" and "=" stand.

#include "documents/page_model.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace mathpractice::layout {

// A stretch of plain text, or a fraction (then `text` is the numerator).
struct MathPiece {
    std::string text;
    std::string denominator;  // empty for plain text
    bool mixed = false;       // a fraction right after its whole part

    bool is_fraction() const { return !denominator.empty(); }
    bool operator==(const MathPiece&) const = default;
};

// The text cut into plain stretches and fractions: a fraction is digits "/" digits standing
// alone between spaces (or the ends); the one space between a whole number and a fraction goes.
// "1 1/2 + 3/4 =" gives "1", mixed 1/2, " + ", 3/4, " =".
std::vector<MathPiece> split_fractions(std::string_view text);

// Whether split_fractions finds a fraction.
bool has_fraction(std::string_view text);

// Sizes of the stacked parts, in multiples of the line's font size.
inline constexpr double fraction_part_size = 0.9;  // numerator and denominator
inline constexpr double figure_height = 0.72;      // height of a figure above its baseline
inline constexpr double bar_clearance = 0.2;       // between a figure and the bar (part size)
inline constexpr double bar_thickness = 0.05;
inline constexpr double fraction_side_space = 0.12;  // left and right of a fraction
inline constexpr double mixed_number_gap = 0.06;     // whole part to fraction
inline constexpr double smallest_part_size = 8;      // points: nothing is set smaller

// A line laid out at its natural size; place() puts it on a page at any shrink factor.
class MathLine {
  public:
    MathLine(std::string_view text, double font_size, TextMeasure& measure);

    double font_size() const { return font_size_; }
    double width() const { return width_; }
    // Extent above and below the baseline, at scale 1.
    double above() const { return above_; }
    double below() const { return below_; }
    // The smallest shrink factor that keeps every part at smallest_part_size or above.
    double smallest_scale() const;

    // The texts and fractions with the line's left end at x and its baseline at `baseline`,
    // every length times `scale`.
    void place(double x, double baseline, double scale, Page& page) const;

  private:
    struct Placed {
        MathPiece piece;
        double x = 0;  // left end, from the line's start, at scale 1
        double width = 0;
        double numerator_width = 0;
        double denominator_width = 0;
    };

    double font_size_;
    double part_size_;
    std::vector<Placed> pieces_;
    double width_ = 0;
    double above_ = 0;
    double below_ = 0;
};

}  // namespace mathpractice::layout
