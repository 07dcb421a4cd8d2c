#pragma once
// Shared pieces of the fault tests on export: one document builder, a small question list, one
// export through a recording save dialog, and checks of the files left behind.

#include "commands/export_command.hpp"
#include "documents/pdf_generator.hpp"
#include "support/fixed_clock.hpp"
#include "support/recording_save_dialog.hpp"
#include "support/temp_folder.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mathpractice::testing {

namespace fs = std::filesystem;

// One document builder for the whole test program: its font search runs once.
const PDFGenerator& shared_pdf_generator();

// Nine questions, so that the grid has a padded last row.
const std::vector<Question>& sample_questions();

// Runs one export command to `path` with the sample questions, in `columns` columns.
std::optional<Message> export_to(const fs::path& path, DocumentKind kind,
                                 std::function<void()> before_answer = {}, int columns = 4);

// "kind|title|text" of a message, or "no message"; one line for comparisons in child processes.
std::string describe(const std::optional<Message>& message);

// The names in a folder, sorted, as UTF-8; "<missing>" when the folder does not exist.
std::vector<std::string> folder_entries(const fs::path& folder);

std::string read_bytes(const fs::path& path);
void write_bytes(const fs::path& path, const std::string& bytes);

// A whole PDF file: its header at the start, its end marker at the end, and `qpdf --check`
// content with it where qpdf is installed. Empty when whole, else what is wrong.
std::string pdf_fault(const fs::path& path);

}  // namespace mathpractice::testing
