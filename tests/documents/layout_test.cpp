// The two layouts as page models, measured with a fake font whose every character is half
// as wide as the size and whose line is as high as the size (ascent 0.8, descent 0.2).
#include "documents/document_layout.hpp"
#include "documents/pdf_generator.hpp"
#include "documents/sectioned_sheet.hpp"
#include "documents/sheet_content.hpp"
#include "documents/text_wrap.hpp"
#include "support/half_em_measure.hpp"
#include "support/no_fonts.hpp"
#include "support/text_question.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace mathpractice {
namespace {

using layout::Page;
using layout::TextRun;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

using mathpractice::testing::HalfEm;

// Points per millimetre: 72 points and 25.4 millimetres to the inch, about 2.8346. Positions and
// sizes in this file are in points.
constexpr double mm = 72.0 / 25.4;
const layout::PageGeometry a4{210 * mm, 297 * mm, 15 * mm};
constexpr double tolerance = 1e-6;

std::vector<Question> questions(int count) {
    std::vector<Question> list;
    for (int i = 1; i <= count; ++i) {
        list.push_back(test::plain_question(i, "+", 7));
    }
    return list;
}

// Keeps the order of the page's runs, which the tests index directly: title, information cells,
// then the grid row by row. Empty cells leave no run.
std::vector<std::string> texts_of(const Page& page) {
    std::vector<std::string> texts;
    for (const TextRun& run : page.texts) texts.push_back(run.text);
    return texts;
}

std::vector<Page> pages_of(const layout::SheetLayout& sheet) {
    HalfEm measure;
    return layout::lay_out({sheet}, a4, measure);
}

TEST(Layout, BuilderHoldsA4AndFifteenMillimetreMargins) {
    std::ostringstream console;
    // Inside this namespace, testing means mathpractice::testing; GoogleTest's own names therefore
    // need the leading colons.
    const PDFGenerator generator(console, std::make_shared<testing::NoFonts>());
    // The expected numbers are rounded to four decimals, hence a wider tolerance than for the
    // computed positions.
    EXPECT_NEAR(generator.page_size().width, 595.2756, 1e-4);
    EXPECT_NEAR(generator.page_size().height, 841.8898, 1e-4);
    EXPECT_NEAR(generator.margin(), 42.5197, 1e-4);
}

TEST(Layout, RowsFillLeftToRightAndOnlyTheLastIsPadded) {
    struct Case {
        int count;
        std::vector<std::vector<std::string>> rows;
    };
    // One question, two full rows, and one question more than two full rows: the padding appears
    // only where the last row is short.
    const std::vector<Case> cases{
        {1, {{"1 + 7 =", "", "", ""}}},
        {8,
         {{"1 + 7 =", "2 + 7 =", "3 + 7 =", "4 + 7 ="},
          {"5 + 7 =", "6 + 7 =", "7 + 7 =", "8 + 7 ="}}},
        {9,
         {{"1 + 7 =", "2 + 7 =", "3 + 7 =", "4 + 7 ="},
          {"5 + 7 =", "6 + 7 =", "7 + 7 =", "8 + 7 ="},
          {"9 + 7 =", "", "", ""}}},
    };
    for (const Case& c : cases) {
        const auto list = questions(c.count);
        const layout::GridCells worksheet = worksheet_layout(list, "", "", 4).grid;
        const layout::GridCells answers = answer_card_layout(list, 4).grid;
        // A wrong row count ends the test here, before rows are read by index below.
        ASSERT_EQ(worksheet.rows(), c.rows.size()) << c.count;
        ASSERT_EQ(answers.rows(), c.rows.size()) << c.count;
        for (std::size_t row = 0; row < c.rows.size(); ++row) {
            EXPECT_EQ(worksheet.row(row), c.rows[row]) << c.count << " questions, row " << row;
            for (int column = 0; column < 4; ++column) {
                const std::string& question = c.rows[row][static_cast<std::size_t>(column)];
                // The position in the list, counted from 1: row 2, column 0 gives 9, whose answer
                // cell is "9. 16".
                const std::string n =
                    std::to_string(row * 4 + static_cast<std::size_t>(column) + 1);
                // Padding cells must stay empty on the answer card as well, without a number.
                EXPECT_EQ(answers.cell(row, column),
                          question.empty() ? "" : n + ". " + std::to_string(std::stoi(n) + 7));
            }
        }
    }
}

TEST(Layout, AnswerCellIsTheListPositionAndTheAnswer) {
    std::vector<Question> list = questions(13);
    list[12] = test::plain_question(0, "+", 7);  // the answer of the question in that place
    list[0] = test::plain_question(-7, "+", 7);
    const layout::GridCells grid = answer_card_layout(list, 4).grid;
    EXPECT_EQ(grid.cell(3, 0), "13. 7");
    EXPECT_EQ(grid.cell(0, 0), "1. 0");
    Integer huge = 1;
    for (int i = 0; i < 30; ++i) huge *= 10;
    list[1] = test::plain_question(-huge, "+", 0);
    EXPECT_EQ(answer_card_layout(list, 4).grid.cell(0, 1), "2. -1000000000000000000000000000000");
}

TEST(Layout, InformationRowShowsNameAndClassOrTheBlank) {
    struct Case {
        std::string name;
        std::string school_class;
        std::string name_cell;
        std::string class_cell;
    };
    // Only an empty string gives the blank to write on. Two spaces are kept, which makes three
    // after the colon.
    const std::vector<Case> cases{
        {"", "", "姓名: __________", "班级: __________"},
        {"测试学生", "三年级二班", "姓名: 测试学生", "班级: 三年级二班"},
        {"  ", "", "姓名:   ", "班级: __________"},  // the callers trim; the layout does not
    };
    for (const Case& c : cases) {
        EXPECT_THAT(worksheet_layout(questions(1), c.name, c.school_class, 4).info_cells,
                    ElementsAre(c.name_cell, c.class_cell, "日期: __________", "得分: __________"));
    }
    // The answer card has three cells, and the third stays empty without a name instead of showing
    // a blank line.
    EXPECT_THAT(answer_card_layout(questions(1), 4).info_cells,
                ElementsAre("日期: __________", "得分: __________", ""));
    EXPECT_THAT(answer_card_layout(questions(1), 4, "李四").info_cells,
                ElementsAre("日期: __________", "得分: __________", "姓名: 李四"));
}

TEST(Layout, FewerThanOneColumnIsAnError) {
    for (const int columns : {0, -1}) {
        EXPECT_THROW(worksheet_layout(questions(1), "", "", columns), DocumentError);
        EXPECT_THROW(answer_card_layout(questions(1), columns), DocumentError);
    }
}

TEST(Layout, WorksheetPageOneInPoints) {
    // Five questions give one full grid row and the start of a second, so both the column and the
    // row distance are checked.
    const std::vector<Page> pages = pages_of(worksheet_layout(questions(5), "", "", 4));
    ASSERT_EQ(pages.size(), 1U);
    const Page& page = pages[0];
    EXPECT_THAT(texts_of(page), ElementsAre("数学练习题", "姓名: __________", "班级: __________",
                                            "日期: __________", "得分: __________",
                                            "1 + 7 =", "2 + 7 =", "3 + 7 =", "4 + 7 =", "5 + 7 ="));
    const double margin = 15 * mm;
    // A quarter of the usable 180 mm, the width of both an information cell and a grid column.
    const double quarter = 45 * mm;

    const TextRun& title = page.texts[0];
    EXPECT_EQ(title.font_size, 22);
    EXPECT_NEAR(title.x + title.width / 2, a4.width / 2, tolerance);  // centred
    // Baselines are measured downward from the top of the page: the margin plus the ascent of 17.6
    // points.
    EXPECT_NEAR(title.baseline, margin + 0.8 * 22, tolerance);

    // The title line (22) and 20 points after it; the row is 32.4 high.
    const double info_top = margin + 22 + 20;
    for (int cell = 0; cell < 4; ++cell) {
        const TextRun& run = page.texts[static_cast<std::size_t>(1 + cell)];
        EXPECT_EQ(run.font_size, 12);
        // Information cells are centred in their column, unlike the grid cells further down.
        EXPECT_NEAR(run.x + run.width / 2, margin + (cell + 0.5) * quarter, tolerance);
        // The line is centred in the row: 10.2 points above it, then an ascent of 9.6.
        EXPECT_NEAR(run.baseline, info_top + (32.4 - 12) / 2 + 0.8 * 12, tolerance);
    }
    ASSERT_EQ(page.rules.size(), 1U);  // one rule under the whole row
    EXPECT_NEAR(page.rules[0].x_start, margin, tolerance);
    EXPECT_NEAR(page.rules[0].x_end, margin + 180 * mm, tolerance);
    EXPECT_NEAR(page.rules[0].y, info_top + 32.4, tolerance);
    EXPECT_EQ(page.rules[0].line_width, 1);

    // The grid after a gap of 21.6: left-aligned with 8 points of padding, centred in 43.2.
    const double grid_top = info_top + 32.4 + 21.6;
    for (int i = 0; i < 5; ++i) {
        const TextRun& run = page.texts[static_cast<std::size_t>(5 + i)];
        EXPECT_EQ(run.font_size, 13);
        // Seven characters at 6.5 points take 45.5, well within the 111.56 a cell offers, so
        // nothing is shrunk.
        EXPECT_EQ(run.scale, 1);
        EXPECT_NEAR(run.x, margin + (i % 4) * quarter + 8, tolerance);
        // The integer division i / 4 is meant: question 5 has i = 4, which is row 1, column 0.
        EXPECT_NEAR(run.baseline, grid_top + (i / 4) * 43.2 + (43.2 - 13) / 2 + 0.8 * 13,
                    tolerance);
    }
}

TEST(Layout, AnswerCardRowsAndCells) {
    const std::vector<Page> pages = pages_of(answer_card_layout(questions(5), 4));
    ASSERT_EQ(pages.size(), 1U);
    const Page& page = pages[0];
    EXPECT_THAT(texts_of(page), ElementsAre("数学答案卡", "日期: __________", "得分: __________",
                                            "1. 8", "2. 9", "3. 10", "4. 11", "5. 12"));
    const double margin = 15 * mm;
    const double info_top = margin + 22 + 20;
    // Three cells of 60 mm share the width, so the centre of the second lies 90 mm from the
    // margin.
    EXPECT_NEAR(page.texts[2].x + page.texts[2].width / 2, margin + 1.5 * 60 * mm, tolerance);
    ASSERT_EQ(page.rules.size(), 1U);
    EXPECT_NEAR(page.rules[0].x_end, margin + 180 * mm, tolerance);  // under the empty cell too
    const double grid_top = info_top + 32.4 + 21.6;
    // After the title, two information texts and four answers; the empty third information cell
    // adds no run.
    const TextRun& fifth = page.texts[7];
    EXPECT_EQ(fifth.font_size, 12);
    EXPECT_NEAR(fifth.x, margin + 8, tolerance);
    // The second row starts 36 points below the grid's top, the height of an answer row.
    EXPECT_NEAR(fifth.baseline, grid_top + 36 + (36 - 12) / 2 + 0.8 * 12, tolerance);
}

// Page one holds (841.89 - 2 * 42.52 - 96) / row height rows below its header (title line 22,
// 20 after, row 32.4, gap 21.6), later pages 756.85 / row height rows.
TEST(Layout, GridContinuesOnNewPagesWithOnlyGridRows) {
    struct Case {
        bool answer_card;
        int first_page;  // questions
        int later_pages;
        double row_height;
    };
    const std::vector<Case> cases{{false, 15 * 4, 17 * 4, 43.2}, {true, 18 * 4, 21 * 4, 36}};
    for (const Case& c : cases) {
        const auto layout_of = [&](const std::vector<Question>& list) {
            return pages_of(c.answer_card ? answer_card_layout(list, 4)
                                          : worksheet_layout(list, "", "", 4));
        };
        EXPECT_EQ(layout_of(questions(c.first_page)).size(), 1U);
        EXPECT_EQ(layout_of(questions(c.first_page + c.later_pages)).size(), 2U);

        const auto list = questions(c.first_page + c.later_pages + 1);
        const std::vector<Page> pages = layout_of(list);
        ASSERT_EQ(pages.size(), 3U);
        const Page& second = pages[1];
        EXPECT_TRUE(second.rules.empty());
        ASSERT_EQ(second.texts.size(), static_cast<std::size_t>(c.later_pages));
        const std::string first_text =
            c.answer_card
                ? std::to_string(c.first_page + 1) + ". " + std::to_string(c.first_page + 1 + 7)
                : list[static_cast<std::size_t>(c.first_page)].text();
        EXPECT_EQ(second.texts.front().text, first_text);
        const double size = second.texts.front().font_size;
        EXPECT_NEAR(second.texts.front().baseline, 15 * mm + (c.row_height - size) / 2 + 0.8 * size,
                    tolerance);
        EXPECT_EQ(pages[2].texts.size(), 1U);
    }
}

// The left and right end of the text box of cell `cell` of four across the usable width.
std::pair<double, double> quarter_box(int cell, double padding) {
    const double quarter = 45 * mm;
    // With 8 points of padding a box is 111.56 points wide, with 6 points it is 115.56.
    return {15 * mm + cell * quarter + padding, 15 * mm + (cell + 1) * quarter - padding};
}

TEST(Layout, TooWideTextIsMadeSmallerDownToEightPointsAndKeptWhole) {
    std::vector<Question> list = questions(2);
    list[0] = test::text_question("12345678 + 12345678 =", "8");  // 136.5 points at 13
    const std::string name(20, 'N');  // "姓名: " and 20: 144 points at 12
    const Page page = pages_of(worksheet_layout(list, name, "", 4)).at(0);
    const auto fits_cell = [&](const TextRun& run, int cell, double padding) {
        const auto [left, right] = quarter_box(cell, padding);
        EXPECT_LT(run.scale, 1) << run.text;
        EXPECT_GE(run.font_size * run.scale, layout::smallest_font_size - tolerance);
        EXPECT_GE(run.x, left - tolerance);
        EXPECT_LE(run.x + run.width, right + tolerance);
        // Made only as small as needed, to the next shrink step (1/16 of an octave).
        EXPECT_GE(run.width, (right - left) * std::exp2(-1.0 / 16) - tolerance);
    };
    EXPECT_EQ(page.texts[1].text, "姓名: " + name);
    fits_cell(page.texts[1], 0, 6);
    EXPECT_EQ(page.texts[5].text, list[0].text());
    fits_cell(page.texts[5], 0, 8);
    EXPECT_EQ(page.texts[6].scale, 1);  // its neighbour keeps its size
}

TEST(Layout, TextThatWouldNeedLessThanEightPointsWrapsInItsCellAndTheRowGrows) {
    const std::string digits(200, '9');
    std::vector<Question> list = questions(5);
    list[0] = test::text_question(digits + " + " + digits + " =", "8");
    list[1] =
        test::text_question("1234567890 + 1234567890 + 1234567890 =", "9");  // 152 points at 8
    std::string long_class;
    for (int i = 0; i < 40; ++i) long_class += "班";
    const Page page = pages_of(worksheet_layout(list, "", long_class, 4)).at(0);

    // Each cell's lines, in order; every line at 8 points and inside its cell.
    std::map<std::pair<double, double>, std::vector<const TextRun*>> cells;  // by row top, column
    const double grid_top = page.rules.at(0).y;  // the rule under the information row
    for (std::size_t i = 1; i < page.texts.size(); ++i) {
        const TextRun& run = page.texts[i];
        const bool info = run.baseline < grid_top - tolerance;
        const double padding = info ? 6 : 8;
        const int cell = static_cast<int>((run.x - 15 * mm) / (45 * mm));
        const auto [left, right] = quarter_box(cell, padding);
        EXPECT_GE(run.font_size * run.scale, layout::smallest_font_size - tolerance) << run.text;
        EXPECT_GE(run.x, left - tolerance) << run.text;
        EXPECT_LE(run.x + run.width, right + tolerance) << run.text;
        cells[{info ? 0.0 : 1.0, double(cell)}].push_back(&run);
    }
    const auto lines_of = [&](double row, int cell) {
        std::vector<std::string> lines;
        for (const TextRun* run : cells[{row, double(cell)}]) lines.push_back(run->text);
        return lines;
    };
    const auto joined = [](const std::vector<std::string>& lines) {
        std::string all;
        for (const std::string& line : lines) all += line;
        return all;
    };

    // The class name breaks between its characters; nothing is lost.
    const std::vector<std::string> class_lines = lines_of(0, 1);
    EXPECT_EQ(class_lines.size(), 2U);
    EXPECT_EQ(joined(class_lines), "班级: " + long_class);

    // Numbers that fit a line stay whole: breaks only at the spaces.
    std::vector<std::string> second;
    for (const TextRun* run : cells[{1.0, 1.0}]) {
        if (run->text.find("1234") != std::string::npos) second.push_back(run->text);
    }
    EXPECT_THAT(second, ElementsAre("1234567890 + 1234567890 +", "1234567890 ="));

    // A number wider than the cell by itself breaks between digits, each line full.
    std::vector<std::string> first;
    double last_baseline = 0;
    for (const TextRun* run : cells[{1.0, 0.0}]) {
        if (run->text.find_first_not_of("9 +=") != std::string::npos) continue;  // a later row
        first.push_back(run->text);
        last_baseline = std::max(last_baseline, run->baseline);
    }
    std::string all = joined(first);
    std::erase(all, ' ');
    std::string expected = list[0].text();
    std::erase(expected, ' ');
    EXPECT_EQ(all, expected);
    EXPECT_EQ(first.front(), std::string(27, '9'));  // 111.56 points at 4 per digit
    EXPECT_GT(first.size(), 14U);

    // The row has grown: the next row starts below the last line.
    const TextRun& fifth = *std::find_if(page.texts.begin(), page.texts.end(),
                                         [](const TextRun& run) { return run.text == "5 + 7 ="; });
    EXPECT_GT(fifth.baseline, last_baseline + 8);
    EXPECT_EQ(fifth.scale, 1);
}

// A fake font whose Chinese characters are a whole em wide and all others half an em, as the
// limit of titles counts them.
class FullWidthEm : public HalfEm {
  public:
    double width(std::string_view text, double font_size) override {
        double ems = 0;
        for (std::size_t i = 0; i < text.size();) {
            const auto lead = static_cast<unsigned char>(text[i]);
            const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            ems += length >= 3 ? 1.0 : 0.5;
            i += length;
        }
        return ems * font_size;
    }
};

// The runs of the sheet's title (or of a heading): those above the information row, or those
// of `text`'s characters between two other runs.
std::vector<TextRun> title_runs(const Page& page) {
    std::vector<TextRun> runs;
    for (const TextRun& run : page.texts) {
        if (run.text.starts_with("姓名") || run.text.starts_with("日期")) break;
        runs.push_back(run);
    }
    return runs;
}

std::string joined(const std::vector<TextRun>& runs) {
    std::string all;
    for (const TextRun& run : runs) all += run.text;
    return all;
}

// Titles wider than the page: made smaller down to 8 points as before, then wrapped at 8 points
// onto lines of their own, centred, the information row below the last line.
TEST(Layout, LongTitleWrapsAtEightPointsAndPushesTheInformationRowDown) {
    struct Case {
        std::string title;
        std::size_t lines;
    };
    const std::vector<Case> cases{
        {std::string(50, 'T'), 1},   // 550 points at 22: 20.35 points
        {std::string(100, 'T'), 1},  // 10.2 points
        {std::string(200, 'T'), 2},  // 800 points at 8
        {std::string(300, 'T'), 3}, {"三年级" + std::string(200, 'x') + " 计算练习", 2},
    };
    const double usable = 180 * mm;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const auto list = questions(1);
        layout::SheetLayout sheet = worksheet_layout(list, "", "", 4);
        sheet.title = c.title;
        const Page page = pages_of(sheet).at(0);
        const std::vector<TextRun> title = title_runs(page);
        ASSERT_EQ(title.size(), c.lines);
        std::string all = joined(title);
        std::erase(all, ' ');
        std::string expected = c.title;
        std::erase(expected, ' ');
        EXPECT_EQ(all, expected);  // nothing is lost
        double last_bottom = 15 * mm;
        for (const TextRun& run : title) {
            const double size = run.font_size * run.scale;
            EXPECT_GE(size, layout::smallest_font_size - tolerance);
            if (c.lines > 1) {
                EXPECT_NEAR(size, layout::smallest_font_size, tolerance);
            }
            EXPECT_NEAR(run.x + run.width / 2, a4.width / 2, tolerance);  // centred
            EXPECT_LE(run.width, usable + tolerance);
            EXPECT_GE(run.baseline - 0.8 * size, last_bottom - tolerance);  // lines never overlap
            last_bottom = run.baseline + 0.2 * size;
        }
        // The information row starts below the title and the space after it.
        const TextRun& name = page.texts.at(title.size());
        EXPECT_EQ(name.text, "姓名: __________");
        const double info_top = std::max(15 * mm + 22, last_bottom) + 20;
        EXPECT_NEAR(name.baseline, info_top + (32.4 - 12) / 2 + 0.8 * 12, tolerance);
    }
}

