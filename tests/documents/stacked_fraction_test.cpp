// Fractions in grid texts as stacked page-model items, measured with a fake font whose every
// character is half as wide as the size and whose line is as high as the size.
#include "documents/document_layout.hpp"
#include "documents/math_line.hpp"
#include "documents/sheet_content.hpp"
#include "support/half_em_measure.hpp"
#include "support/text_question.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace mathpractice {
namespace {

using layout::MathPiece;
using layout::Page;
using layout::StackedFraction;

using mathpractice::testing::HalfEm;

}  // namespace

namespace layout {
void PrintTo(const MathPiece& piece, std::ostream* out) {
    *out << '"' << piece.text << (piece.is_fraction() ? "/" + piece.denominator : "") << '"'
         << (piece.mixed ? " mixed" : "");
}
}  // namespace layout

namespace {

constexpr double mm = 72.0 / 25.4;
const layout::PageGeometry a4{210 * mm, 297 * mm, 15 * mm};
constexpr double tolerance = 1e-6;

std::vector<Question> with_texts(const std::vector<std::string>& texts) {
    std::vector<Question> list;
    for (const std::string& text : texts) list.push_back(test::text_question(text, "3"));
    return list;
}

Page first_page(const std::vector<Question>& questions, int columns = 4) {
    HalfEm measure;
    return layout::lay_out({worksheet_layout(questions, "", "", columns)}, a4, measure).at(0);
}

TEST(SplitFractions, FindsFractionsAndMixedNumbersStandingAlone) {
    using Pieces = std::vector<MathPiece>;
    struct Case {
        std::string text;
        Pieces pieces;
    };
    const std::vector<Case> cases{
        {"1/2 + 1/3 =",
         {{"1", "2", false}, {" + ", "", false}, {"1", "3", false}, {" =", "", false}}},
        {"2 3/5 - 1 1/5 =",
         {{"2", "", false},
          {"3", "5", true},
          {" - 1", "", false},
          {"1", "5", true},
          {" =", "", false}}},
        {"7. 1 1/2", {{"7. 1", "", false}, {"1", "2", true}}},
        {"3 + 1/4", {{"3 + ", "", false}, {"1", "4", false}}},
        {"12/25", {{"12", "25", false}}},
        // no fraction: not digits on both sides, or glued to other characters
        {"12 ÷ 4 =", {{"12 ÷ 4 =", "", false}}},
        {"1/2/3 =", {{"1/2/3 =", "", false}}},
        {"a/2 3/4.", {{"a/2 3/4.", "", false}}},
        {"0.5/2", {{"0.5/2", "", false}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(layout::split_fractions(c.text), c.pieces) << c.text;
        EXPECT_EQ(layout::has_fraction(c.text),
                  std::any_of(c.pieces.begin(), c.pieces.end(),
                              [](const MathPiece& p) { return p.is_fraction(); }))
            << c.text;
    }
}

// Bar as wide as the wider text, both texts centred on it, the bar on the maths axis (the
// middle of the figures of the line's baseline), the numerator above and the denominator below
// the bar with room between, and a mixed number's whole part just left of its fraction.
TEST(StackedFraction, GeometryOnTheLine) {
    const Page page = first_page(with_texts({"2 13/4 + 5 ="}));
    ASSERT_EQ(page.fractions.size(), 1U);
    const StackedFraction& f = page.fractions[0];
    const double size = 13;
    const double part = size * layout::fraction_part_size;
    EXPECT_EQ(f.numerator.text, "13");
    EXPECT_EQ(f.denominator.text, "4");
    EXPECT_EQ(f.numerator.font_size, part);
    EXPECT_GE(part, layout::smallest_part_size);
    EXPECT_NEAR(f.bar.x_end - f.bar.x_start, std::max(f.numerator.width, f.denominator.width),
                tolerance);
    EXPECT_NEAR(f.numerator.width, 2 * part / 2, tolerance);
    const double centre = (f.bar.x_start + f.bar.x_end) / 2;
    EXPECT_NEAR(f.numerator.x + f.numerator.width / 2, centre, tolerance);
    EXPECT_NEAR(f.denominator.x + f.denominator.width / 2, centre, tolerance);

    // The plain texts of the cell: the whole part "2" and " + 5 =", on one baseline.
    std::vector<layout::TextRun> plain;
    for (const auto& run : page.texts) {
        if (run.font_size == size) plain.push_back(run);
    }
    ASSERT_EQ(plain.size(), 2U);
    EXPECT_EQ(plain[0].text, "2");
    EXPECT_EQ(plain[1].text, " + 5 =");
    const double baseline = plain[0].baseline;
    EXPECT_EQ(plain[1].baseline, baseline);
    EXPECT_NEAR(f.bar.y, baseline - layout::figure_height * size / 2, tolerance);
    const double bar_top = f.bar.y - f.bar.line_width / 2;
    const double bar_bottom = f.bar.y + f.bar.line_width / 2;
    EXPECT_LT(f.numerator.baseline, bar_top);
    EXPECT_GT(f.denominator.baseline - layout::figure_height * part, bar_bottom);
    EXPECT_NEAR(bar_top - f.numerator.baseline,
                f.denominator.baseline - layout::figure_height * part - bar_bottom, tolerance);

    // Order along the line: whole part, fraction, the rest.
    EXPECT_GT(f.bar.x_start, plain[0].x + plain[0].width);
    EXPECT_LT(f.bar.x_start - (plain[0].x + plain[0].width), 0.1 * size);
    EXPECT_GT(plain[1].x, f.bar.x_end);
}

// A row of stacked fractions is taller than a row of whole numbers: the rows below move down,
// no fraction reaches into the next row, and texts of other cells keep the common baseline.
TEST(StackedFraction, RowsGrowAndNothingOverlaps) {
    std::vector<std::string> texts;
    for (int i = 0; i < 8; ++i) texts.push_back(std::to_string(i) + "/12 + 5/12 =");
    texts.push_back("3 + 4 =");
    texts.push_back("9 - 1 =");
    const Page fractions = first_page(with_texts(texts));
    const Page whole =
        first_page(with_texts({"1 + 1 =", "1 + 1 =", "1 + 1 =", "1 + 1 =", "1 + 1 =", "1 + 1 =",
                               "1 + 1 =", "1 + 1 =", "3 + 4 =", "9 - 1 ="}));
    ASSERT_EQ(fractions.fractions.size(), 16U);
    // Row 1 ends below where it ends without fractions, so row 3 ("3 + 4 =") sits lower.
    const auto& plain_row3 = fractions.texts[fractions.texts.size() - 2];
    const auto& whole_row3 = whole.texts[whole.texts.size() - 2];
    EXPECT_EQ(plain_row3.text, "3 + 4 =");
    EXPECT_GT(plain_row3.baseline, whole_row3.baseline);
    for (std::size_t i = 0; i < 4; ++i) {
        const StackedFraction& upper = fractions.fractions[2 * i];
        const StackedFraction& lower = fractions.fractions[8 + 2 * i];
        const double upper_bottom = upper.denominator.baseline + 0.2 * upper.denominator.font_size;
        const double lower_top = lower.numerator.baseline - 0.8 * lower.numerator.font_size;
        EXPECT_LT(upper_bottom, lower_top);
        EXPECT_EQ(upper.bar.y, fractions.fractions[0].bar.y);  // one axis along the row
    }
}

// A long fraction text in a narrow cell is made smaller, but no part goes below 8 points.
TEST(StackedFraction, ShrinksToFitButNotBelowEightPoints) {
    const Page page = first_page(with_texts({"123456789/987654321 + 1 1/2 =", "1/2 + 1/3 ="}), 6);
    ASSERT_EQ(page.fractions.size(), 4U);
    for (const StackedFraction& f : page.fractions) {
        EXPECT_GE(f.numerator.font_size * f.numerator.scale, layout::smallest_part_size - 1e-9);
        EXPECT_NEAR(f.bar.x_end - f.bar.x_start, std::max(f.numerator.width, f.denominator.width),
                    tolerance);
    }
    EXPECT_LT(page.fractions[0].numerator.scale, 1);
    EXPECT_EQ(page.fractions[3].numerator.scale, 1);  // the short cell keeps its size
}

}  // namespace
}  // namespace mathpractice
