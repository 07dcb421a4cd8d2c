// The pages of a coded worksheet as page models, measured with the half-em fake font: corner
// marks on every page, and an answer box after each line-form question, right of its text and
// inside its cell, numbered through the sheet. Uncoded sheets and answer cards carry neither.
#include "documents/document_layout.hpp"
#include "documents/scan_marks.hpp"
#include "documents/sectioned_sheet.hpp"
#include "support/half_em_measure.hpp"

#include "support/text_question.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace mathpractice {
namespace {

using layout::AnswerBox;
using layout::Page;
using layout::TextRun;

constexpr double mm = 72.0 / 25.4;
const layout::PageGeometry a4{210 * mm, 297 * mm, 15 * mm};

SheetSectionContent section(int count, int first, std::optional<int> per_page = std::nullopt) {
    SheetSectionContent content;
    for (int i = first; i < first + count; ++i) {
        content.questions.push_back(test::plain_question(i, "+", 7));
    }
    content.per_page = per_page;
    return content;
}

SectionedSheet coded_sheet(std::vector<SheetSectionContent> sections, std::string code) {
    SectionedSheet sheet;
    sheet.student_name = "张三";
    sheet.sections = std::move(sections);
    sheet.page.classroom = true;
    sheet.page.code = std::move(code);
    return sheet;
}

std::vector<Page> pages_of(const layout::SheetLayout& layout) {
    testing::HalfEm measure;
    return layout::lay_out({layout}, a4, measure);
}

const TextRun* question_text(const Page& page, int operand) {
    const std::string text = std::to_string(operand) + " + 7 =";
    const auto found = std::find_if(page.texts.begin(), page.texts.end(), [&](const TextRun& run) {
        return run.text.size() >= text.size() &&
               run.text.compare(run.text.size() - text.size(), text.size(), text) == 0;
    });
    return found == page.texts.end() ? nullptr : &*found;
}

struct Layout {
    const char* name;
    std::vector<SheetSectionContent> sections;
    std::size_t pages;  // at least
};

// Plain grids, a grid packed to pages and two sections: every question has its box on the page
// that shows it, after its text on the same line, the whole box inside the margins and clear of
// the marks; the numbers run on through the sections.
TEST(ScanReadyPages, EveryLineFormQuestionHasABoxAfterItsText) {
    std::vector<Layout> layouts;
    layouts.push_back({"one grid", {section(80, 1)}, 1});
    layouts.push_back({"two pages", {section(150, 1)}, 2});
    layouts.push_back({"per page", {section(60, 1, 30)}, 2});
    layouts.push_back({"two sections", {section(20, 1), section(20, 21)}, 1});
    for (const Layout& each : layouts) {
        SCOPED_TRACE(each.name);
        const std::vector<Page> pages =
            pages_of(sectioned_worksheet_layout(coded_sheet(each.sections, "K7M2QX9PA")));
        ASSERT_GE(pages.size(), each.pages);
        std::set<std::size_t> numbers;
        for (const Page& page : pages) {
            for (const AnswerBox& box : page.answer_boxes) {
                EXPECT_TRUE(numbers.insert(box.number).second) << box.number;
                const TextRun* text = question_text(page, static_cast<int>(box.number));
                ASSERT_NE(text, nullptr) << box.number;
                EXPECT_GT(box.x, text->x + text->width);
                EXPECT_LT(box.x, text->x + text->width + 5);
                EXPECT_LT(box.y, text->baseline);
                EXPECT_GT(box.y + box.height, text->baseline);
                EXPECT_GE(box.width, text->font_size);
                EXPECT_GE(box.x, a4.margin);
                EXPECT_LE(box.x + box.width, a4.width - a4.margin);
            }
        }
        std::size_t count = 0;
        for (const SheetSectionContent& content : each.sections) count += content.questions.size();
        EXPECT_EQ(numbers.size(), count);
        EXPECT_EQ(*numbers.begin(), 1U);
        EXPECT_EQ(*numbers.rbegin(), count);
    }
}

// A column form's box lies over the row where its result is written: below the form's rule,
// within its cell, one box for every question; a working (脱式) section has none.
TEST(ScanReadyPages, ColumnFormsHaveABoxOverTheirResultRow) {
    SheetSectionContent vertical = section(6, 11);
    vertical.vertical = true;
    const std::vector<Page> pages =
        pages_of(sectioned_worksheet_layout(coded_sheet({section(4, 1), vertical}, "K7M2QX9PA")));
    ASSERT_EQ(pages.size(), 1U);
    const Page& page = pages[0];
    std::set<std::size_t> numbers;
    for (const AnswerBox& box : page.answer_boxes) {
        numbers.insert(box.number);
        if (box.number <= 4) continue;
        // Under the rule of its form: some rule ends at the box's right edge just above it.
        const bool under_rule =
            std::any_of(page.rules.begin(), page.rules.end(), [&](const layout::Rule& rule) {
                return std::abs(rule.x_end - (box.x + box.width)) < 1 && rule.y < box.y &&
                       rule.y > box.y - 20;
            });
        EXPECT_TRUE(under_rule) << box.number;
        EXPECT_GT(box.width, 10);
        EXPECT_GT(box.height, 10);
    }
    EXPECT_EQ(numbers, (std::set<std::size_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // The same sheet uncoded draws the same forms without boxes.
    const std::vector<Page> uncoded =
        pages_of(sectioned_worksheet_layout(coded_sheet({section(4, 1), vertical}, "")));
    EXPECT_TRUE(uncoded.at(0).answer_boxes.empty());
    EXPECT_EQ(uncoded.at(0).rules.size(), page.rules.size());
}

// Four marks on every page of a coded worksheet, inside the paper and outside the margins, the
// fourth left of the corner kept for the QR code.
TEST(ScanReadyPages, EveryPageHasItsFourCornerMarks) {
    const std::vector<Page> pages =
        pages_of(sectioned_worksheet_layout(coded_sheet({section(150, 1)}, "K7M2QX9PA")));
    ASSERT_GE(pages.size(), 2U);
    for (const Page& page : pages) {
        ASSERT_EQ(page.corner_marks.size(), 4U);
        for (const layout::CornerMark& mark : page.corner_marks) {
            EXPECT_GE(mark.x, 4 * mm);
            EXPECT_GE(mark.y, 4 * mm);
            EXPECT_LE(mark.x + mark.size, a4.width - 4 * mm);
            EXPECT_LE(mark.y + mark.size, a4.height - 4 * mm);
            const bool in_margin =
                mark.x + mark.size <= a4.margin || mark.x >= a4.width - a4.margin ||
                mark.y + mark.size <= a4.margin || mark.y >= a4.height - a4.margin;
            EXPECT_TRUE(in_margin);
        }
        const layout::CornerMark& fourth = page.corner_marks[3];
        EXPECT_LE(fourth.x + fourth.size, a4.width - layout::qr_corner_room);
    }
}

// Sheets not meant to be scanned stay as they were: no marks and no boxes on an uncoded
// worksheet, nor on the card of a coded sheet.
TEST(ScanReadyPages, UncodedSheetsAndAnswerCardsCarryNeither) {
    const SectionedSheet coded = coded_sheet({section(40, 1)}, "K7M2QX9PA");
    const SectionedSheet uncoded = coded_sheet({section(40, 1)}, "");
    for (const std::vector<Page>& pages : {pages_of(sectioned_worksheet_layout(uncoded)),
                                           pages_of(sectioned_answer_card_layout(coded))}) {
        for (const Page& page : pages) {
            EXPECT_TRUE(page.answer_boxes.empty());
            EXPECT_TRUE(page.corner_marks.empty());
        }
    }
}

}  // namespace
}  // namespace mathpractice
