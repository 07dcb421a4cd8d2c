#pragma once
// One document of a run written while its sheets are drawn: the pages go straight into the
// safe temporary file beside the target, which takes the target's place when the run is done.

#include "commands/atomic_file.hpp"
#include "commands/export_naming.hpp"
#include "commands/message.hpp"
#include "documents/pdf_generator.hpp"
#include "documents/sectioned_sheet.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace mathpractice {

class StreamedExport {
  public:
    // Makes `folder_to_make` unless it is empty, then opens the temporary file and the
    // document. Never throws: a failure is kept and reported by finish(); the sheets are then
    // not written.
    StreamedExport(DocumentKind kind, std::string path, ExistingFile existing,
                   const PDFGenerator& pdf_generator, int columns,
                   const std::filesystem::path& folder_to_make = {});
    StreamedExport(const StreamedExport&) = delete;
    StreamedExport& operator=(const StreamedExport&) = delete;
    ~StreamedExport();

    // Lays out and writes one sheet; an answer card names the pupil when `name_on_card`.
    // Never throws.
    void add(const Sheet& sheet, bool name_on_card);
    // The same for a sheet of sections.
    void add(const SectionedSheet& sheet, bool name_on_card);

    // The export's message, as the export command gives it: with `generated` false (no
    // questions) the empty-list warning and nothing written; otherwise the document completed
    // and put in place, "…已保存到：\n{path}" (the path where the file now is), or the failure.
    // Never throws.
    Message finish(bool generated);

  private:
    void fail();

    DocumentKind kind_;
    std::string path_;
    ExistingFile existing_;
    std::unique_ptr<AtomicFile> file_;
    std::unique_ptr<SheetWriter> writer_;
    std::optional<std::string> failure_;  // the description of the first failure
};

}  // namespace mathpractice
