#pragma once
// The logic of the two download buttons: default name, save dialog, document, safe write.

#include "commands/message.hpp"
#include "documents/pdf_generator.hpp"

#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace mathpractice {

enum class DocumentKind { worksheet, answer_sheet };

struct FileFilter {
    std::string label;
    std::string pattern;

    bool operator==(const FileFilter&) const = default;
};

// What the save dialog is asked: title, initial file name, default suffix, filters.
struct SaveRequest {
    std::string title;
    std::string initial_name;
    std::string default_suffix;
    std::vector<FileFilter> filters;
};

// The save dialog behind an interface, so tests and the CLI can answer it.
class SaveDialog {
  public:
    virtual ~SaveDialog() = default;
    // The chosen path as UTF-8, or an empty text when the user cancels.
    virtual std::string ask_save_path(const SaveRequest& request) = 0;
};

// The local clock behind an interface, so tests can fix the time.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual std::tm local_now() const = 0;
};
const Clock& system_clock();

// Raised when the document cannot be written; the text says what failed and where.
class ExportError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// "%Y%m%d_%H%M%S", e.g. "20250101_093005".
std::string time_stamp(const std::tm& local_time);
// "数学练习题_{stamp}.pdf" or "数学答案卡_{stamp}.pdf".
std::string default_file_name(DocumentKind kind, const std::tm& local_time);
// The dialog request of one kind, with its default name.
SaveRequest save_request(DocumentKind kind, const std::tm& local_time);

// Writes all bytes to a temporary file in the target's folder, flushes it and moves it over the
// target, so a failure leaves no partial file and an existing file keeps its old content.
// A symbolic link at the target is written through. Throws ExportError.
void write_file_atomically(const std::filesystem::path& target, std::string_view bytes);

// UTF-8 text to a path, on every platform.
std::filesystem::path path_from_utf8(std::string_view utf8);
// A path as UTF-8 text, on every platform.
std::string path_to_utf8(const std::filesystem::path& path);

// The steps every export shares: the empty-list warning, the dialog with the default name of the
// moment, the document made by `make_document` once a path is chosen, the safe write and the
// message. Returns the message to show, or nothing when the user cancelled. Never throws.
std::optional<Message> export_document(DocumentKind kind, bool has_questions,
                                       const std::function<PdfBytes()>& make_document,
                                       const Clock& clock, SaveDialog& dialog);

// The whole command of one button. Returns the message to show, or nothing when the user
// cancelled the dialog. Never throws.
std::optional<Message> run_export(DocumentKind kind, const std::vector<QuestionDict>& questions,
                                  std::string_view name_entry, std::string_view class_entry,
                                  const PDFGenerator& pdf_generator, const Clock& clock,
                                  SaveDialog& dialog);
// The same with another number of grid columns for the document (the buttons use 4).
std::optional<Message> run_export(DocumentKind kind, const std::vector<QuestionDict>& questions,
                                  std::string_view name_entry, std::string_view class_entry,
                                  const PDFGenerator& pdf_generator, const Clock& clock,
                                  SaveDialog& dialog, int columns);

}  // namespace mathpractice
