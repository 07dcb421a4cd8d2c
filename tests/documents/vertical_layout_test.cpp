// Written column arithmetic as page models, measured with the half-em fake font.
#include "documents/document_layout.hpp"
#include "documents/pdf_generator.hpp"
#include "documents/sectioned_sheet.hpp"
#include "documents/sheet_content.hpp"
#include "questions/question.hpp"
#include "support/half_em_measure.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace mathpractice {
namespace {

using layout::Page;
using layout::TextRun;

constexpr double mm = 72.0 / 25.4;
const layout::PageGeometry a4{210 * mm, 297 * mm, 15 * mm};
constexpr double tolerance = 1e-6;

Question question(int a, const std::string& symbol, int b) {
    return Question(MathQuestion(a, b, symbol));
}

SectionedSheet one_section(std::vector<Question> questions, std::optional<int> columns = {}) {
    SectionedSheet sheet;
    SheetSectionContent section;
    section.questions = std::move(questions);
    section.columns = columns;
    section.vertical = true;
    sheet.sections.push_back(std::move(section));
    return sheet;
}

std::vector<Page> answer_pages(const SectionedSheet& sheet) {
    testing::HalfEm measure;
    return layout::lay_out({sectioned_answer_card_layout(sheet)}, a4, measure);
}

std::vector<Page> worksheet_pages(const SectionedSheet& sheet) {
    testing::HalfEm measure;
    return layout::lay_out({sectioned_worksheet_layout(sheet)}, a4, measure);
}

double centre(const TextRun& run) { return run.x + run.width / 2; }

// The texts of the grid (below the information row), row by row from the top: each row's texts
// from left to right.
std::vector<std::vector<TextRun>> rows_below_info(const Page& page) {
    // The title (22 points and 20 after it) and the information row (0.45 inch).
    const double info_row_bottom = a4.margin + 22 + 20 + 0.45 * 72;
    std::map<double, std::vector<TextRun>> by_baseline;
    for (const TextRun& run : page.texts) {
        if (run.baseline > info_row_bottom) by_baseline[run.baseline].push_back(run);
    }
    std::vector<std::vector<TextRun>> rows;
    for (auto& [baseline, runs] : by_baseline) {
        std::sort(runs.begin(), runs.end(),
                  [](const TextRun& a, const TextRun& b) { return a.x < b.x; });
        rows.push_back(runs);
    }
    return rows;
}

std::string joined(const std::vector<TextRun>& row) {
    std::string text;
    for (const TextRun& run : row) text += run.text;
    return text;
}

TEST(VerticalLayout, AdditionStandsInDigitColumnsWithCarriesAboveTheRule) {
    const auto pages = answer_pages(one_section({question(56, "+", 78)}));
    ASSERT_EQ(pages.size(), 1u);
    const auto rows = rows_below_info(pages[0]);
    // The answer line, the two numbers, the carries, the sum.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(joined(rows[0]), "1. 134");
    EXPECT_EQ(joined(rows[1]), "56");
    EXPECT_EQ(joined(rows[2]), "+78");
    EXPECT_EQ(joined(rows[3]), "11");
    EXPECT_EQ(joined(rows[4]), "134");
    // Units under units, tens under tens; the hundreds one column further left.
    const double pitch = centre(rows[1][1]) - centre(rows[1][0]);
    EXPECT_GT(pitch, rows[1][0].width);
    EXPECT_NEAR(centre(rows[2][2]), centre(rows[1][1]), tolerance);
    EXPECT_NEAR(centre(rows[4][2]), centre(rows[1][1]), tolerance);
    EXPECT_NEAR(centre(rows[4][1]), centre(rows[1][0]), tolerance);
    EXPECT_NEAR(centre(rows[4][0]), centre(rows[1][0]) - pitch, tolerance);
    // The operator left of the lower number, beyond the widest line.
    EXPECT_LT(centre(rows[2][0]), centre(rows[4][0]));
    // Carries are small but never below 10 points, each near the column it goes to.
    for (const TextRun& carry : rows[3]) {
        EXPECT_GE(carry.font_size, 10.0);
        EXPECT_LT(carry.font_size, rows[1][0].font_size);
    }
    EXPECT_NEAR(centre(rows[3][1]), centre(rows[1][0]), pitch / 2);
    // One rule, between the carries and the sum, from the operator to the units.
    ASSERT_EQ(pages[0].rules.size(), 2u);  // the information row's and the form's
    const layout::Rule& rule = pages[0].rules[1];
    EXPECT_GT(rule.y, rows[3][0].baseline);
    EXPECT_LT(rule.y, rows[4][0].baseline - rows[4][0].font_size * 0.8);
    EXPECT_LE(rule.x_start, rows[2][0].x);
    EXPECT_GE(rule.x_end, rows[1][1].x + rows[1][1].width);
}

Question decimal(Fraction a, const std::string& symbol, Fraction b, const std::string& a_text,
                 const std::string& b_text, const std::string& answer) {
    const Fraction value = exact_result(a, symbol, b);
    return Question::exact({NumberKind::decimal, a, b, symbol, value, a_text, b_text, answer});
}

// The x of the decimal point in a row of digits, and whether it lies between two digits.
double point_x(const std::vector<TextRun>& row) {
    for (std::size_t i = 1; i + 1 < row.size(); ++i) {
        if (row[i].text == ".") return centre(row[i]);
    }
    ADD_FAILURE() << "no point between digits in " << joined(row);
    return 0;
}

TEST(VerticalLayout, DecimalPointsLineUpInSumsAndAddUpInProducts) {
    const auto sum = answer_pages(one_section(
        {decimal(Fraction(35, 10), "+", Fraction(1225, 100), "3.5", "12.25", "15.75")}));
    const auto rows = rows_below_info(sum[0]);
    // The answer line, the two numbers, the (empty) carries, the sum.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(joined(rows[1]), "3.5");
    EXPECT_EQ(joined(rows[2]), "+12.25");
    EXPECT_EQ(joined(rows[3]), "15.75");
    EXPECT_NEAR(point_x(rows[1]), point_x(rows[2]), tolerance);
    EXPECT_NEAR(point_x(rows[1]), point_x(rows[3]), tolerance);
    // The tenths under the tenths.
    EXPECT_NEAR(centre(rows[1][2]), centre(rows[3][3]), tolerance);

    // 2.5 × 0.4: the digits right-aligned as 25 × 4, the product 1.00 with two places.
    const auto product = answer_pages(
        one_section({decimal(Fraction(25, 10), "\u00D7", Fraction(4, 10), "2.5", "0.4", "1")}));
    const auto lines = rows_below_info(product[0]);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(joined(lines[1]), "2.5");
    EXPECT_EQ(joined(lines[2]), "\u00D70.4");
    EXPECT_EQ(joined(lines[3]), "1.00");
    EXPECT_NEAR(centre(lines[1].back()), centre(lines[3].back()), tolerance);
    const double pitch = centre(lines[1].back()) - centre(lines[1][0]);
    EXPECT_NEAR(point_x(lines[1]), point_x(lines[3]) + pitch, tolerance);
}

TEST(VerticalLayout, LongDivisionShowsTheQuotientOverItsColumnsAndEveryStep) {
    const auto pages = answer_pages(one_section({question(4008, "÷", 4)}));
    const auto rows = rows_below_info(pages[0]);
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(joined(rows[0]), "1. 1002");
    EXPECT_EQ(joined(rows[1]), "1002");
    EXPECT_EQ(joined(rows[2]), "44008");  // the divisor, then the dividend
    EXPECT_EQ(joined(rows[3]), "4");
    EXPECT_EQ(joined(rows[4]), "8");
    EXPECT_EQ(joined(rows[5]), "8");
    EXPECT_EQ(joined(rows[6]), "0");
    const std::vector<TextRun>& dividend = rows[2];
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(centre(rows[1][i]), centre(dividend[i + 1]), tolerance) << i;
    }
    EXPECT_NEAR(centre(rows[3][0]), centre(dividend[1]), tolerance);  // under the thousands
    for (int row = 4; row <= 6; ++row) {
        EXPECT_NEAR(centre(rows[row][0]), centre(dividend[4]), tolerance) << row;
    }
    // The bracket: its top rule above the dividend from left of its first digit to past its
    // last, its stroke between the divisor and the dividend.
    const auto& segments = pages[0].segments;
    ASSERT_FALSE(segments.empty());
    const auto top = std::max_element(segments.begin(), segments.end(), [](auto& a, auto& b) {
        return std::abs(a.x2 - a.x1) < std::abs(b.x2 - b.x1);
    });
    EXPECT_NEAR(top->y1, top->y2, tolerance);
    EXPECT_LT(top->y1, dividend[1].baseline - dividend[1].font_size * 0.8);
    EXPECT_GT(top->y1, rows[1][0].baseline);
    EXPECT_LT(top->x1, dividend[1].x);
    EXPECT_GT(top->x2, dividend[4].x + dividend[4].width);
    for (const auto& stroke : segments) {
        EXPECT_GT(std::min(stroke.x1, stroke.x2), dividend[0].x + dividend[0].width);
    }
    // Each product is underlined: a rule between it and what is left.
    int step_rules = 0;
    for (const layout::Rule& rule : pages[0].rules) {
        if (rule.y > rows[3][0].baseline && rule.y < rows[4][0].baseline) ++step_rules;
        if (rule.y > rows[5][0].baseline && rule.y < rows[6][0].baseline) ++step_rules;
    }
    EXPECT_EQ(step_rules, 2);
}

