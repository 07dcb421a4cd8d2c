/*
 * Writes one document into a temporary file while its sheets are added, then puts it in its final
 * place. Both constructors hand open() a way of making the file, and open() builds the writer
 * whose bytes go to it. add() feeds the writer; finish() completes it, commits the file and words
 * the message. Exceptions caught on the way go to fail(), which records the reason and drops
 * writer and file, so later add() calls do nothing and finish() reports the reason.
 */
#include "commands/streamed_export.hpp"

#include "commands/failure_text.hpp"
#include "commands/quoted_path.hpp"
#include "documents/sheet_writer.hpp"
#include "documents/utf8_path.hpp"

#include <utility>

namespace mathpractice {
namespace {

// Thrown through the document by a progress that stops the export.
struct Stopped {};

}  // namespace

StreamedExport::StreamedExport(DocumentKind kind, std::string path, ExistingFile existing,
                               const PDFGenerator& pdf_generator, int columns,
                               const std::filesystem::path& folder_to_make, ExportProgress progress,
                               FontUse font_use)
    : kind_(kind), path_(std::move(path)), existing_(existing) {
    // Making the folders inside the callable lets open() catch their failure as well. Capturing
    // folder_to_make by reference is enough because open() calls this before it returns.
    open(
        [this, &folder_to_make] {
            if (!folder_to_make.empty()) make_folders(folder_to_make);
            return std::make_unique<AtomicFile>(path_from_utf8(path_), existing_);
        },
        pdf_generator, columns, std::move(progress), font_use);
}

StreamedExport::StreamedExport(DocumentKind kind, const std::function<ClaimedName()>& claim,
                               const PDFGenerator& pdf_generator, int columns,
                               ExportProgress progress, FontUse font_use)
    : kind_(kind), existing_(ExistingFile::keep) {
    open([&claim] { return std::make_unique<AtomicFile>(claim()); }, pdf_generator, columns,
         std::move(progress), font_use);
}

void StreamedExport::open(const std::function<std::unique_ptr<AtomicFile>()>& make_file,
                          const PDFGenerator& pdf_generator, int columns, ExportProgress progress,
                          FontUse font_use) {
    try {
        // The writer's sink below holds a reference to the object file_ owns, so the file must be
        // made first and must outlive the writer.
        file_ = make_file();
        AtomicFile& file = *file_;
        std::function<void(std::size_t)> pages;
        if (progress) {
            // Turns a false answer into an exception, since the callback itself returns nothing;
            // without a progress, `pages` stays empty.
            pages = [progress = std::move(progress)](std::size_t done) {
                if (!progress(done)) throw Stopped{};
            };
        }
        writer_ = pdf_generator.sheet_writer(
            kind_ == DocumentKind::worksheet ? SheetKind::worksheet : SheetKind::answer_card,
            columns, [&file](std::string_view bytes) { file.write(bytes); }, std::move(pages),
            font_use);
    } catch (...) {
        fail();
    }
}

// Members are destroyed in reverse order of declaration, so writer_ goes before the file_ its sink
// refers to.
StreamedExport::~StreamedExport() = default;

void StreamedExport::fail() {
    try {
        // Rethrows the exception being handled so that its type can be told apart; with none in
        // flight this would end the program.
        throw;
    } catch (const Stopped&) {
        cancelled_ = true;
        // Must be set even for a stop, because add() and finish() test whether failure_ has a
        // value, not what it says.
        failure_ = "";
    } catch (...) {
        failure_ = current_failure_description();
    }
    writer_.reset();
    file_.reset();  // removes the temporary file
}

void StreamedExport::add(const Sheet& sheet, bool name_on_card) {
    add(sheet.questions,
        kind_ == DocumentKind::answer_sheet && !name_on_card ? std::string() : sheet.student_name,
        sheet.student_class);
}

void StreamedExport::add(const std::vector<Question>& questions, const std::string& student_name,
                         const std::string& student_class) {
    // After a failure writer_ is null, so this check also guards the call below.
    if (failure_) return;
    try {
        writer_->add(questions, student_name, student_class);
    } catch (...) {
        fail();
    }
}

void StreamedExport::add(const SectionedSheet& sheet, bool name_on_card) {
    if (failure_) return;
    try {
        // The classroom pages always name the pupil, on the card of a single pupil too.
        if (kind_ == DocumentKind::answer_sheet && !name_on_card && !sheet.page.classroom) {
            // The caller's sheet is const, so the name is cleared in a copy; the other branch
            // avoids that cost.
            SectionedSheet unnamed = sheet;
            unnamed.student_name.clear();
            writer_->add(unnamed);
        } else {
            writer_->add(sheet);
        }
    } catch (...) {
        fail();
    }
}

Message StreamedExport::finish(bool generated) {
    if (!generated) {
        // Dropped without a commit. This comes before the failure check, so an empty run gives the
        // warning even if opening had failed.
        writer_.reset();
        file_.reset();
        return Message{MessageKind::warning, "提示", "请先生成题目！"};
    }
    if (!failure_) {
        try {
            // The document is completed before the commit, and the writer is dropped while the
            // file its sink refers to still exists.
            writer_->finish();
            writer_.reset();
            placed_ = file_->commit();
            file_.reset();
            const std::string shown =
                shown_path(existing_ == ExistingFile::keep ? *placed_ : path_from_utf8(path_));
            return Message{MessageKind::information, "成功", saved_prefix(kind_) + shown};
        } catch (...) {
            fail();
        }
    }
    // Tested first, because a stop sets failure_ too and would otherwise be shown as an error.
    if (cancelled_) return Message{MessageKind::information, "提示", "已取消保存，没有写入文件。"};
    return Message{MessageKind::error, "错误", failure_prefix(kind_) + *failure_};
}

}  // namespace mathpractice
