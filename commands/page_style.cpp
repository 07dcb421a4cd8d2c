/*
 * Decides from a section's settings which pages its sheet gets, and builds a sheet of that one
 * section. The tests build on each other: shows_working feeds asks_for_classroom_pages, which
 * feeds both needs_sections and the page style in one_section_sheet, so a change to one reaches
 * the later ones.
 */
#include "commands/page_style.hpp"

#include <utility>

namespace mathpractice {

PageStyle page_style(const PageSettings& page, bool classroom) {
    // Any page setting brings the classroom pages even when `classroom` is false.
    if (!classroom && !page.any()) return PageStyle{};
    return PageStyle{.classroom = true,
                     .numbered = page.numbered,
                     .time_limit = page.time_limit,
                     .answers_in_place = page.answer_layout == AnswerLayout::sheet,
                     .code = {},
                     .qr_text = {}};
}

bool shows_working(const SheetSectionSettings& section) {
    return section.working || section.options.equation || section.options.simplify;
}

bool asks_for_classroom_pages(const SheetSectionSettings& section) {
    return section.columns || section.per_page || shows_working(section) || section.page.any();
}

bool needs_sections(const SheetSectionSettings& section, bool classroom) {
    // Column form needs sections but does not bring the classroom pages: with nothing else chosen,
    // such a sheet keeps the default PageStyle.
    return section.vertical || classroom || asks_for_classroom_pages(section);
}

SectionedSheet one_section_sheet(const SheetSectionSettings& section,
                                 std::vector<Question> questions, std::string student_name,
                                 std::string student_class, bool classroom) {
    SheetSectionContent content;
    content.questions = std::move(questions);
    content.columns = section.columns;
    content.vertical = section.vertical;
    content.per_page = section.per_page;
    content.working = shows_working(section);
    SectionedSheet sheet{"", std::move(student_name), std::move(student_class), {}, {}};
    sheet.sections.push_back(std::move(content));
    sheet.page = page_style(section.page, classroom || asks_for_classroom_pages(section));
    return sheet;
}

}  // namespace mathpractice
