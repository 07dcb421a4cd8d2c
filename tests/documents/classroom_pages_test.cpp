// The classroom pages as page models, measured with the half-em fake font: numbered questions,
// the time limit in the information row, the running head and the page numbers.
#include "documents/document_layout.hpp"
#include "documents/page_furniture.hpp"
#include "documents/sectioned_sheet.hpp"
#include "support/half_em_measure.hpp"
#include "support/text_question.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace mathpractice {
namespace {

using layout::Page;
using layout::TextRun;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsSubsetOf;
using ::testing::Not;

constexpr double mm = 72.0 / 25.4;
// With 15 mm margins on both sides 180 mm remain for the text, about 510.24 points.
const layout::PageGeometry a4{210 * mm, 297 * mm, 15 * mm};
constexpr double tolerance = 1e-6;

std::vector<Question> questions(int count) {
    std::vector<Question> list;
    for (int i = 1; i <= count; ++i) {
        // Question i is i + 7, so its text and answer follow from its number: the second reads "2
        // + 7 =" and its answer is 9.
        list.push_back(test::plain_question(i, "+", 7));
    }
    return list;
}

SheetSectionContent section(int count, bool vertical = false) {
    SheetSectionContent content;
    content.questions = questions(count);
    content.vertical = vertical;
    return content;
}

SectionedSheet classroom_sheet(std::vector<SheetSectionContent> sections, PageStyle page = {},
                               std::string name = "张三") {
    SectionedSheet sheet;
    sheet.student_name = std::move(name);
    sheet.sections = std::move(sections);
    // Set whatever the caller passed in, so a test of the usual pages has to clear it on the
    // finished sheet.
    page.classroom = true;
    sheet.page = page;
    return sheet;
}

std::vector<Page> worksheet_pages(const SectionedSheet& sheet) {
    testing::HalfEm measure;
    return layout::lay_out({sectioned_worksheet_layout(sheet)}, a4, measure);
}

std::vector<Page> card_pages(const SectionedSheet& sheet) {
    testing::HalfEm measure;
    return layout::lay_out({sectioned_answer_card_layout(sheet)}, a4, measure);
}

std::vector<std::string> texts_of(const std::vector<Page>& pages) {
    std::vector<std::string> texts;
    for (const Page& page : pages) {
        // The runs of all pages go into one list in page order; which page a text stood on is
        // lost, so tests of position use find_text instead.
        for (const TextRun& run : page.texts) texts.push_back(run.text);
    }
    return texts;
}

const TextRun* find_text(const Page& page, const std::string& text) {
    // The whole text must match, and the first match wins if a page holds several. The result
    // points into the page's own list, so the page must outlive it: callers keep the page in a
    // variable first.
    const auto found = std::find_if(page.texts.begin(), page.texts.end(),
                                    [&text](const TextRun& run) { return run.text == text; });
    return found == page.texts.end() ? nullptr : &*found;
}

// A line is taken to reach 0.2 em below its baseline and 0.8 em above, with y growing down the
// page. At size 12, scale 1 and baseline 100 it spans 90.4 to 102.4.
double bottom_of(const TextRun& run) { return run.baseline + 0.2 * run.font_size * run.scale; }
double top_of(const TextRun& run) { return run.baseline - 0.8 * run.font_size * run.scale; }

// Each section numbers its questions from 1 in both forms, as the card numbers their answers;
// without the choice the questions keep their texts.
TEST(ClassroomPages, NumbersStartAgainInEachSectionAndMatchTheCard) {
    for (const bool vertical : {false, true}) {
        SCOPED_TRACE(vertical ? "column form" : "line form");
        PageStyle numbered;
        numbered.numbered = true;
        const SectionedSheet sheet =
            classroom_sheet({section(3, vertical), section(2, vertical)}, numbered);
        const std::vector<std::string> texts = texts_of(worksheet_pages(sheet));
        for (const char* text :
             {"1. 1 + 7 =", "2. 2 + 7 =", "3. 3 + 7 =", "1. 1 + 7 =", "2. 2 + 7 ="}) {
            EXPECT_THAT(texts, Contains(text));
        }
        // Once for each section; numbering that ran on would give the second section's first
        // question the number 4 and leave a count of 1.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "1. 1 + 7 ="), 2);
        // Contains compares whole texts, so this finds only a question drawn without its number,
        // not the tail of a numbered one.
        EXPECT_THAT(texts, Not(Contains("1 + 7 =")));
        EXPECT_THAT(texts, Not(Contains("3. 1 + 7 =")));
        // The answers are 1 + 7, 2 + 7 and 3 + 7, each behind the number its question has on the
        // worksheet.
        EXPECT_THAT((std::vector<std::string>{"1. 8", "2. 9", "3. 10"}),
                    IsSubsetOf(texts_of(card_pages(sheet))));

        // A question and its answer start at the same place.
        const Page worksheet = worksheet_pages(sheet).at(0);
        const Page card = card_pages(sheet).at(0);
        for (const auto& [question, answer] :
             {std::pair{"2. 2 + 7 =", "2. 9"}, std::pair{"3. 3 + 7 =", "3. 10"}}) {
            // Only the horizontal start is compared, as rows may have different heights on the two
            // documents.
            const TextRun* asked = find_text(worksheet, question);
            const TextRun* answered = find_text(card, answer);
            ASSERT_NE(asked, nullptr) << question;
            ASSERT_NE(answered, nullptr) << answer;
            EXPECT_NEAR(asked->x, answered->x, tolerance) << question;
        }

        // The same questions with a default page style: numbering has to be asked for, even on a
        // classroom sheet.
        const std::vector<std::string> plain =
            texts_of(worksheet_pages(classroom_sheet({section(3, vertical)})));
        EXPECT_THAT(plain, Contains("1 + 7 ="));
        EXPECT_THAT(plain, Not(Contains("1. 1 + 7 =")));
    }
}

// With a time limit the row holds six equal cells, all set at the row's size.
TEST(ClassroomPages, TimeLimitStandsBesideDateAndScoreAtTheRowsSize) {
    PageStyle timed;
    timed.time_limit = 5;
    // The empty name makes the row show a blank to fill in, which the first expected text relies
    // on.
    const Page page = worksheet_pages(classroom_sheet({section(4)}, timed, "")).at(0);
    // The order matters: a text's index is also the number of its cell, counted from the left.
    const std::vector<std::string> expected = {"姓名: ______", "班级: ______", "日期: ______",
                                               "限时：5 分钟", "用时：____",   "得分: ______"};
    // Six equal cells of the usable 510.24 points are about 85.04 points wide each.
    const double cell = a4.usable_width() / 6;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i]);
        const TextRun* run = find_text(page, expected[i]);
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(run->font_size, 12);
        EXPECT_EQ(run->scale, 1);
        // The half moves from a cell's left edge to its middle. For the time limit, i = 3, the
        // centre is 42.52 + 3.5 * 85.04, about 340.16 points from the page's left edge.
        const double centre = a4.margin + (static_cast<double>(i) + 0.5) * cell;
        EXPECT_NEAR(run->x + run->width / 2, centre, tolerance);
    }

    // Without one the row is the usual four cells.
    const Page usual = worksheet_pages(classroom_sheet({section(4)}, {}, "")).at(0);
    // Four cells leave more room, so the blank after the date has ten underscores here against six
    // in the timed row.
    EXPECT_NE(find_text(usual, "日期: __________"), nullptr);
    EXPECT_EQ(find_text(usual, "用时：____"), nullptr);
}

