#pragma once
// A coded sheet made again from what the user typed: its 编号, found in the gradebook, or the
// whole text of its QR code, which carries the settings for a machine whose gradebook does not
// know the code. The window's 按编号重印 and the command line's --from-code share it.

#include "commands/recorded_sheet.hpp"
#include "commands/review_sheet.hpp"
#include "gradebook/gradebook.hpp"

#include <cstddef>
#include <string>
#include <string_view>

namespace mathpractice {

struct ReprintedSheet {
    std::string code;
    RedrawnSheet redrawn;       // with the code and the QR code on its pages
    bool name_on_card = false;  // the answer card names the pupil, as a class set's does
    bool of_grid = false;       // drawn from the usual settings rather than a sheet file
    std::size_t count = 0;      // its questions
};

// The sheet of `typed`, a code or a QR text. The gradebook's record (when there is a gradebook)
// comes first (with its
// pupil's name, and its questions compared with those drawn again); a QR text of a code the
// gradebook lacks is drawn from the text, named `name` (a QR code carries no name). Throws
// GradebookError with the message for the user: a code that fails its check, a damaged text,
// a code neither the gradebook nor the text can make again, or questions that came out
// different.
ReprintedSheet reprint_sheet(std::string_view typed, Gradebook* gradebook, const std::string& name);

// "编号“{typed}”有误：请检查是否抄错了字符（编号共 9 位）".
std::string sheet_code_refusal(std::string_view typed);

}  // namespace mathpractice
