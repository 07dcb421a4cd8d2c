#include "documents/sectioned_sheet.hpp"

#include "documents/answer_blanks.hpp"
#include "documents/minus_sign.hpp"
#include "documents/sheet_content.hpp"
#include "documents/vertical_cells.hpp"
#include "documents/working_cells.hpp"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace mathpractice {
namespace {

constexpr layout::TitleStyle heading_style{15.0, 4.0};
constexpr int plain_columns = 4;
// 脱式 needs wider cells than one line per question: three to a row unless chosen.
constexpr int working_columns = 3;

// The grids of the sheet's sections, each drawn as `view` shows it; `plain` lays out one
// section's text grid as the one-grid document of its kind would. On the classroom pages the
// cells of a line-form section share one size and draw minus as "−"; with answers in place the
// card shows the worksheet's cells (numbered as the worksheet is), each with its answer after
// it.
using PlainGrid = layout::SheetLayout (*)(const std::vector<Question>&, int);

// Numbers the worksheet's questions of a section from 1, as the card numbers their answers.
layout::GridCells numbered(layout::GridCells grid) {
    grid.text = [text = std::move(grid.text)](std::size_t index) {
        return question_number(index) + text(index);
    };
    return grid;
}

// The texts both documents choose a per-page grid from, so that their cells stand in the same
// places: with answers in place, each worksheet cell with its answer after it; otherwise the
// wider of the worksheet's cell and the card's (its number and answer), as the answer is
// written into the worksheet's blank, not after it.
layout::GridCells per_page_sizing(const std::vector<Question>& questions, const PageStyle& page) {
    const std::size_t count = questions.size();
    layout::GridCells sizing;
    const auto asked = [&questions, numbered = page.numbered](std::size_t index) {
        return (numbered ? question_number(index) : std::string()) +
               with_minus_signs(worksheet_text(questions[index]));
    };
    if (page.answers_in_place) {
        sizing.count = count;
        sizing.text = asked;
        sizing.answer = [&questions](std::size_t index) {
            return with_minus_signs(answer_text(questions[index]));
        };
        return sizing;
    }
    sizing.count = 2 * count;
    sizing.text = [&questions, asked, count](std::size_t index) {
        if (index < count) return asked(index);
        const std::size_t question = index - count;
        return question_number(question) + with_minus_signs(answer_text(questions[question]));
    };
    return sizing;
}

std::function<std::string(std::size_t)> drawn_minus(std::function<std::string(std::size_t)> text) {
    return [text = std::move(text)](std::size_t index) { return with_minus_signs(text(index)); };
}

std::vector<layout::SheetSection> sections_of(const SectionedSheet& sheet, VerticalView view,
                                              PlainGrid plain) {
    const bool classroom = sheet.page.classroom;
    const bool in_place = classroom && view == VerticalView::answer && sheet.page.answers_in_place;
    const bool numbers = sheet.page.numbered && (view == VerticalView::question || in_place);
    std::vector<layout::SheetSection> sections;
    for (const SheetSectionContent& content : sheet.sections) {
        layout::SheetSection section;
        section.heading = content.heading;
        section.heading_style = heading_style;
        if (content.vertical) {
            section.drawn = vertical_cells(
                content.questions,
                content.columns.value_or(default_vertical_columns(content.questions)), view,
                numbers, classroom ? VerticalSpacing::even : VerticalSpacing::own, classroom);
        } else if (content.working) {
            section.drawn =
                working_cells(content.questions, content.columns.value_or(working_columns), view,
                              sheet.page.numbered, classroom);
        } else {
            const int columns = content.columns.value_or(plain_columns);
            const layout::SheetLayout grid =
                in_place ? worksheet_layout(content.questions, "", "", columns)
                         : plain(content.questions, columns);
            section.grid = numbers ? numbered(grid.grid) : grid.grid;
            section.grid_style = grid.grid_style;
            if (classroom) {
                const std::vector<Question>& questions = content.questions;
                const auto answer = [&questions](std::size_t index) {
                    return with_minus_signs(answer_text(questions[index]));
                };
                section.grid.text = drawn_minus(std::move(section.grid.text));
                if (in_place) section.grid.answer = answer;
                section.one_size = true;
                section.per_page =
                    static_cast<std::size_t>(std::max(content.per_page.value_or(0), 0));
                section.sizing = per_page_sizing(questions, sheet.page);
            }
        }
        sections.push_back(std::move(section));
    }
    return sections;
}

// The running head and page numbers of the classroom pages; none for the usual documents.
std::optional<layout::PageFurniture> furniture(const SectionedSheet& sheet, std::string title,
                                               std::string name) {
    if (!sheet.page.classroom) return std::nullopt;
    return layout::PageFurniture{std::move(title), std::move(name), 0, sheet.page.code,
                                 sheet.page.qr_text};
}

// A coded worksheet is meant to be scanned: corner marks on every page and an answer box after
// each line-form question, in each of its blanks where it has blanks (answer_blanks.hpp), and
// over each column form's result, numbered through the sheet as the gradebook numbers its
// questions.
void make_scan_ready(const SectionedSheet& sheet, layout::SheetLayout& layout) {
    layout.corner_marks = true;
    std::size_t first = 1;
    for (std::size_t i = 0; i < sheet.sections.size(); ++i) {
        const SheetSectionContent& content = sheet.sections[i];
        layout::SheetSection& section = layout.sections.at(i);
        const std::vector<Question>& questions = content.questions;
        // A drawn form has its one box over its result: for a question answered after its text.
        const bool drawn = section.drawn.has_value();
        section.answer_box = [&questions, first,
                              drawn](std::size_t index) -> std::optional<std::size_t> {
            if (index >= questions.size()) return std::nullopt;
            const AnswerPlace place = answer_blanks(questions[index]).place;
            if (place == AnswerPlace::none || (drawn && place != AnswerPlace::after)) {
                return std::nullopt;
            }
            return first + index;
        };
        first += content.questions.size();
    }
}

const std::vector<Question>& no_questions() {
    static const std::vector<Question> none;
    return none;
}

}  // namespace