// Every page, worksheet and card, carries its number at the foot, clear of the sheet's rows;
// every page after the first carries the title and the name above them.
TEST(ClassroomPages, EveryPageIsNumberedAndLaterPagesNameTheirPupil) {
    const SectionedSheet sheet = classroom_sheet({section(100)});
    struct Document {
        const char* what;
        std::vector<Page> pages;
        std::string title;
    };
    const Document documents[] = {{"worksheet", worksheet_pages(sheet), "数学练习题"},
                                  {"card", card_pages(sheet), "数学答案卡"}};
    for (const Document& document : documents) {
        SCOPED_TRACE(document.what);
        // The page total is part of the text searched for below, so the hundred questions must
        // fill exactly two pages in both documents.
        ASSERT_EQ(document.pages.size(), 2U);
        for (std::size_t i = 0; i < document.pages.size(); ++i) {
            SCOPED_TRACE(i + 1);
            const Page& page = document.pages[i];
            const std::string number = "第 " + std::to_string(i + 1) + " 页 / 共 2 页";
            const TextRun* foot = find_text(page, number);
            ASSERT_NE(foot, nullptr);
            EXPECT_NEAR(foot->x + foot->width / 2, a4.width / 2, tolerance);
            // Together with the next check this holds the number inside the strip of
            // page_number_room just above the bottom margin.
            EXPECT_LE(bottom_of(*foot), a4.height - a4.margin + tolerance);
            EXPECT_GE(top_of(*foot), a4.height - a4.margin - layout::page_number_room);

            const TextRun* head_title = nullptr;
            const TextRun* head_name = nullptr;
            for (const TextRun& run : page.texts) {
                // Compared by address, not by text: foot points into this same page's list, and it
                // alone is allowed in the strip that the other texts must leave free.
                if (&run == foot) continue;
                // Size and text must both match. The same title drawn at another size is part of
                // the sheet and goes on to the last branch, where its place is checked.
                if (run.font_size == layout::furniture_font_size && run.text == document.title) {
                    head_title = &run;
                } else if (run.font_size == layout::furniture_font_size &&
                           run.text == "姓名: 张三") {
                    head_name = &run;
                } else {
                    EXPECT_LE(bottom_of(run),
                              a4.height - a4.margin - layout::page_number_room + tolerance)
                        << run.text;
                    // Only pages after the first give up room at the top for the running head; on
                    // the first page the sheet may start at the margin.
                    if (i > 0) {
                        EXPECT_GE(top_of(run), a4.margin + layout::running_head_room - tolerance)
                            << run.text;
                    }
                }
            }
            if (i == 0) {
                EXPECT_EQ(head_title, nullptr);
                EXPECT_EQ(head_name, nullptr);
                continue;
            }
            ASSERT_NE(head_title, nullptr);
            ASSERT_NE(head_name, nullptr);
            EXPECT_NEAR(head_title->x, a4.margin, tolerance);
            // The name is set flush right, so its right edge, not its start, meets the margin,
            // while the title above starts at the left one.
            EXPECT_NEAR(head_name->x + head_name->width, a4.width - a4.margin, tolerance);
            EXPECT_GE(top_of(*head_name), a4.margin - tolerance);
            EXPECT_LE(bottom_of(*head_name), a4.margin + layout::running_head_room);
        }
    }
}