TEST(VerticalLayout, WorksheetKeepsTheCellsOfTheAnswerCardAndLeavesTheWorkingOut) {
    const SectionedSheet sheet = one_section(
        {question(25, "×", 36), question(52, "-", 18), question(17, "÷", 5), question(7, "+", 8)});
    const auto questions = rows_below_info(worksheet_pages(sheet)[0]);
    const auto answers = rows_below_info(answer_pages(sheet)[0]);
    // ÷ in the list: two columns by default; the header lines of both documents coincide.
    ASSERT_EQ(questions[0].size(), 2u);
    EXPECT_EQ(questions[0][0].text, "25 × 36 =");
    EXPECT_EQ(questions[0][1].text, "52 - 18 =");
    EXPECT_EQ(answers[0][0].text, "1. 900");
    EXPECT_EQ(answers[0][1].text, "2. 34");
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(questions[0][i].x, answers[0][i].x, tolerance);
        // 13 and 12 points, each centred on the same line
        EXPECT_NEAR(questions[0][i].baseline, answers[0][i].baseline, 0.5);
    }
    std::vector<std::string> question_texts;
    for (const auto& row : questions) question_texts.push_back(joined(row));
    std::vector<std::string> answer_texts;
    for (const auto& row : answers) answer_texts.push_back(joined(row));
    // The worksheet holds the numbers to work with only: no partial product, no result, no
    // quotient or remainder, no borrow dot.
    for (const char* absent : {"150", "75", "900", "34", "3", "2", "15", "·"}) {
        EXPECT_EQ(std::count(question_texts.begin() + 1, question_texts.end(), absent), 0)
            << absent;
    }
    // The remainder stands in the answer line as well.
    const bool remainder_line = std::any_of(answers.begin(), answers.end(), [](const auto& row) {
        return std::any_of(row.begin(), row.end(),
                           [](const TextRun& run) { return run.text == "3. 3……2"; });
    });
    EXPECT_TRUE(remainder_line);
}

