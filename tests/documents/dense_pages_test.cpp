// The classroom pages of a sheet of sections, measured with the half-em fake font: one text size
// per section, grids packed a number of questions to a page, the key with each answer where the
// worksheet has its question, and the minus sign.
#include "documents/document_layout.hpp"
#include "documents/minus_sign.hpp"
#include "documents/page_furniture.hpp"
#include "documents/per_page_grid.hpp"
#include "documents/sectioned_sheet.hpp"
#include "support/half_em_measure.hpp"
#include "support/text_question.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace mathpractice {
namespace {

using layout::Page;
using layout::TextRun;
using mathpractice::testing::HalfEm;

// Points per millimetre, the unit of every coordinate here: the 15 mm margin is 42.52 points and
// the usable width of 180 mm is 510.24.
constexpr double mm = 72.0 / 25.4;
const layout::PageGeometry a4{210 * mm, 297 * mm, 15 * mm};
constexpr double tolerance = 1e-6;

// Sums and differences of growing length: "1 + 2 =", "10 - 20 =", "100 + 200 =" …
std::vector<Question> mixed_questions(int count) {
    std::vector<Question> list;
    for (int i = 0; i < count; ++i) {
        // The power of ten cycles every five questions and the sign every two: i = 0 gives "1 + 2
        // =", i = 1 gives "11 - 2 =", i = 4 gives "10004 + 2 =". Any run of ten or more questions
        // therefore mixes short and long texts with both signs.
        const int a = static_cast<int>(std::pow(10, i % 5)) + i;
        const std::string op = i % 2 == 0 ? "+" : "-";
        list.push_back(test::plain_question(a, op, 2));
    }
    return list;
}

// A sheet of one section with the classroom pages switched on. An empty `columns` or `per_page`
// leaves that choice to the layout; tests change the other page settings on the returned sheet
// before laying it out.
SectionedSheet classroom_sheet(std::vector<Question> questions, std::optional<int> columns,
                               std::optional<int> per_page = {}) {
    SectionedSheet sheet;
    SheetSectionContent section;
    section.questions = std::move(questions);
    section.columns = columns;
    section.per_page = per_page;
    sheet.sections.push_back(std::move(section));
    sheet.page.classroom = true;
    return sheet;
}

std::vector<Page> pages_of(const layout::SheetLayout& sheet) {
    HalfEm measure;
    return layout::lay_out({sheet}, a4, measure);
}

// The grid's runs: those below the information row's rule on page 1, every run after.
std::vector<TextRun> grid_runs(const std::vector<Page>& pages) {
    std::vector<TextRun> runs;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        // Coordinates grow downwards, so a larger baseline is further down the page. Page 1 is cut
        // at its first rule; with no rule, or on a later page, the cut is 0 and a running head
        // stays among the runs.
        const double below = p == 0 && !pages[p].rules.empty() ? pages[p].rules.front().y : 0;
        for (const TextRun& run : pages[p].texts) {
            // Not the page number at the foot ("第 1 页 / 共 1 页").
            const bool page_number = run.text.starts_with("第 ") && run.text.ends_with(" 页");
            if (run.baseline > below && !page_number) runs.push_back(run);
        }
    }
    return runs;
}

// Shrinking a text lowers its scale and may leave font_size as it was, so only the product tells
// how large it is drawn.
double size_of(const TextRun& run) { return run.font_size * run.scale; }

// The number of different x or baseline values, that is, of columns or rows. Rounding to
// hundredths of a point (42.5197 becomes 4252) keeps floating-point noise from splitting one
// column into two.
std::set<long> distinct(const std::vector<TextRun>& runs, double TextRun::*coordinate) {
    std::set<long> values;
    for (const TextRun& run : runs) values.insert(std::lround(run.*coordinate * 100));
    return values;
}

