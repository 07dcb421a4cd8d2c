#include "commands/pupil_files.hpp"

#include "commands/export_naming.hpp"
#include "commands/file_name_part.hpp"
#include "commands/free_names.hpp"
#include "commands/quoted_path.hpp"
#include "commands/signal_cleanup.hpp"
#include "documents/utf8_path.hpp"

#include <system_error>
#include <utility>

namespace mathpractice {

PupilFiles::PupilFiles(std::filesystem::path folder, const std::vector<std::string>& names,
                       const std::vector<std::string>& numbers, const std::tm& now,
                       const PDFGenerator& pdf_generator, int columns, ExportProgress progress)
    : folder_(std::move(folder)),
      parts_(pupil_file_parts(names, numbers)),
      now_(now),
      pdf_generator_(pdf_generator),
      columns_(columns),
      progress_(std::move(progress)) {}

bool PupilFiles::write(std::size_t index, const std::function<void(StreamedExport&)>& add_sheet) {
    if (failure_) return false;
    // The pair's names under one suffix, both free, claimed before either is written.
    std::vector<std::filesystem::path> wanted;
    for (const DocumentKind kind : {DocumentKind::worksheet, DocumentKind::answer_sheet}) {
        wanted.push_back(folder_ / path_from_utf8(pupil_file_name(kind, now_, parts_.at(index))));
    }
    SharedNameClaim names(folder_, std::move(wanted));
    // Until the card is in place a signal takes the worksheet too, so that a pupil keeps a
    // whole pair or nothing.
    std::optional<RemoveOnSignal> worksheet_guard;
    std::optional<std::filesystem::path> worksheet;
    for (const DocumentKind kind : {DocumentKind::worksheet, DocumentKind::answer_sheet}) {
        const std::size_t name = kind == DocumentKind::worksheet ? 0 : 1;
        StreamedExport document(
            kind, [&names, name] { return names.take(name); }, pdf_generator_, columns_, progress_);
        if (kind == DocumentKind::worksheet) {
            if (const auto path = names.path(0)) worksheet_guard.emplace(*path);
        }
        add_sheet(document);
        Message result = document.finish(true);
        if (document.cancelled() || result.kind != MessageKind::information) {
            failure_ = std::move(result);
            // A worksheet without its answer card is no use: the pupil keeps no file at all.
            if (worksheet) {
                std::error_code ignored;
                if (std::filesystem::remove(*worksheet, ignored)) --files_written_;
            }
            return false;
        }
        worksheet = document.placed();
        ++files_written_;
    }
    return true;
}

std::string PupilFiles::files_text(bool whole_run) const {
    const std::string folder = shown_path(folder_);
    if (whole_run) {
        return "共 " + std::to_string(files_written_) +
               " 个文件（每名学生一份练习题、一份答案卡）已保存到：\n" + folder;
    }
    if (files_written_ == 0) return "没有写入文件。";
    return "已写入的 " + std::to_string(files_written_) + " 个文件保存在：\n" + folder;
}

}  // namespace mathpractice