// A blank has no column form: its cell keeps the flat sheet's line, with a box as wide as the
// flat sheet draws it for its answer, never a "□" character the pupil cannot write a number in.
TEST(VerticalLayout, BlanksWithoutAColumnFormKeepTheirBoxes) {
    const Question blank = Question::blank(MathQuestion(138, 5, "+"), 0);
    ASSERT_EQ(blank.text(), "□ + 5 = 143");
    const SectionedSheet sheet = one_section({blank, question(3, "+", 4)});
    const Page page = worksheet_pages(sheet)[0];
    ASSERT_EQ(page.boxes.size(), 1u);
    for (const TextRun& run : page.texts) {
        EXPECT_EQ(run.text.find("□"), std::string::npos) << run.text;
    }
    testing::HalfEm measure;
    const auto flat = layout::lay_out({worksheet_layout({blank}, "", "", 4)}, a4, measure);
    ASSERT_EQ(flat[0].boxes.size(), 1u);
    EXPECT_NEAR(page.boxes[0].width, flat[0].boxes[0].width, tolerance);
    EXPECT_NEAR(page.boxes[0].height, flat[0].boxes[0].height, tolerance);
    // The box stands inside its cell's header line, left of the rest of the question.
    EXPECT_LT(page.boxes[0].x + page.boxes[0].width, page.texts.back().x + tolerance);
    // The answer card gives the missing number.
    const auto answers = rows_below_info(answer_pages(sheet)[0]);
    EXPECT_EQ(answers[0][0].text, "1. 138");
}