TEST(DensePages, EveryCellOfASectionHasOneSize) {
    // At ten columns the longer texts must shrink; the usual documents shrink each to its own
    // fit, the classroom pages all to the size of the widest.
    for (const bool classroom : {false, true}) {
        // Ten columns are 51 points each, while "10004 + 2 =" has 11 characters and would be 71.5
        // points wide at 13 points.
        SectionedSheet sheet = classroom_sheet(mixed_questions(40), 10);
        sheet.page.classroom = classroom;
        for (const layout::SheetLayout& layout :
             {sectioned_worksheet_layout(sheet), sectioned_answer_card_layout(sheet)}) {
            std::set<long> sizes;
            for (const TextRun& run : grid_runs(pages_of(layout))) {
                // Thousandths of a point, so that sizes equal but for rounding count once in the
                // set.
                sizes.insert(std::lround(size_of(run) * 1000));
                EXPECT_GE(size_of(run), layout::smallest_font_size - tolerance);
            }
            if (classroom) {
                EXPECT_EQ(sizes.size(), 1u);
            } else {
                // The control for the classroom case: it shows that these questions really call
                // for different sizes, without which a single size would prove nothing.
                EXPECT_GT(sizes.size(), 1u);
            }
        }
    }
}

TEST(DensePages, HundredPerPageIsOnePageOfFiveColumnsAndTwentyRows) {
    std::vector<Question> questions;
    for (int i = 0; i < 100; ++i) {
        // One-digit operands make every question seven characters long, from "0 + 7 =" to "9 + 7
        // =".
        questions.push_back(test::plain_question(i % 10, "+", 7));
    }
    const SectionedSheet sheet = classroom_sheet(questions, std::nullopt, 100);
    for (const layout::SheetLayout& layout :
         {sectioned_worksheet_layout(sheet), sectioned_answer_card_layout(sheet)}) {
        const std::vector<Page> pages = pages_of(layout);
        ASSERT_EQ(pages.size(), 1u);
        const std::vector<TextRun> runs = grid_runs(pages);
        ASSERT_EQ(runs.size(), 100u);
        // With 100 runs, 5 left edges and 20 baselines can only be a full grid if no two cells
        // share a place. The left edges also show that the texts of a column start at the same x.
        EXPECT_EQ(distinct(runs, &TextRun::x).size(), 5u);
        EXPECT_EQ(distinct(runs, &TextRun::baseline).size(), 20u);
        for (const TextRun& run : runs) {
            EXPECT_GE(size_of(run), layout::per_page_smallest_size - tolerance);
            EXPECT_NEAR(size_of(run), size_of(runs.front()), tolerance);
            EXPECT_LE(run.baseline, a4.height - a4.margin);
        }
    }
}

TEST(DensePages, LaterPagesHoldAsManyAsTheFirst) {
    // 250 questions at 100 a page make pages of 100, 100 and 50.
    const SectionedSheet sheet = classroom_sheet(mixed_questions(250), std::nullopt, 100);
    const std::vector<Page> pages = pages_of(sectioned_worksheet_layout(sheet));
    ASSERT_EQ(pages.size(), 3u);
    // The questions of a later page: below its running head, above its page number.
    const auto questions_of = [](const Page& page) {
        std::vector<TextRun> runs;
        for (const TextRun& run : page.texts) {
            // Told apart by position, because grid_runs would keep the running head of a later
            // page. The rooms are measured inward from the top and bottom margins.
            const bool furniture = run.baseline < a4.margin + layout::running_head_room ||
                                   run.baseline > a4.height - a4.margin - layout::page_number_room;
            if (!furniture) runs.push_back(run);
        }
        return runs;
    };
    EXPECT_EQ(questions_of(pages[1]).size(), 100u);
    EXPECT_EQ(questions_of(pages[2]).size(), 50u);
    // The rows of a later page fill it from its running head to its page number: its last row
    // ends at the bottom of that room.
    const std::vector<TextRun> later = questions_of(pages[1]);
    const double rows = static_cast<double>(distinct(later, &TextRun::baseline).size());
    const double bottom = a4.height - a4.margin - layout::page_number_room;
    // The height each row gets if the rows found share the whole room between running head and
    // page number equally.
    const double row_height = (bottom - a4.margin - layout::running_head_room) / rows;
    double lowest = 0;
    for (const TextRun& run : later) lowest = std::max(lowest, run.baseline);
    // The lowest baseline must fall inside the last of those equal bands. A grid keeping the first
    // page's shorter rows would end higher up and fail here.
    EXPECT_GT(lowest, bottom - row_height);
    EXPECT_LT(lowest, bottom);
}

