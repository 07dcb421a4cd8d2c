#pragma once
// Written column arithmetic (竖式) as drawn grid cells: a line of text at the top of each cell
// (the question on the worksheet, "{n}. {answer}" on the answer card), and below it the form
// with its digits in fixed columns, its rules and, for division, the long-division bracket.
//
// Both documents size each cell from the finished working, so a question and its answer stand
// in the same place and the worksheet leaves the pupil exactly the room the working needs. A
// question without a column form (a negative number, say) shows its line of text only.

#include "documents/document_layout.hpp"
#include "questions/question.hpp"

#include <string>
#include <vector>

namespace mathpractice {

enum class VerticalView {
    question,  // the numbers to work with and empty room
    answer,    // the result in place, partial products, every step and the remainder
};

// How much room each form gets.
enum class VerticalSpacing {
    own,  // exactly the room of its own working
    // Every form of the list the room of the largest, a long division one step more (for a
    // 试商 to be crossed out), so the rows stand evenly and the room hints at no answer.
    even,
};

// The smallest size the digits are ever set in, when a form is made smaller to fit a row or a
// page.
inline constexpr double min_vertical_digit_size = 10.0;

// Grid columns when the sheet does not choose: 4 for "+" and "-", 3 for "×", 2 for "÷"; a list
// of several operations takes the fewest of theirs.
int default_vertical_columns(const std::vector<Question>& questions);

// The cells of `questions` in `columns` places per row; with `numbered` the worksheet's line
// starts with the number its answer has on the card ("1. "). The list must outlive the cells. A
// form that does not fit a row or a page even at min_vertical_digit_size makes the layout throw
// DocumentError. With `minus_signs` the lines and the forms draw minus as the classroom pages
// do (minus_sign.hpp).
layout::DrawnCells vertical_cells(const std::vector<Question>& questions, int columns,
                                  VerticalView view, bool numbered = false,
                                  VerticalSpacing spacing = VerticalSpacing::own,
                                  bool minus_signs = false);

}  // namespace mathpractice
