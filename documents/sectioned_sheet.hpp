#pragma once
// Sheets of several sections: each with its heading, its own questions, its number of grid
// columns and, where chosen, the written column form (竖式). The answer card shows the same
// headings and numbers the answers of each section from 1.

#include "documents/document_layout.hpp"
#include "questions/question.hpp"

#include <optional>
#include <string>
#include <vector>

namespace mathpractice {

struct SheetSectionContent {
    std::string heading;  // "" for none
    std::vector<Question> questions;
    // Grid columns; without a choice 4, or for the column form its default by operation.
    std::optional<int> columns;
    bool vertical = false;        // written column arithmetic instead of one line per question
    std::optional<int> per_page;  // line form: this many questions to a page, rows and columns
                                  // chosen to fill it
    bool working = false;         // room to work (脱式) below each two- or three-step question
};

// How a sheet's pages are set beyond the usual documents; all off for them.
struct PageStyle {
    // The pages a teacher hands out: one text size per section, the pupil's name and the title
    // on every page after the first, "第 2 页 / 共 3 页" on every page, "−" for minus.
    bool classroom = false;
    bool numbered = false;          // "1." … before every worksheet question, as on the card
    std::optional<int> time_limit;  // minutes: "限时：5 分钟" and "用时：____"
    bool answers_in_place = false;  // the card shows each answer where the worksheet has it
    // The gradebook's code of the sheet, "" for none: "编号：{code}" at the foot of every
    // classroom page of the worksheet and of the card.
    std::string code;
    // The text of the QR code beside the code on those pages, "" for none.
    std::string qr_text;

    bool operator==(const PageStyle&) const = default;
};

struct SectionedSheet {
    std::string title;  // "" for the usual titles of the two documents
    std::string student_name;
    std::string student_class;
    std::vector<SheetSectionContent> sections;
    PageStyle page;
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