// A section heading wraps the same way, left-aligned, and its grid follows its last line.
TEST(Layout, LongSectionHeadingWrapsAtEightPointsAboveItsGrid) {
    SectionedSheet content;
    content.sections.push_back(
        {std::string(300, 'H'), questions(2), std::nullopt, false, std::nullopt, false});
    content.sections.push_back(
        {"二、口算", questions(1), std::nullopt, false, std::nullopt, false});
    const Page page = pages_of(sectioned_worksheet_layout(content)).at(0);
    std::vector<TextRun> heading;
    for (const TextRun& run : page.texts) {
        if (run.text.starts_with("H")) heading.push_back(run);
    }
    ASSERT_EQ(heading.size(), 3U);  // 1200 points at 8
    EXPECT_EQ(joined(heading), std::string(300, 'H'));
    for (const TextRun& run : heading) {
        EXPECT_NEAR(run.font_size * run.scale, layout::smallest_font_size, tolerance);
        EXPECT_NEAR(run.x, 15 * mm, tolerance);
        EXPECT_LE(run.width, 180 * mm + tolerance);
    }
    const auto first_question =
        std::find_if(page.texts.begin(), page.texts.end(),
                     [](const TextRun& run) { return run.text == "1 + 7 ="; });
    ASSERT_NE(first_question, page.texts.end());
    EXPECT_GT(first_question->baseline - 0.8 * 13, heading.back().baseline + 0.2 * 8);
    // The short heading is one line at its own size.
    const auto second = std::find_if(page.texts.begin(), page.texts.end(),
                                     [](const TextRun& run) { return run.text == "二、口算"; });
    ASSERT_NE(second, page.texts.end());
    EXPECT_EQ(second->scale, 1);
}

