// Room to work on classroom pages: column forms of a section in cells of one size with a spare
// step for long division, and 脱式 cells with three lines below each question and the steps on
// the card.
#include "documents/document_layout.hpp"
#include "documents/sectioned_sheet.hpp"
#include "documents/working_cells.hpp"
#include "questions/question.hpp"
#include "support/half_em_measure.hpp"
#include "support/text_question.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace mathpractice {
namespace {

using layout::Page;
using layout::TextRun;

constexpr double mm = 72.0 / 25.4;
const layout::PageGeometry a4{210 * mm, 297 * mm, 15 * mm};

Question division(int a, int b) { return test::plain_question(a, "÷", b); }

SectionedSheet one_section(std::vector<Question> questions, bool classroom, int columns) {
    SectionedSheet sheet;
    sheet.page.classroom = classroom;
    SheetSectionContent section;
    section.questions = std::move(questions);
    section.columns = columns;
    section.vertical = true;
    sheet.sections.push_back(std::move(section));
    return sheet;
}

std::vector<Page> pages(const layout::SheetLayout& sheet) {
    testing::HalfEm measure;
    return layout::lay_out({sheet}, a4, measure);
}

// The baseline of the run with exactly this text on the first page.
double baseline_of(const Page& page, const std::string& text) {
    const auto run = std::find_if(page.texts.begin(), page.texts.end(),
                                  [&](const TextRun& r) { return r.text == text; });
    EXPECT_NE(run, page.texts.end()) << text;
    return run == page.texts.end() ? 0 : run->baseline;
}

// Two forms to a row: how far the second row stands below the first.
double row_pitch(const std::vector<Question>& questions, bool classroom) {
    const Page page = pages(sectioned_worksheet_layout(one_section(questions, classroom, 2)))[0];
    return baseline_of(page, questions[2].text()) - baseline_of(page, questions[0].text());
}

TEST(RoomToWork, ColumnFormsOfAClassroomSectionStandEvenlyWithASpareStep) {
    // 84 ÷ 4 takes two steps, the others one.
    const std::vector<Question> small_first{division(8, 2), division(6, 3), division(84, 4),
                                            division(9, 3)};
    const std::vector<Question> large_first{division(84, 4), division(9, 3), division(8, 2),
                                            division(6, 3)};
    // Each form its own room on a usual sheet.
    const double own_small = row_pitch(small_first, false);
    const double own_large = row_pitch(large_first, false);
    EXPECT_LT(own_small, own_large - 10);
    // On a classroom page every cell has the room of the largest, plus one step (a product, a
    // rule and what is left) for a 试商 to be crossed out.
    const double even = row_pitch(small_first, true);
    EXPECT_NEAR(row_pitch(large_first, true), even, 1e-6);
    EXPECT_GT(even, own_large + 2 * 1.35 * 15 - 1e-6);
    // The card keeps the worksheet's places.
    const SectionedSheet classroom = one_section(small_first, true, 2);
    const Page worksheet = pages(sectioned_worksheet_layout(classroom))[0];
    const Page card = pages(sectioned_answer_card_layout(classroom))[0];
    for (std::size_t i = 0; i < small_first.size(); ++i) {
        EXPECT_NEAR(
            baseline_of(card, std::to_string(i + 1) + ". " + to_decimal(small_first[i].answer())),
            baseline_of(worksheet, small_first[i].text()), 0.5);
    }
}

TEST(RoomToWork, ColumnFormsSideBySideTakeCellsOfOneSize) {
    const std::vector<Question> questions{division(8, 2), division(876, 3), division(96, 4),
                                          division(7, 7)};
    const Page page = pages(sectioned_worksheet_layout(one_section(questions, true, 2)))[0];
    // Two to a row: the second row stands as far below the first in both columns.
    EXPECT_NEAR(baseline_of(page, "8 ÷ 2 ="), baseline_of(page, "876 ÷ 3 ="), 1e-6);
    EXPECT_NEAR(baseline_of(page, "96 ÷ 4 =") - baseline_of(page, "8 ÷ 2 ="),
                baseline_of(page, "7 ÷ 7 =") - baseline_of(page, "876 ÷ 3 ="), 1e-6);
}

SectionedSheet working_sheet(std::vector<Question> questions) {
    SectionedSheet sheet;
    sheet.page.classroom = true;
    SheetSectionContent section;
    section.questions = std::move(questions);
    section.working = true;
    sheet.sections.push_back(std::move(section));
    return sheet;
}

TEST(RoomToWork, WorkingLeavesThreeLinesAndTheCardShowsTheSteps) {
    using enum Operation;
    std::vector<Question> questions;
    for (int i = 0; i < 6; ++i) {
        questions.push_back(Question::two_step(72 + i, add, 6, multiply, 3, Brackets::none));
    }
    const SectionedSheet sheet = working_sheet(questions);
    const Page worksheet = pages(sectioned_worksheet_layout(sheet))[0];
    // Three to a row, without the "=" the working lines begin with; rows at least 90 points.
    const double first = baseline_of(worksheet, "72 + 6 × 3");
    EXPECT_NEAR(baseline_of(worksheet, "74 + 6 × 3"), first, 1e-6);
    EXPECT_GE(baseline_of(worksheet, "75 + 6 × 3") - first, 90);
    EXPECT_GE(working_row_height, 90);
    // Three ruled lines under every question, nothing written on them.
    EXPECT_EQ(worksheet.rules.size(), 1 + 6 * 3u);  // with the rule under the information row
    for (const TextRun& run : worksheet.texts) EXPECT_FALSE(run.text.starts_with("= "));

    const Page card = pages(sectioned_answer_card_layout(sheet))[0];
    EXPECT_NEAR(baseline_of(card, "1. 72 + 6 × 3"), first, 0.5);
    const double step = baseline_of(card, "= 72 + 18");
    const double answer = baseline_of(card, "= 90");
    EXPECT_GT(step, first);
    EXPECT_GT(answer, step);
    EXPECT_LT(answer, first + working_row_height);
}

}  // namespace
}  // namespace mathpractice
