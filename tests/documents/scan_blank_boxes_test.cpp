// Questions with blanks of their own on a coded worksheet: what each blank holds, and a box in
// each blank on the page (the □, the line of 商 and of 余数, the room inside "（ ）", the circle of
// a comparison), in the order they stand, not outlined, numbered by the question.
#include "documents/answer_blanks.hpp"
#include "documents/document_layout.hpp"
#include "documents/sectioned_sheet.hpp"
#include "questions/topic_questions.hpp"
#include "questions/unit_questions.hpp"
#include "support/half_em_measure.hpp"
#include "support/text_question.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace mathpractice {
namespace {

using layout::AnswerBox;
using layout::Page;

constexpr double mm = 72.0 / 25.4;
const layout::PageGeometry a4{210 * mm, 297 * mm, 15 * mm};
const UnitPair kilograms{UnitKind::mass, "千克", "克", 1000};
const UnitPair metres{UnitKind::length, "米", "厘米", 100};

struct BlankCase {
    const char* name;
    Question question;
    AnswerPlace place;
    std::vector<std::string> answers;
    bool readable;
    std::string joined;  // the answers as one text
};

std::vector<BlankCase> blank_cases() {
    return {
        {"plain", test::plain_question(12, "+", 7), AnswerPlace::after, {"19"}, true, "19"},
        {"box", Question::blank(MathQuestion(7, 5, "+"), 0), AnswerPlace::blanks, {"7"}, true, "7"},
        {"remainder",
         Question::remainder(17, 5),
         AnswerPlace::blanks,
         {"3", "2"},
         true,
         "3\u2026\u20262"},
        {"compare",
         Question::compare(MathQuestion(5, 3, "+"), 9),
         AnswerPlace::blanks,
         {"<"},
         false,
         "<"},
        {"units",
         unit_question(metres, UnitForm::to_small, Decimal(3, 0)),
         AnswerPlace::blanks,
         {"300"},
         true,
         "300"},
        {"two units",
         unit_question(kilograms, UnitForm::split, Integer(4), Integer(50)),
         AnswerPlace::blanks,
         {"4", "50"},
         true,
         "4 50"},
        {"ratio",
         ratio_question(RatioForm::simplify, Fraction(12), "12", Fraction(18), "18"),
         AnswerPlace::blanks,
         {"2", "3"},
         true,
         "2 : 3"},
        {"ratio value",
         ratio_question(RatioForm::value, Fraction(12), "12", Fraction(18), "18"),
         AnswerPlace::blanks,
         {"2/3"},
         false,
         "2/3"},
        {"percent",
         percent_question(PercentForm::decimal_to_percent, Integer(25)),
         AnswerPlace::blanks,
         {"25"},
         true,
         "25"},
        {"percent to fraction",
         percent_question(PercentForm::percent_to_fraction, Integer(40)),
         AnswerPlace::blanks,
         {"2/5"},
         false,
         "2/5"},
        {"reduce", reduce_question(6, 8, 4), AnswerPlace::blanks, {"3"}, true, "3"},
        {"estimate", estimate_question(398, Operation::add, 203), AnswerPlace::none, {}, true, ""},
    };
}

// Each form's blanks hold their part of the answer as the card gives it, in order; an estimate
// (a worked line) has no place a scan can read.
TEST(AnswerBlanks, EachBlankHoldsItsPartOfTheAnswer) {
    for (const BlankCase& each : blank_cases()) {
        SCOPED_TRACE(each.name);
        const AnswerBlanks blanks = answer_blanks(each.question);
        EXPECT_EQ(blanks.place, each.place);
        EXPECT_EQ(blanks.answers, each.answers);
        if (each.place == AnswerPlace::none) continue;
        EXPECT_EQ(blanks.readable, each.readable);
        EXPECT_EQ(joined_answers(blanks, blanks.answers), each.joined);
    }
}

std::vector<Page> coded_pages(const std::vector<Question>& questions, int columns) {
    SheetSectionContent content;
    content.questions = questions;
    content.columns = columns;
    SectionedSheet sheet;
    sheet.student_name = "张三";
    sheet.sections = {content};
    sheet.page.classroom = true;
    sheet.page.code = "K7M2QX9PA";
    testing::HalfEm measure;
    return layout::lay_out({sectioned_worksheet_layout(sheet)}, a4, measure);
}

// A coded sheet of every form has one box per blank, in the blank's own place: inside a drawn
// □, above a line and clear of it, or over the room of the brackets and the circle in the text.
TEST(ScanBlankBoxes, EveryBlankHasItsBoxInItsOwnPlace) {
    std::vector<Question> questions;
    std::vector<BlankCase> cases = blank_cases();
    for (const BlankCase& each : cases) questions.push_back(each.question);
    const std::vector<Page> pages = coded_pages(questions, 2);
    ASSERT_EQ(pages.size(), 1U);
    const Page& page = pages[0];
    std::map<std::size_t, std::vector<AnswerBox>> boxes;
    for (const AnswerBox& box : page.answer_boxes) boxes[box.number].push_back(box);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const std::vector<AnswerBox>& mine = boxes[i + 1];
        if (cases[i].place == AnswerPlace::none) {
            EXPECT_TRUE(mine.empty());
            continue;
        }
        ASSERT_EQ(mine.size(), cases[i].answers.size());
        for (std::size_t b = 0; b < mine.size(); ++b) {
            const AnswerBox& box = mine[b];
            EXPECT_EQ(box.blank, b);
            EXPECT_EQ(box.outlined, cases[i].place == AnswerPlace::after);
            EXPECT_GT(box.width, 5);
            EXPECT_GT(box.height, 8);
            if (b > 0) {
                EXPECT_GT(box.x, mine[b - 1].x + mine[b - 1].width);
            }
        }
    }
    // The □ of "□ + 5 = 12" holds its box, clear of the stroke.
    const AnswerBox& in_box = boxes[2].at(0);
    ASSERT_FALSE(page.boxes.empty());
    const bool within = std::any_of(page.boxes.begin(), page.boxes.end(), [&](const auto& drawn) {
        return in_box.x > drawn.x && in_box.x + in_box.width < drawn.x + drawn.width &&
               in_box.y > drawn.y && in_box.y + in_box.height < drawn.y + drawn.height;
    });
    EXPECT_TRUE(within);
    // 商 and 余数 each above a line of their own, ending above it.
    for (const AnswerBox& above : boxes[3]) {
        const bool on_line =
            std::any_of(page.rules.begin(), page.rules.end(), [&](const layout::Rule& rule) {
                return std::abs(rule.x_start - above.x) < 0.01 &&
                       std::abs(rule.x_end - (above.x + above.width)) < 0.01 &&
                       above.y + above.height < rule.y - rule.line_width / 2;
            });
        EXPECT_TRUE(on_line);
    }
}

// Blanks are boxed only on coded sheets: the uncoded sheet of the same questions has none, and
// draws the same blanks.
TEST(ScanBlankBoxes, UncodedSheetsHaveNoBoxesInTheirBlanks) {
    std::vector<Question> questions;
    for (const BlankCase& each : blank_cases()) questions.push_back(each.question);
    SheetSectionContent content;
    content.questions = questions;
    SectionedSheet sheet;
    sheet.sections = {content};
    sheet.page.classroom = true;
    testing::HalfEm measure;
    const std::vector<Page> pages =
        layout::lay_out({sectioned_worksheet_layout(sheet)}, a4, measure);
    for (const Page& page : pages) EXPECT_TRUE(page.answer_boxes.empty());
}

}  // namespace
}  // namespace mathpractice
