#pragma once
// Sheets of several sections: each with its heading, its own questions, its number of grid
// columns and, where chosen, the written column form (竖式). The answer card shows the same
// headings and numbers the answers of each section from 1.

#include "documents/document_layout.hpp"
#include "questions/math_question.hpp"

#include <optional>
#include <string>
#include <vector>

namespace mathpractice {

struct SheetSectionContent {
    std::string heading;  // "" for none
    std::vector<QuestionDict> questions;
    // Grid columns; without a choice 4, or for the column form its default by operation.
    std::optional<int> columns;
    bool vertical = false;  // written column arithmetic instead of one line per question
};

struct SectionedSheet {
    std::string title;  // "" for the usual titles of the two documents
    std::string student_name;
    std::string student_class;
    std::vector<SheetSectionContent> sections;
};

// The worksheet's title and the answer card's: the usual ones, or "{title}" and
// "{title}（答案卡）".
std::string sectioned_worksheet_title(const SectionedSheet& sheet);
std::string sectioned_answer_card_title(const SectionedSheet& sheet);

// The layouts of the two documents; `sheet` must outlive them. The answer card names the
// pupil when the sheet has a name. Throws DocumentError for fewer than one column.
layout::SheetLayout sectioned_worksheet_layout(const SectionedSheet& sheet);
layout::SheetLayout sectioned_answer_card_layout(const SectionedSheet& sheet);

}  // namespace mathpractice