// The limit of titles and headings, in Chinese characters of an em, fills the three lines at
// 8 points; the longest title within it lays out on those three.
TEST(Layout, TitleWithinTheLimitStandsOnThreeLines) {
    const std::size_t limit = heading_character_limit();
    EXPECT_EQ(limit, most_heading_lines * static_cast<std::size_t>(180 * mm / 8));
    std::string longest;
    for (std::size_t i = 0; i < limit; ++i) longest += "练";
    EXPECT_TRUE(fits_as_heading(longest));
    EXPECT_FALSE(fits_as_heading(longest + "练"));
    EXPECT_TRUE(fits_as_heading(longest.substr(3) + "ab"));  // two narrow characters for one
    EXPECT_FALSE(fits_as_heading(longest.substr(3) + "abc"));
    EXPECT_EQ(layout::full_width_ems("e\u0301练"), 1.5);  // a mark joins its letter

    const auto list = questions(1);
    layout::SheetLayout sheet = worksheet_layout(list, "", "", 4);
    sheet.title = longest;
    FullWidthEm measure;
    const Page page = layout::lay_out({sheet}, a4, measure).at(0);
    const std::vector<TextRun> title = title_runs(page);
    EXPECT_EQ(title.size(), most_heading_lines);
    EXPECT_EQ(joined(title), longest);
}

