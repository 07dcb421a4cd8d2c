/*
 * Carries a save from the press of a button to the message shown. Both run_export overloads end in
 * export_document, which refuses an empty list, asks for a path, lets a callback fill the document
 * and returns what finish() reports. What the callback adds is the caller's choice, so the steps
 * around it stay the same for one sheet or several.
 */
#include "commands/export_command.hpp"

#include "commands/entry_text.hpp"
#include "commands/failure_text.hpp"

namespace mathpractice {
namespace {

constexpr int button_columns = 4;

}  // namespace

std::optional<Message> run_export(DocumentKind kind, const std::vector<Question>& questions,
                                  std::string_view name_entry, std::string_view class_entry,
                                  const PDFGenerator& pdf_generator, const Clock& clock,
                                  SaveDialog& dialog) {
    return run_export(kind, questions, name_entry, class_entry, pdf_generator, clock, dialog,
                      button_columns);
}

std::optional<Message> export_document(DocumentKind kind, bool has_questions,
                                       const std::function<void(StreamedExport&)>& add_sheet,
                                       const PDFGenerator& pdf_generator, int columns,
                                       const Clock& clock, SaveDialog& dialog,
                                       const ExportProgress& progress) {
    try {
        // Tested before the dialog opens, so nobody picks a path for a document without questions.
        if (!has_questions) {
            return Message{MessageKind::warning, "提示", "请先生成题目！"};
        }
        // The time of the press names the file, however long the dialog stays open.
        const SaveRequest request = save_request(kind, clock.local_now());
        const std::string file_path = dialog.ask_save_path(request);
        // An empty path is the cancelled dialog; leaving here means no document has been opened
        // yet.
        if (file_path.empty()) {
            return std::nullopt;
        }

        StreamedExport document(kind, file_path, ExistingFile::replace, pdf_generator, columns, {},
                                progress);
        add_sheet(document);
        return document.finish(true);
    } catch (...) {
        // Also catches what the dialog or the callback throws. The description must be taken
        // inside this handler, because it rethrows the current exception.
        return Message{MessageKind::error, "错误",
                       failure_prefix(kind) + current_failure_description()};
    }
}

std::optional<Message> run_export(DocumentKind kind, const std::vector<Question>& questions,
                                  std::string_view name_entry, std::string_view class_entry,
                                  const PDFGenerator& pdf_generator, const Clock& clock,
                                  SaveDialog& dialog, int columns, const ExportProgress& progress) {
    return export_document(
        kind, !questions.empty(),
        [&](StreamedExport& document) {
            // The name and class entries go on the worksheet alone; the answer sheet ignores them.
            if (kind == DocumentKind::worksheet) {
                document.add(questions, trim_entry(name_entry), trim_entry(class_entry));
            } else {
                document.add(questions, "", "");
            }
        },
        pdf_generator, columns, clock, dialog, progress);
}

}  // namespace mathpractice
