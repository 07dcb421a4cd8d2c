#pragma once
// 按编号重印: the worksheet and the answer card of a coded sheet, made again from its 编号 or
// the text of its QR code (commands/sheet_reprint), into a folder under the usual names.

#include "commands/message.hpp"
#include "documents/pdf_generator.hpp"

#include <ctime>
#include <filesystem>
#include <string_view>

namespace mathpractice {

// Draws the sheet of `typed` again and writes its two documents into `folder`, named as a
// download at `now` is (a free name, never replacing a file). The gradebook is the file
// `gradebook` when it exists (a missing one is not made); a QR text needs none. The one
// message of the run: what was made and where, or why nothing was.
Message reprint_into_folder(std::string_view typed, const std::filesystem::path& gradebook,
                            const std::filesystem::path& folder, const std::tm& now,
                            const PDFGenerator& pdf_generator);

// The user's gradebook file; empty when the user has no data folder.
std::filesystem::path user_gradebook_file();

}  // namespace mathpractice