// Column forms keep out of the running head's room and the page number's: every text, rule and
// segment of the sheet stands between them.
TEST(ClassroomPages, ColumnFormsKeepClearOfTheHeadAndTheFoot) {
    SheetSectionContent divisions;
    for (int i = 1; i <= 30; ++i) {
        // Quotients run from 1037 to 2110. Multiplied by 13 they give dividends from 13481 to
        // 27430, so every division comes out even, with four digits in the quotient.
        const int quotient = 1000 + 37 * i;
        divisions.questions.push_back(test::plain_question(quotient * 13, "÷", 13));
    }
    divisions.vertical = true;
    const SectionedSheet sheet = classroom_sheet({divisions});
    for (const std::vector<Page>& pages : {worksheet_pages(sheet), card_pages(sheet)}) {
        // At least three pages, so that a page with neither the start nor the end of the sheet is
        // checked too.
        ASSERT_GE(pages.size(), 3U);
        for (std::size_t i = 0; i < pages.size(); ++i) {
            SCOPED_TRACE(i + 1);
            // The first page has no running head, so its content may begin at the margin itself;
            // the foot strip is kept free on every page.
            const double top = i == 0 ? a4.margin : a4.margin + layout::running_head_room;
            const double bottom = a4.height - a4.margin - layout::page_number_room;
            for (const TextRun& run : pages[i].texts) {
                // Head and foot texts are told apart by their font size alone, and they stand
                // outside the limits checked here.
                if (run.font_size == layout::furniture_font_size) continue;
                EXPECT_GE(top_of(run), top - tolerance) << run.text;
                EXPECT_LE(bottom_of(run), bottom + tolerance) << run.text;
            }
            for (const layout::Segment& segment : pages[i].segments) {
                // A segment may be given from either end, so the smaller y is tested against the
                // top and the larger against the bottom.
                EXPECT_GE(std::min(segment.y1, segment.y2), top - tolerance);
                EXPECT_LE(std::max(segment.y1, segment.y2), bottom + tolerance);
            }
            for (const layout::Rule& rule : pages[i].rules) {
                if (rule.line_width < 1) continue;  // the running head's hairline
                EXPECT_GE(rule.y, top - tolerance);
                EXPECT_LE(rule.y, bottom + tolerance);
            }
        }
    }
}

std::vector<std::string> page_numbers(const std::vector<Page>& pages) {
    std::vector<std::string> numbers;
    for (const Page& page : pages) {
        for (const TextRun& run : page.texts) {
            // Found by the opening of the text, so a number with a wrong page or total is still
            // collected and shows up in the comparison.
            if (run.text.starts_with("第 ")) numbers.push_back(run.text);
        }
    }
    return numbers;
}

