#pragma once
// The logic of the two download buttons: default name, save dialog, document, safe write.

#include "commands/atomic_file.hpp"
#include "commands/clock.hpp"
#include "commands/export_naming.hpp"
#include "commands/message.hpp"
#include "commands/save_dialog.hpp"
#include "commands/streamed_export.hpp"
#include "documents/pdf_generator.hpp"
#include "documents/utf8_path.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mathpractice {

// The steps every export shares: the empty-list warning, the dialog with the default name of the
// moment, then, once a path is chosen, the document of `columns` grid columns written by
// `add_sheet` page by page into the safe temporary file that takes the path's place when
// complete (see StreamedExport), and the message. `progress` hears of every page and may stop
// the export, which then writes nothing and says "已取消保存，没有写入文件。". Returns the
// message to show, or nothing when the user cancelled the dialog. Never throws.
std::optional<Message> export_document(DocumentKind kind, bool has_questions,
                                       const std::function<void(StreamedExport&)>& add_sheet,
                                       const PDFGenerator& pdf_generator, int columns,
                                       const Clock& clock, SaveDialog& dialog,
                                       const ExportProgress& progress = nullptr);

// The whole command of one button. Returns the message to show, or nothing when the user
// cancelled the dialog. Never throws.
std::optional<Message> run_export(DocumentKind kind, const std::vector<Question>& questions,
                                  std::string_view name_entry, std::string_view class_entry,
                                  const PDFGenerator& pdf_generator, const Clock& clock,
                                  SaveDialog& dialog);
// The same with another number of grid columns for the document (the buttons use 4), and a
// progress as for export_document.
std::optional<Message> run_export(DocumentKind kind, const std::vector<Question>& questions,
                                  std::string_view name_entry, std::string_view class_entry,
                                  const PDFGenerator& pdf_generator, const Clock& clock,
                                  SaveDialog& dialog, int columns,
                                  const ExportProgress& progress = nullptr);

}  // namespace mathpractice
