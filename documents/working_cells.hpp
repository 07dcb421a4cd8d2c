#pragma once
// Cells of 脱式 (working out mixed operations step by step): the question on one line at the
// top of the cell, below it room for three lines of working. The worksheet rules the three
// lines for the pupil to write on; the answer card writes the steps there instead, one
// operation a line ("= 72 + 18", "= 90"). Every cell of a section has the same size, so the
// answers stand where the questions do.

#include "documents/document_layout.hpp"
#include "documents/vertical_cells.hpp"
#include "questions/question.hpp"

#include <vector>

namespace mathpractice {

// The height of a row of 脱式 cells, in points: the question's line and three lines of working.
inline constexpr double working_row_height = 96.0;

// The cells of `questions` in `columns` places per row; with `numbered` the question lines of
// the worksheet begin with "1." as the card's do. The list must outlive the cells. Throws
// DocumentError when columns < 1. With `minus_signs` the lines draw minus as the classroom pages
// do (minus_sign.hpp).
layout::DrawnCells working_cells(const std::vector<Question>& questions, int columns,
                                 VerticalView view, bool numbered, bool minus_signs = false);

}  // namespace mathpractice