std::string sectioned_worksheet_title(const SectionedSheet& sheet) {
    return sheet.title.empty() ? std::string(worksheet_title) : sheet.title;
}

std::string sectioned_answer_card_title(const SectionedSheet& sheet) {
    return sheet.title.empty() ? std::string(answer_card_title) : sheet.title + "（答案卡）";
}

layout::SheetLayout sectioned_worksheet_layout(const SectionedSheet& sheet) {
    layout::SheetLayout layout =
        worksheet_layout(no_questions(), sheet.student_name, sheet.student_class, 1);
    layout.title = sectioned_worksheet_title(sheet);
    layout.sections = sections_of(sheet, VerticalView::question,
                                  [](const std::vector<Question>& questions, int columns) {
                                      return worksheet_layout(questions, "", "", columns);
                                  });
    if (sheet.page.time_limit) {
        layout.info_cells =
            timed_info_cells(sheet.student_name, sheet.student_class, *sheet.page.time_limit);
    }
    // A worksheet's later pages keep the blank for the name where the pupil has none yet.
    layout.furniture = furniture(
        sheet, layout.title,
        "姓名: " + (sheet.student_name.empty() ? std::string(fill_in_blank) : sheet.student_name));
    if (layout.furniture && !sheet.page.code.empty()) make_scan_ready(sheet, layout);
    return layout;
}

layout::SheetLayout sectioned_answer_card_layout(const SectionedSheet& sheet) {
    layout::SheetLayout layout = answer_card_layout(no_questions(), 1, sheet.student_name);
    layout.title = sectioned_answer_card_title(sheet);
    layout.sections = sections_of(sheet, VerticalView::answer,
                                  [](const std::vector<Question>& questions, int columns) {
                                      return answer_card_layout(questions, columns);
                                  });
    layout.furniture =
        furniture(sheet, layout.title,
                  sheet.student_name.empty() ? std::string() : "姓名: " + sheet.student_name);
    return layout;
}

}  // namespace mathpractice
