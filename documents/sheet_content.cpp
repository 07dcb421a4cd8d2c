/*
 * Describes the worksheet and the answer card as SheetLayout values: a title, a row of information
 * cells and a grid whose texts come from the questions. Both builders check the column count, take
 * what they share from common_layout and then add their own cells, grid style and text function.
 * No grid text is made here in advance; the text function makes one when it is called with an
 * index. The heading helpers measure a text against the width between the margins.
 */
#include "documents/sheet_content.hpp"

#include "documents/document_error.hpp"
#include "documents/math_line.hpp"
#include "documents/text_wrap.hpp"
#include "questions/topic_questions.hpp"
#include "questions/whole_number.hpp"

#include <cmath>

namespace mathpractice {
namespace {

using layout::Alignment;
using layout::SheetLayout;
using layout::TableStyle;

constexpr layout::TitleStyle title_style{22.0, 20.0};
// One row 0.45 inch high, 12 points, centred, with a 1 point rule under the whole row.
constexpr TableStyle info_style{0.45 * points_per_inch, 12.0, Alignment::centre, 6.0, 3.0, 1.0};
constexpr double gap_below_info = 0.3 * points_per_inch;
// Heights are in points: 0.6 inch gives rows of 43.2, and the answer card's 0.5 inch gives 36. The
// last value is the rule, so 0.0 leaves both grids without the line that the information row has.
constexpr TableStyle question_grid{0.6 * points_per_inch, 13.0, Alignment::left, 8.0, 12.0, 0.0};
constexpr TableStyle answer_grid{0.5 * points_per_inch, 12.0, Alignment::left, 8.0, 10.0, 0.0};

// An empty value becomes the blank, so callers pass "" on purpose for cells that are filled in by
// hand, such as 日期 and 得分.
std::string labelled(std::string_view label, const std::string& value,
                     std::string_view blank = fill_in_blank) {
    std::string cell(label);
    cell += value.empty() ? std::string(blank) : value;
    return cell;
}

// The blank of a cell when six cells share the information row.
constexpr std::string_view short_blank = "______";

void check_columns(int columns) {
    if (columns < 1) {
        throw DocumentError("列数至少为 1，收到的是 " + std::to_string(columns));
    }
}

// Leaves info_cells, grid.text and grid_style untouched; each builder sets them itself.
SheetLayout common_layout(std::string_view title, int columns, std::size_t count) {
    SheetLayout sheet;
    sheet.title = std::string(title);
    sheet.title_style = title_style;
    sheet.info_style = info_style;
    sheet.gap = gap_below_info;
    sheet.grid.count = count;
    sheet.grid.columns = columns;
    return sheet;
}

// A ratio's or a percent's answer brackets as the worksheet draws them: two full-width spaces
// inside, room for a pupil to write "39/100" or "14" by hand.
std::string with_room_in_brackets(std::string_view text) {
    constexpr std::string_view roomy = layout::bracket_blank;
    std::string drawn;
    std::size_t from = 0;
    // The search runs over the source text and goes on behind the brackets just replaced, so the
    // inserted blank is never searched again. A text without brackets skips the loop and is copied
    // whole by the append after it.
    for (std::size_t at = text.find(answer_brackets); at != std::string_view::npos;
         at = text.find(answer_brackets, from)) {
        drawn.append(text.substr(from, at - from)).append(roomy);
        from = at + answer_brackets.size();
    }
    drawn.append(text.substr(from));
    return drawn;
}

}  // namespace

std::size_t heading_character_limit() {
    // Rounded down for one line before multiplying, since the room left at the end of a line
    // cannot hold part of a character. The width is about 510.2 points: at a size of 12, say, that
    // is 42 characters a line and 126 in three lines, not the 127 that the joined width would
    // give.
    const auto per_line =
        static_cast<std::size_t>(std::floor(heading_width / layout::smallest_font_size));
    return most_heading_lines * per_line;
}

bool fits_as_heading(std::string_view text) {
    // Compared as a double, so a text half an em over the limit is refused instead of being
    // rounded down to it.
    return layout::full_width_ems(text) <= static_cast<double>(heading_character_limit());
}

std::string question_number(std::size_t index) { return std::to_string(index + 1) + ". "; }

std::vector<std::string> timed_info_cells(const std::string& student_name,
                                          const std::string& student_class, int minutes) {
    return {labelled("姓名: ", student_name, short_blank),
            labelled("班级: ", student_class, short_blank),
            labelled("日期: ", "", short_blank),
            "限时：" + std::to_string(minutes) + " 分钟",
            "用时：____",
            labelled("得分: ", "", short_blank)};
}

std::string worksheet_text(const Question& question) {
    std::string text;
    for (const QuestionPiece& piece : question.pieces()) {
        switch (piece.type) {
            case QuestionPiece::Type::text:
                // Only plain text has its brackets widened. Boxes and lines carry the expected
                // answer in piece.text, which goes to blank_mark as the measure of the blank.
                text += with_room_in_brackets(piece.text);
                break;
            case QuestionPiece::Type::box:
                text += layout::blank_mark(layout::BlankKind::box, piece.text);
                break;
            case QuestionPiece::Type::line:
                text += layout::blank_mark(layout::BlankKind::line, piece.text);
                break;
        }
    }
    return text;
}

std::string answer_text(const Question& question) { return question.answer_text(); }

SheetLayout worksheet_layout(const std::vector<Question>& questions,
                             const std::string& student_name, const std::string& student_class,
                             int columns) {
    check_columns(columns);
    SheetLayout sheet = common_layout(worksheet_title, columns, questions.size());
    sheet.info_cells = {labelled("姓名: ", student_name), labelled("班级: ", student_class),
                        labelled("日期: ", ""), labelled("得分: ", "")};
    // Captures the list by reference and copies no question, so the function stays valid only as
    // long as the caller's vector.
    sheet.grid.text = [&questions](std::size_t index) { return worksheet_text(questions[index]); };
    sheet.grid_style = question_grid;
    return sheet;
}

SheetLayout answer_card_layout(const std::vector<Question>& questions, int columns,
                               const std::string& student_name) {
    check_columns(columns);
    SheetLayout sheet = common_layout(answer_card_title, columns, questions.size());
    // The third cell is kept as an empty string when there is no name, so the row has three cells
    // either way.
    sheet.info_cells = {labelled("日期: ", ""), labelled("得分: ", ""),
                        student_name.empty() ? std::string() : "姓名: " + student_name};
    sheet.grid.text = [&questions](std::size_t index) {
        return std::to_string(index + 1) + ". " + answer_text(questions[index]);
    };
    sheet.grid_style = answer_grid;
    return sheet;
}

}  // namespace mathpractice