TEST(VerticalLayout, WideFormsTakeMoreRoomAndNeverGoBelowTenPoints) {
    const std::string thirty(30, '9');
    const Question wide{MathQuestion(Integer(thirty), Integer(thirty), "+")};
    SectionedSheet sheet =
        one_section({question(1, "+", 2), wide, question(3, "+", 4), question(5, "+", 6)});
    const auto rows = rows_below_info(answer_pages(sheet)[0]);
    // The wide sum gets a row of its own, after the short one before it; the others follow.
    EXPECT_EQ(joined(rows[0]), "1. 3");
    EXPECT_EQ(rows[0].size(), 1u);
    const auto wide_header = std::find_if(
        rows.begin(), rows.end(), [](const auto& row) { return row[0].text.starts_with("2. "); });
    ASSERT_NE(wide_header, rows.end());
    EXPECT_EQ(wide_header->size(), 1u);
    EXPECT_NEAR((*wide_header)[0].x, rows[0][0].x, tolerance);
    for (const auto& row : rows) {
        for (const TextRun& run : row) {
            EXPECT_GE(run.font_size * run.scale, 10.0 - tolerance) << run.text;
            EXPECT_LE(run.x + run.width, a4.width - a4.margin + tolerance) << run.text;
        }
    }

    const std::string huge(200, '9');
    sheet.sections[0].questions[1] = Question(MathQuestion(Integer(huge), Integer(huge), "+"));
    EXPECT_THROW(answer_pages(sheet), DocumentError);
}

// A long division with a long quotient is made smaller to stand whole on one page, never below
// ten points; one that no page holds even then is refused.
TEST(VerticalLayout, TallFormsFitOnePageAndNeverGoBelowTenPoints) {
    const auto long_division = [](const std::string& quotient_digits) {
        const Integer quotient(quotient_digits);
        return one_section({Question(MathQuestion(quotient * 2, 2, "÷"))});
    };
    const SectionedSheet sheet = long_division("123456789123456789");
    for (const auto& pages : {answer_pages(sheet), worksheet_pages(sheet)}) {
        for (const Page& page : pages) {
            for (const TextRun& run : page.texts) {
                EXPECT_GE(run.font_size * run.scale, 10.0 - tolerance) << run.text;
                EXPECT_LE(run.baseline + 0.2 * run.font_size * run.scale, a4.height - a4.margin)
                    << run.text;
            }
            for (const layout::Rule& rule : page.rules) EXPECT_LE(rule.y, a4.height - a4.margin);
        }
    }
    // On the card the header and, lowest, the final remainder stand on the same page.
    const std::vector<Page> cards = answer_pages(sheet);
    const Page& card = cards.back();
    EXPECT_EQ(card.texts.front().text, "1. 123456789123456789");
    const auto lowest = std::max_element(
        card.texts.begin(), card.texts.end(),
        [](const TextRun& a, const TextRun& b) { return a.baseline < b.baseline; });
    EXPECT_EQ(lowest->text, "0");
    EXPECT_THROW(answer_pages(long_division(std::string(40, '7'))), DocumentError);
}

}  // namespace
}  // namespace mathpractice