// A title that fits one line at its size, or made a little smaller, is set exactly as before.
TEST(Layout, ShortTitleIsOneCentredLineInTheTitleLine) {
    for (const std::string& title : {std::string("数学练习题"), std::string(40, 'T')}) {
        const auto list = questions(1);
        layout::SheetLayout sheet = worksheet_layout(list, "", "", 4);
        sheet.title = title;
        HalfEm measure;
        const TextRun run = pages_of(sheet).at(0).texts.at(0);
        const TextRun expected = layout::fit_text(title, 15 * mm, 15 * mm, 180 * mm, 22,
                                                  layout::Alignment::centre, 22, measure);
        EXPECT_EQ(run.text, expected.text);
        EXPECT_EQ(run.scale, expected.scale);
        EXPECT_EQ(run.x, expected.x);
        EXPECT_EQ(run.baseline, expected.baseline);
        EXPECT_EQ(run.width, expected.width);
    }
}

TEST(Layout, RowTallerThanAPageRunsOnOverTheNextPagesInsideTheMargins) {
    std::vector<Question> list = questions(5);
    list[0] =
        test::text_question(std::string(4000, '8') + " =", "8");  // about 150 lines of 27 digits
    const std::vector<Page> pages = pages_of(worksheet_layout(list, "", "", 4));
    ASSERT_GE(pages.size(), 2U);
    std::string first;
    for (const Page& page : pages) {
        for (const TextRun& run : page.texts) {
            EXPECT_GE(run.baseline - 0.8 * run.font_size * run.scale, 15 * mm - tolerance);
            EXPECT_LE(run.baseline + 0.2 * run.font_size * run.scale, 282 * mm + tolerance);
            if (run.text.find('8') != std::string::npos || run.text == "=") first += run.text;
        }
    }
    EXPECT_EQ(first, list[0].text());
    // The row begins on the first page, beside its neighbours, and the next row follows it.
    EXPECT_EQ(pages[0].texts[5].text, std::string(27, '8'));
    EXPECT_THAT(texts_of(pages[0]), ::testing::IsSupersetOf({"2 + 7 =", "3 + 7 =", "4 + 7 ="}));
    EXPECT_EQ(texts_of(pages.back()).back(), "5 + 7 =");
}

