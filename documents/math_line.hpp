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

// Where a pupil writes: a box for a missing number, a line for a result.
enum class BlankKind { none, box, line };

// A stretch of plain text, a fraction (then `text` is the numerator), or a blank (then `text` is
// the answer that goes there, which sizes it and is not printed).
struct MathPiece {
    std::string text;
    std::string denominator;  // empty for plain text
    bool mixed = false;       // a fraction right after its whole part
    BlankKind blank = BlankKind::none;

    bool is_fraction() const { return !denominator.empty(); }
    bool is_blank() const { return blank != BlankKind::none; }
    bool operator==(const MathPiece&) const = default;
};

// A blank inside a grid text: a private-use mark, the answer, an end mark. Question texts never
// hold these characters.
inline constexpr std::string_view box_mark_start = "\uE000";
inline constexpr std::string_view line_mark_start = "\uE002";
inline constexpr std::string_view blank_mark_end = "\uE001";
// The mark of a blank for `answer`: blank_mark(BlankKind::box, "7") + " + 5 = 12".
std::string blank_mark(BlankKind kind, std::string_view answer);

// The text cut into plain stretches, fractions and blanks. A mark without its end is plain text.
std::vector<MathPiece> split_math(std::string_view text);
// Whether split_math finds a fraction or a blank.
bool has_math(std::string_view text);

// Blanks written into a question's own text: brackets with room inside for a number ("3 米 =
// （　　）厘米"), and the circle of a comparison ("5 + 3 ○ 9").
inline constexpr std::string_view bracket_blank = "\uFF08\u3000\u3000\uFF09";  // （　　）
inline constexpr std::string_view bracket_blank_open = "\uFF08";
inline constexpr std::string_view bracket_blank_room = "\u3000\u3000";
inline constexpr std::string_view circle_blank = "\u25CB";  // ○

// Sizes of blanks, in multiples of the line's font size.
inline constexpr double blank_padding = 0.3;     // beside the answer's width, each side
inline constexpr double box_least_width = 1.6;   // a box is never narrower
inline constexpr double line_least_width = 1.2;  // nor a line
inline constexpr double box_above = 0.95;        // top of a box above the baseline
inline constexpr double box_below = 0.28;        // its bottom below the baseline
inline constexpr double line_below = 0.2;        // a line below the baseline
inline constexpr double blank_stroke = 0.06;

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
inline constexpr double fraction_side_space = 0.12;               // left and right of a fraction
inline constexpr double mixed_number_gap = 0.06;                  // whole part to fraction
inline constexpr double smallest_part_size = smallest_font_size;  // points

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
