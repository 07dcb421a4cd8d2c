#pragma once
// When a sheet gets the classroom pages, and a sheet of one section drawn from the settings of
// the command line or the window.

#include "commands/section_settings.hpp"
#include "documents/sectioned_sheet.hpp"
#include "questions/question.hpp"

#include <string>
#include <vector>

namespace mathpractice {

// The pages of a sheet with these page settings. `classroom` is true for sheets from sheet
// files and presets, for class sets, and whenever the user chose the columns or a setting of
// the pages: those sheets get the classroom pages; the usual sheet keeps the usual documents.
PageStyle page_style(const PageSettings& page, bool classroom);

// Whether the questions of a section get room to work below them: chosen, or for 解方程 and
// 简便运算, which the answer card solves one step a line.
bool shows_working(const SheetSectionSettings& section);

// Whether the settings of one sheet ask for the classroom pages by themselves: chosen columns,
// a count per page, room to work or any page setting.
bool asks_for_classroom_pages(const SheetSectionSettings& section);

// Whether a sheet of these settings is laid out as a sheet of sections rather than as the usual
// grid: in column form, or with the classroom pages.
bool needs_sections(const SheetSectionSettings& section, bool classroom);

// `questions` as a sheet of one section without a heading, with the section's columns, column
// form, count per page and room to work, and the pages of page_style(section.page, classroom).
SectionedSheet one_section_sheet(const SheetSectionSettings& section,
                                 std::vector<Question> questions, std::string student_name,
                                 std::string student_class, bool classroom);

}  // namespace mathpractice
