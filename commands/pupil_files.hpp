#pragma once
// A class set written as files of its own for every pupil: a worksheet and its answer card,
// the pair under one time stamp and the pupil's name, all in one folder.

#include "commands/message.hpp"
#include "commands/streamed_export.hpp"
#include "documents/pdf_generator.hpp"

#include <cstddef>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mathpractice {

class PupilFiles {
  public:
    // The files of the pupils `names` (as the sheets show them) in `folder`, named by
    // pupil_file_name with the time `now` and the pupil_file_parts of the names and their
    // `numbers` (学号; empty for a list without them), so that a folder sorts as the list; the
    // folder is made when missing. Default names never replace a file: when either name of a
    // pupil's pair is taken already, the pair takes the first suffix ("…_2.pdf", "…_3.pdf", …)
    // free for both.
    // `progress` hears of every page written (see StreamedExport) and may stop the run.
    PupilFiles(std::filesystem::path folder, const std::vector<std::string>& names,
               const std::vector<std::string>& numbers, const std::tm& now,
               const PDFGenerator& pdf_generator, int columns, ExportProgress progress = nullptr);

    // Writes the worksheet and the answer card of pupil `index`, each through a temporary file
    // that takes its name only when complete; `add_sheet` puts the pupil's sheet into each.
    // False once a document failed or the progress stopped it; then failure() tells why (a
    // stop is "已取消保存，没有写入文件。", of kind information), the pupil's worksheet goes
    // again when its card failed, and nothing more is written. A signal that ends the process
    // before the card is in place takes the pupil's worksheet too (see RemoveOnSignal).
    bool write(std::size_t index, const std::function<void(StreamedExport&)>& add_sheet);

    // The message of the first failure.
    const std::optional<Message>& failure() const { return failure_; }
    // How many files are complete and in place.
    std::size_t files_written() const { return files_written_; }
    // The run's last words about the files: "共 {n} 个文件（…）已保存到：\n{folder}" after a whole
    // run; after a cancel or a failure what was written, or that nothing was.
    std::string files_text(bool whole_run) const;

  private:
    std::filesystem::path folder_;
    std::vector<std::string> parts_;
    std::tm now_;
    const PDFGenerator& pdf_generator_;
    int columns_;
    ExportProgress progress_;
    std::size_t files_written_ = 0;
    std::optional<Message> failure_;
};

}  // namespace mathpractice
