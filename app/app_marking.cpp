// The 批改 menu: marking a class set or a sheet in a grid, review sheets, and removing records, on
// the gradebook the command line uses.

#include "app/forget_dialog.hpp"
#include "app/marks_dialog.hpp"
#include "app/math_practice_app.hpp"
#include "app/report_dialog.hpp"
#include "app/review_dialog.hpp"

#include "app/scan_review_dialog.hpp"
#include "commands/file_paths.hpp"
#include "commands/scan_review.hpp"

#include <QMainWindow>

#include <ctime>
#include <exception>
#include <memory>

namespace mathpractice {

namespace {

// A time of 5 March 2024, 14:07:09 gives "2024-03-05 14:07:09": 19 characters and the terminator,
// well within the 32.
std::string time_text(const std::tm& now) {
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &now);
    return text;
}

}  // namespace

// exec() returns only once the dialog is closed, so the dialog can live on the stack and work with
// this object's members by reference.
void MathPracticeApp::mark_sheets() {
    MarksDialog dialog(gradebook_file_, dialogs_, clock_, &root);
    dialog.exec();
}

// The constructor fills pdf_generator before it creates any widget, so a menu command can
// dereference it.
void MathPracticeApp::make_reviews() {
    ReviewDialog dialog(gradebook_file_, dialogs_, clock_, *pdf_generator, &root);
    dialog.exec();
}

void MathPracticeApp::mark_scans() {
    if (!scan_marking_built()) {
        dialogs_.show_message({MessageKind::warning, "提示", no_scan_marking_text});
        return;
    }
    dialogs_.use_folder(DialogPlace::scans);
    const std::vector<std::string> files =
        dialogs_.ask_open_paths("选择扫描件（PDF，或每页一张 JPEG、PNG 图片，可以选多个）",
                                {{"扫描件", "*.pdf *.jpg *.jpeg *.png"}, {"所有文件", "*"}});
    if (files.empty()) return;
    std::unique_ptr<ScanReview> review;
    // Covers the call that makes the answer reader as well as the review itself; a failure of
    // either is shown before any file is opened. The one time text serves every chosen file.
    try {
        review = std::make_unique<ScanReview>(gradebook_file_, *pdf_generator, answer_reader_(),
                                              time_text(clock_.local_now()));
    } catch (const std::exception& error) {
        dialogs_.show_message({MessageKind::error, "错误", error.what()});
        return;
    }
    bool cancelled = false;
    for (const std::string& file : files) {
        const std::filesystem::path path = path_from_utf8(file);
        const std::size_t pages = review->open_file(path);
        if (pages == 0) continue;
        const std::unique_ptr<Progress> progress =
            dialogs_.show_progress("正在批改“" + path_to_utf8(path.filename()) + "”…", pages);
        // The page is marked before the step is reported, so three pages report 1, 2, 3, and a
        // cancel takes effect after the current page.
        for (std::size_t done = 0; review->mark_next_page();) {
            if (!progress->step(++done)) {
                cancelled = true;
                break;
            }
        }
        // The inner break leaves only this file's pages; this one also skips the files still to
        // come.
        if (cancelled) break;
    }
    // A cancel does not return early: pages the review already holds still go to the dialog.
    if (review->pages().empty()) return;
    ScanReviewDialog dialog(*review, dialogs_, &root);
    dialog.exec();
}

void MathPracticeApp::show_class_report() {
    ReportDialog dialog(gradebook_file_, dialogs_, *pdf_generator, &root);
    dialog.exec();
}

// Works on the same gradebook path as the marking commands above.
void MathPracticeApp::forget_records() {
    ForgetDialog dialog(gradebook_file_, dialogs_, &root);
    dialog.exec();
}

}  // namespace mathpractice
