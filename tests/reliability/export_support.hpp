#pragma once
// Shared pieces of the fault tests on export: a scratch folder, a scripted save dialog, a fixed
// clock, a small question list and checks of the files left behind.

#include "commands/export_command.hpp"
#include "documents/pdf_generator.hpp"
#include "support/fixed_clock.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mathpractice::testing {

namespace fs = std::filesystem;

// A new folder under the system's temporary folder, readable by every user (tests that drop
// their privileges must still reach it); removed with everything in it at the end.
class ScratchFolder {
  public:
    ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();

    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Answers with a fixed path, after running an optional action (e.g. removing the folder).
class ScriptedDialog : public SaveDialog {
  public:
    explicit ScriptedDialog(std::string answer, std::function<void()> before_answer = {});
    std::string ask_save_path(const SaveRequest& request) override;
    int times_asked() const { return times_asked_; }

  private:
    std::string answer_;
    std::function<void()> before_answer_;
    int times_asked_ = 0;
};

// One document builder for the whole test program: its font search runs once.
const PDFGenerator& shared_pdf_generator();

// Nine questions, so that the grid has a padded last row.
const std::vector<QuestionDict>& sample_questions();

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