TEST(DensePages, GridRefusesOneMoreThanTheMostThatFits) {
    HalfEm measure;
    // The text has 15 characters of half an em, so it is 7.5 times the smallest size wide.
    const double widest = measure.width("100 + 100 = 200", layout::per_page_smallest_size);
    const double room = 700;
    const std::size_t most = layout::most_per_page(widest, a4.usable_width(), room, measure);
    // Were the most 0, accepting it below would say nothing about a real grid.
    ASSERT_GT(most, 0u);
    // The same width and the same 700 points of room go into both functions, so the limit one
    // reports must be exactly where the other stops accepting.
    EXPECT_TRUE(layout::per_page_grid(most, widest, a4.usable_width(), room, room, measure));
    EXPECT_FALSE(layout::per_page_grid(most + 1, widest, a4.usable_width(), room, room, measure));
}

TEST(DensePages, KeyInSheetLayoutPutsEveryQuestionWhereTheWorksheetHasIt) {
    // Once with the layout's own packing and once with a fixed 60 a page, where 130 questions run
    // over several pages.
    for (const std::optional<int> per_page : {std::optional<int>{}, std::optional<int>{60}}) {
        SectionedSheet sheet = classroom_sheet(mixed_questions(130), std::nullopt, per_page);
        // Makes the answer card draw each question again with its answer beside it, instead of the
        // answers alone.
        sheet.page.answers_in_place = true;
        const std::vector<Page> worksheet = pages_of(sectioned_worksheet_layout(sheet));
        const std::vector<Page> card = pages_of(sectioned_answer_card_layout(sheet));
        ASSERT_EQ(card.size(), worksheet.size());
        for (std::size_t p = 0; p < worksheet.size(); ++p) {
            std::vector<TextRun> questions;
            std::vector<TextRun> answers;
            // Given a single page, grid_runs treats it as page 1 and cuts at that page's own first
            // rule, if it has one. The worksheet page below goes through the same filter, so the
            // two lists stay comparable.
            for (const TextRun& run : grid_runs({card[p]})) {
                (run.colour == layout::black ? questions : answers).push_back(run);
            }
            const std::vector<TextRun> asked = grid_runs({worksheet[p]});
            ASSERT_EQ(questions.size(), asked.size());
            ASSERT_EQ(answers.size(), asked.size());
            // Runs are paired by index, which relies on both documents emitting their cells in the
            // same order; the text comparison catches a mismatch.
            for (std::size_t i = 0; i < asked.size(); ++i) {
                EXPECT_EQ(questions[i].text, asked[i].text);
                EXPECT_NEAR(questions[i].x, asked[i].x, tolerance);
                EXPECT_NEAR(questions[i].baseline, asked[i].baseline, tolerance);
                EXPECT_EQ(answers[i].colour, layout::answer_colour);
                EXPECT_NEAR(answers[i].baseline, asked[i].baseline, tolerance);
                // The answer starts where its question ends or further right, so the two never
                // overprint.
                EXPECT_GT(answers[i].x, questions[i].x + questions[i].width - tolerance);
            }
        }
    }
}

