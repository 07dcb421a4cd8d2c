#pragma once
// The laid-out pages: positioned single-line texts, horizontal rules, straight line segments,
// stacked fractions and boxes, in points, measured from the top-left corner of the page. What the
// layout produces and the PDF painter draws.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mathpractice::layout {

// No text of a document is set smaller than this, in points.
inline constexpr double smallest_font_size = 8.0;

// Colours as 0xRRGGBB. Every text is black but the answers of a key laid out like its
// worksheet, which stand out beside the questions.
inline constexpr std::uint32_t black = 0x000000;
inline constexpr std::uint32_t answer_colour = 0xC00000;
// The answer boxes of a page meant to be scanned: light enough to leave the page calm, dark
// enough to show in a scan.
inline constexpr std::uint32_t answer_box_colour = 0xCCCCCC;
inline constexpr double answer_box_line_width = 0.5;
// The corner marks by which a scan of such a page is registered.
inline constexpr std::uint32_t corner_mark_colour = 0x333333;

// How far an oblique text leans: its glyphs are sheared to the right by this much of their
// height above the baseline (the usual slant of a synthetic oblique, about 11 degrees).
inline constexpr double oblique_slant = 0.2;

struct TextRun {
    std::string text;
    double x = 0;          // left end of the text
    double baseline = 0;   // distance of the baseline from the top edge of the page
    double font_size = 0;  // the size the text is set in
    double scale = 1;      // below 1 when the text was made smaller to fit its cell
    double width = 0;      // width on the page: the width at font_size times scale
    std::uint32_t colour = black;
    // Drawn leaning to the right, as books set a letter that stands for a number (the x of an
    // equation); the width and the advance of the text stay those of the upright text.
    bool oblique = false;
};

struct Rule {
    double x_start = 0;
    double x_end = 0;
    double y = 0;  // centre line of the rule
    double line_width = 0;
};

// A fraction set as numerator over a bar over denominator: the bar is as wide as the wider of
// the two texts, both centred on it, and its centre line is the maths axis of the line the
// fraction stands in.
struct StackedFraction {
    TextRun numerator;
    TextRun denominator;
    Rule bar;
};

// A straight line in any direction (the bracket of a long division).
struct Segment {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    double line_width = 0;
};

// A rectangle outline (the box of a fill-the-blank question); x, y is its top-left corner.
struct Box {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    double line_width = 0;
};

// A filled rectangle (the modules of a QR code in black, the bars of a chart in grey); x, y is
// its top-left corner.
struct Fill {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    std::uint32_t colour = black;
};

// Where the pupil writes the answer of question `number` (counted from 1 through the whole
// sheet) on a page meant to be scanned; drawn in answer_box_colour. x, y is its top-left
// corner. A question with blanks of its own has a box in each (numbered from 0 in the order
// they stand), not outlined: the blank's own box, line, brackets or circle shows the place.
struct AnswerBox {
    std::size_t number = 0;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    std::size_t blank = 0;
    bool outlined = true;
};

// A filled square in corner_mark_colour; x, y is its top-left corner.
struct CornerMark {
    double x = 0;
    double y = 0;
    double size = 0;
};

struct Page {
    std::vector<TextRun> texts;
    std::vector<Rule> rules;
    std::vector<StackedFraction> fractions;
    std::vector<Segment> segments;
    std::vector<Box> boxes;
    std::vector<Fill> fills;
    std::vector<AnswerBox> answer_boxes;
    std::vector<CornerMark> corner_marks;

    // Empties every list and keeps its room, for the next page to fill without growing.
    void clear() {
        texts.clear();
        rules.clear();
        fractions.clear();
        segments.clear();
        boxes.clear();
        fills.clear();
        answer_boxes.clear();
        corner_marks.clear();
    }
};

struct PageGeometry {
    double width = 0;
    double height = 0;
    double margin = 0;  // all four sides

    double usable_width() const { return width - 2 * margin; }
};

// Vertical extent of the document font's lines at one size.
struct LineMetrics {
    double ascent = 0;
    double descent = 0;
};

// Measures single-line texts in the document font.
class TextMeasure {
  public:
    virtual ~TextMeasure() = default;
    virtual double width(std::string_view text, double font_size) = 0;
    virtual LineMetrics line_metrics(double font_size) = 0;
};

// Receives each page as soon as it is complete.
class PageSink {
  public:
    virtual ~PageSink() = default;
    virtual void add_page(const Page& page) = 0;
};

}  // namespace mathpractice::layout
