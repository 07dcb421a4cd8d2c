#pragma once
// The logic of the two download buttons: default name, save dialog, document, safe write.

#include "commands/atomic_file.hpp"
#include "commands/clock.hpp"
#include "commands/export_naming.hpp"
#include "commands/message.hpp"
#include "commands/save_dialog.hpp"
#include "documents/pdf_generator.hpp"
#include "documents/utf8_path.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mathpractice {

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