TEST(Layout, GridOfVeryManyColumnsHoldsOnlyItsTexts) {
    // A million columns for three questions: padding the row must not add runs for the empty
    // cells.
    const std::vector<Page> pages = pages_of(worksheet_layout(questions(3), "", "", 1'000'000));
    ASSERT_EQ(pages.size(), 1U);
    // Cells far narrower than a character: a character a line, at 8 points.
    std::vector<std::string> third;
    const double cell = 180 * mm / 1'000'000;
    for (std::size_t i = 5; i < pages[0].texts.size(); ++i) {
        const TextRun& run = pages[0].texts[i];
        EXPECT_NEAR(run.font_size * run.scale, layout::smallest_font_size, tolerance);
        // The third cell starts two cell widths from the margin, so texts of the first two cells
        // lie to its left.
        if (run.x >= 15 * mm + 2 * cell) third.push_back(run.text);
    }
    // Title and four information texts, then three questions of four visible characters, each on
    // its own line; the spaces between them make no runs.
    EXPECT_EQ(pages[0].texts.size(), 5U + 3U * 4U);
    EXPECT_THAT(third, ElementsAre("3", "+", "7", "="));
}

TEST(Layout, EachSheetOfAClassSetStartsOnANewPage) {
    const auto short_list = questions(3);
    // 60 questions fill the first page, so one is left for the second.
    const auto long_list = questions(61);  // two pages
    HalfEm measure;
    const std::vector<Page> pages = layout::lay_out(
        {worksheet_layout(long_list, "张三", "", 4), worksheet_layout(short_list, "李四", "", 4)},
        a4, measure);
    ASSERT_EQ(pages.size(), 3U);
    // The second page has room for the next sheet, yet holds only the last question of the first.
    EXPECT_EQ(pages[1].texts.size(), 1U);
    EXPECT_EQ(pages[2].texts[0].text, "数学练习题");
    EXPECT_EQ(pages[2].texts[1].text, "姓名: 李四");
    // The title of the second sheet stands as high as that of the first: each sheet is laid out
    // from the top margin again.
    EXPECT_NEAR(pages[2].texts[0].baseline, pages[0].texts[0].baseline, tolerance);
}

}  // namespace
}  // namespace mathpractice
