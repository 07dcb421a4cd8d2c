#pragma once
// One document of a run written while its sheets are drawn: the pages go straight into the
// safe temporary file beside the target, which takes the target's place when the run is done.

#include "commands/atomic_file.hpp"
#include "commands/export_naming.hpp"
#include "commands/free_names.hpp"
#include "commands/message.hpp"
#include "documents/pdf_generator.hpp"
#include "documents/sectioned_sheet.hpp"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace mathpractice {

// Told after each page written how many questions of the document are laid out so far (all of
// them at the last page); returning false stops the export.
using ExportProgress = std::function<bool(std::size_t questions_done)>;

class StreamedExport {
  public:
    // Makes `folder_to_make` unless it is empty, then opens the temporary file and the
    // document. Never throws: a failure is kept and reported by finish(); the sheets are then
    // not written. When `progress` stops the export, the temporary file goes at once and
    // nothing more is written. With FontUse::own the document may be written on a thread of
    // its own beside another export.
    StreamedExport(DocumentKind kind, std::string path, ExistingFile existing,
                   const PDFGenerator& pdf_generator, int columns,
                   const std::filesystem::path& folder_to_make = {},
                   ExportProgress progress = nullptr, FontUse font_use = FontUse::shared);
    // The same for a document under a name claimed beforehand (see SharedNameClaim): `claim`
    // gives the name when the file is opened, and its failure is the export's.
    StreamedExport(DocumentKind kind, const std::function<ClaimedName()>& claim,
                   const PDFGenerator& pdf_generator, int columns,
                   ExportProgress progress = nullptr, FontUse font_use = FontUse::shared);
    StreamedExport(const StreamedExport&) = delete;
    StreamedExport& operator=(const StreamedExport&) = delete;
    ~StreamedExport();

    // Lays out and writes one sheet; an answer card names the pupil when `name_on_card`.
    // Never throws.
    void add(const Sheet& sheet, bool name_on_card);
    // The same for questions of one sheet without copying them; an answer card shows the
    // pupil's name when it is not empty.
    void add(const std::vector<Question>& questions, const std::string& student_name,
             const std::string& student_class);
    // The same for a sheet of sections; the card of a sheet on the classroom pages names the
    // pupil whatever `name_on_card` says.
    void add(const SectionedSheet& sheet, bool name_on_card);

    // The export's message, as the export command gives it: with `generated` false (no
    // questions) the empty-list warning and nothing written; when the progress stopped the
    // export, "已取消保存，没有写入文件。" and nothing written; otherwise the document completed
    // and put in place, "…已保存到：\n{path}" (the path where the file now is), or the failure.
    // Never throws.
    Message finish(bool generated);

    // Whether the progress has stopped the export.
    bool cancelled() const { return cancelled_; }
    // Where finish() put the completed document; nothing before or after a failure.
    const std::optional<std::filesystem::path>& placed() const { return placed_; }

  private:
    void open(const std::function<std::unique_ptr<AtomicFile>()>& make_file,
              const PDFGenerator& pdf_generator, int columns, ExportProgress progress,
              FontUse font_use);
    // Inside a catch block: drops the document and its temporary file and keeps the reason.
    void fail();

    DocumentKind kind_;
    std::string path_;
    ExistingFile existing_;
    std::unique_ptr<AtomicFile> file_;
    std::unique_ptr<SheetWriter> writer_;
    std::optional<std::string> failure_;  // the description of the first failure
    bool cancelled_ = false;
    std::optional<std::filesystem::path> placed_;
};

}  // namespace mathpractice