// Sixty divisions with remainder ("960 ÷ 9 = __……__") to a page, numbered: the answer goes into the
// blanks, so the grid is sized by the worksheet's cell or the card's, not by both end to end. Three
// columns fit across the page at more than the smallest size; every cell stays inside its column.
TEST(DensePages, AnswersWrittenInTheBlanksLeaveRoomForMoreColumns) {
    std::vector<Question> questions;
    for (int i = 0; i < 60; ++i) {
        // Divisors run from 2 to 9 and dividends from 900 to 959, so every quotient has three
        // digits: 900 ÷ 2 is 450, 907 ÷ 9 is 100 remainder 7.
        const int divisor = 2 + i % 8;
        const int dividend = 900 + i;
        questions.push_back(Question::remainder(dividend, divisor));
    }
    SectionedSheet sheet = classroom_sheet(questions, std::nullopt, 60);
    sheet.page.numbered = true;
    for (const layout::SheetLayout& layout :
         {sectioned_worksheet_layout(sheet), sectioned_answer_card_layout(sheet)}) {
        const std::vector<Page> pages = pages_of(layout);
        ASSERT_EQ(pages.size(), 1u);
        // Each cell begins with its number.
        std::vector<TextRun> firsts;
        for (const TextRun& run : grid_runs(pages)) {
            // Only the run that holds the cell's number marks the left edge of its column; other
            // runs of a cell may start further right and would add false columns.
            if (run.text.find(". ") != std::string::npos) firsts.push_back(run);
        }
        ASSERT_EQ(firsts.size(), 60u);
        const std::set<long> lefts = distinct(firsts, &TextRun::x);
        EXPECT_EQ(lefts.size(), 3u);
        const double column_width = a4.usable_width() / static_cast<double>(lefts.size());
        for (const TextRun& run : grid_runs(pages)) {
            EXPECT_GT(size_of(run), layout::per_page_smallest_size + tolerance);
            // The column a run starts in, from 0. With three columns of 170.08 points, a run at x
            // = 220 gives floor(1.04) = 1, and its right end may reach 382.68 at most.
            const double column = std::floor((run.x - a4.margin) / column_width);
            EXPECT_LE(run.x + run.width, a4.margin + (column + 1) * column_width + tolerance)
                << run.text;
        }
    }
}

TEST(DensePages, MinusIsTheMinusSignOnlyOnClassroomPages) {
    for (const bool classroom : {false, true}) {
        SectionedSheet sheet = classroom_sheet({test::plain_question(9, "-", 2)}, std::nullopt);
        sheet.page.classroom = classroom;
        const std::vector<TextRun> runs = grid_runs(pages_of(sectioned_worksheet_layout(sheet)));
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs.front().text,
                  classroom ? "9 " + std::string(minus_sign) + " 2 =" : std::string("9 - 2 ="));
    }
}

// The column form of "90 - 21" and the 脱式 of "80 - 21 - 9", on both documents.
TEST(DensePages, FormsAndWorkingDrawTheMinusSignOnlyOnClassroomPages) {
    // Both steps subtract, and the values 59 and 50, like the 69 of 90 - 21, are positive. A minus
    // on the page can therefore only be an operator, not the sign of a number.
    const Question two_steps =
        Question::two_step(80, Operation::subtract, 21, Operation::subtract, 9, Brackets::none);
    struct Case {
        const char* form;
        Question question;
        bool vertical;
        bool working;
    };
    const Case cases[] = {
        {"column form", test::plain_question(90, "-", 21), true, false},
        {"脱式", two_steps, false, true},
    };
    for (const Case& c : cases) {
        for (const bool classroom : {false, true}) {
            SectionedSheet sheet = classroom_sheet({c.question}, std::nullopt);
            sheet.sections.front().vertical = c.vertical;
            sheet.sections.front().working = c.working;
            sheet.page.classroom = classroom;
            for (const layout::SheetLayout& layout :
                 {sectioned_worksheet_layout(sheet), sectioned_answer_card_layout(sheet)}) {
                std::vector<std::string> texts;
                for (const TextRun& run : grid_runs(pages_of(layout))) texts.push_back(run.text);
                // Looks inside each run, since the sign may stand alone in one form and within a
                // longer text in another.
                const auto has = [&texts](std::string_view part) {
                    return std::any_of(texts.begin(), texts.end(), [part](const std::string& text) {
                        return text.find(part) != std::string::npos;
                    });
                };
                // The two checks belong together: the first alone would also pass on a classroom
                // page that had lost its sign altogether.
                EXPECT_EQ(has("-"), !classroom) << c.form << ", classroom " << classroom;
                EXPECT_EQ(has(minus_sign), classroom) << c.form << ", classroom " << classroom;
            }
        }
    }
}

}  // namespace
}  // namespace mathpractice