// A document of several pupils' sheets numbers each sheet's pages on their own.
TEST(ClassroomPages, EachPupilsSheetIsNumberedOnItsOwn) {
    const SectionedSheet first = classroom_sheet({section(100)}, {}, "张三");
    const SectionedSheet second = classroom_sheet({section(10)}, {}, "李四");
    const SectionedSheet third = classroom_sheet({section(100)}, {}, "王五");
    testing::HalfEm measure;
    // All three sheets go into one layout call, as one document; the hundred questions take two
    // pages each and the ten take one, five in all.
    const std::vector<Page> pages =
        layout::lay_out({sectioned_worksheet_layout(first), sectioned_worksheet_layout(second),
                         sectioned_worksheet_layout(third)},
                        a4, measure);
    EXPECT_THAT(page_numbers(pages),
                ElementsAre("第 1 页 / 共 2 页", "第 2 页 / 共 2 页", "第 1 页 / 共 1 页",
                            "第 1 页 / 共 2 页", "第 2 页 / 共 2 页"));
    ASSERT_EQ(pages.size(), 5U);
    // Indexes 1 and 4 are the second pages of the first and third sheets, where the running head
    // must name that sheet's own pupil and not the one before.
    EXPECT_NE(find_text(pages[1], "姓名: 张三"), nullptr);
    EXPECT_NE(find_text(pages[4], "姓名: 王五"), nullptr);
    EXPECT_EQ(find_text(pages[4], "姓名: 张三"), nullptr);
}

// A worksheet without a name keeps a blank for it on its later pages; a card without one shows
// the title alone.
TEST(ClassroomPages, RunningHeadOfASheetWithoutAName) {
    const SectionedSheet sheet = classroom_sheet({section(100)}, {}, "");
    const std::vector<Page> worksheet = worksheet_pages(sheet);
    ASSERT_EQ(worksheet.size(), 2U);
    // The size checked below tells this blank from one in an information row: it must belong to
    // the running head.
    const TextRun* blank = find_text(worksheet[1], "姓名: __________");
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->font_size, layout::furniture_font_size);
    const std::vector<Page> card = card_pages(sheet);
    ASSERT_EQ(card.size(), 2U);
    // A card is not written on by hand for its name, so even a label with a blank after it would
    // be wrong here.
    for (const TextRun& run : card[1].texts) EXPECT_FALSE(run.text.starts_with("姓名")) << run.text;
    EXPECT_NE(find_text(card[1], "数学答案卡"), nullptr);
}

// The usual documents keep their pages as they are.
TEST(ClassroomPages, UsualDocumentsCarryNoFurniture) {
    SectionedSheet sheet = classroom_sheet({section(100)});
    // Cleared on the finished sheet because classroom_sheet always sets it; everything else stays
    // equal to the classroom case.
    sheet.page.classroom = false;
    const std::vector<Page> pages = worksheet_pages(sheet);
    EXPECT_THAT(page_numbers(pages), ::testing::IsEmpty());
    ASSERT_EQ(pages.size(), 2U);
    EXPECT_EQ(find_text(pages[1], "姓名: 张三"), nullptr);
    // The second page's rows start at the top margin: the first row's texts are centred in
    // its 0.6 inch less 12 points above and below.
    const double first_baseline =
        std::min_element(pages[1].texts.begin(), pages[1].texts.end(),
                         [](const TextRun& a, const TextRun& b) { return a.baseline < b.baseline; })
            ->baseline;
    // The row is 43.2 points high and 19.2 remain inside its padding. Centring 13-point text
    // leaves 3.1 above it, and the baseline lies 10.4 further down, so it stands 12 + 3.1 + 10.4 =
    // 25.5 points below the margin. Room kept for a running head would push it lower.
    EXPECT_NEAR(first_baseline, a4.margin + 12 + (0.6 * 72 - 24 - 13) / 2 + 0.8 * 13, tolerance);
}

// A recorded sheet's code stands at the right of the page number's line on every page of both
// documents, and nowhere without one.
TEST(ClassroomPages, ACodedSheetShowsItsCodeAtTheFootOfEveryPage) {
    PageStyle coded;
    coded.code = "K7M2QX9PA";
    const SectionedSheet sheet = classroom_sheet({section(100)}, coded);
    for (const std::vector<Page>& pages : {worksheet_pages(sheet), card_pages(sheet)}) {
        ASSERT_EQ(pages.size(), 2U);
        for (const Page& page : pages) {
            const TextRun* code = find_text(page, "编号：K7M2QX9PA");
            ASSERT_NE(code, nullptr);
            // The right edge is checked, since the code ends at the margin while the page number
            // stays centred on the page.
            EXPECT_NEAR(code->x + code->width, a4.width - a4.margin, tolerance);
            EXPECT_EQ(code->font_size, layout::furniture_font_size);
            EXPECT_GE(top_of(*code), a4.height - a4.margin - layout::page_number_room);
        }
    }
    // Each text is searched for the label alone, so a label with an empty code after it would be
    // caught as well.
    for (const std::string& text : texts_of(worksheet_pages(classroom_sheet({section(100)})))) {
        EXPECT_EQ(text.find("编号"), std::string::npos);
    }
}

}  // namespace
}  // namespace mathpractice
