#pragma once
// What the worksheet and the answer card hold and how they look: titles, information cells,
// grid texts, sizes and paddings. The layout turns these into pages.

#include "documents/document_layout.hpp"
#include "questions/question.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mathpractice {

inline constexpr double points_per_inch = 72.0;
inline constexpr double points_per_mm = points_per_inch / 25.4;

inline constexpr std::string_view worksheet_title = "数学练习题";
inline constexpr std::string_view answer_card_title = "数学答案卡";
inline constexpr std::string_view document_creator = "数学练习题生成工具";
// Where a pupil writes by hand: ten low lines.
inline constexpr std::string_view fill_in_blank = "__________";

// A title or section heading stands on at most this many lines of the smallest size, across the
// width between the margins of A4 (210 mm less twice 15 mm).
inline constexpr std::size_t most_heading_lines = 3;
inline constexpr double heading_width = (210 - 2 * 15) * points_per_mm;

// How many full-width characters (汉字) those lines hold: lines times the characters of one em
// at smallest_font_size that fit the width.
std::size_t heading_character_limit();

// Whether `text` is short enough for a title or heading: at most heading_character_limit()
// ems as full_width_ems counts them, so that its lines stay within most_heading_lines.
bool fits_as_heading(std::string_view text);

// The number before a question or its answer: "{index + 1}. ".
std::string question_number(std::size_t index);

// The information cells of a worksheet with a time limit: 姓名, 班级, 日期, "限时：{minutes} 分钟",
// "用时：____" and 得分, their blanks shortened so that six cells share the row at one size.
std::vector<std::string> timed_info_cells(const std::string& student_name,
                                          const std::string& student_class, int minutes);

// The sheets below read their grid texts from `questions` when laid out, so the list must
// outlive them.

// The grid text of a question on the worksheet: its text, or for the kinds with blanks the
// text with each blank marked for the layout (a box sized by the missing number, lines sized
// by the quotient and the remainder).
std::string worksheet_text(const Question& question);

// The answer of a question as the card shows it, without its number.
std::string answer_text(const Question& question);

// The worksheet of `questions` (their `text`) in `columns` columns; the name and class cells
// show the fill-in blank when empty. Throws DocumentError when columns < 1.
layout::SheetLayout worksheet_layout(const std::vector<Question>& questions,
                                     const std::string& student_name,
                                     const std::string& student_class, int columns);

// The answer card: "{n}. {answer}" in the places of the worksheet's questions. Its third
// information cell is empty, or "姓名: {name}" for a pupil of a class set. Throws
// DocumentError when columns < 1.
layout::SheetLayout answer_card_layout(const std::vector<Question>& questions, int columns,
                                       const std::string& student_name = "");

}  // namespace mathpractice
