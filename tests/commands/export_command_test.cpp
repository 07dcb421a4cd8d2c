/*
 * Follows an export from the proposed file name to the bytes on disk. The naming tests compare
 * time stamps and dialog requests for a fixed morning; the fixture's tests then drive the export
 * with a recording dialog and a temporary folder. Each outcome is judged by the message returned,
 * the requests the dialog recorded and the files left in the folder. Written files are compared
 * with what the same PDFGenerator returns for the same questions, so that generator must give
 * equal bytes for equal input.
 */
#include "commands/export_command.hpp"

#include "support/fixed_clock.hpp"
#include "support/recording_save_dialog.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <new>
#include <sstream>

namespace mathpractice {
namespace {

using testing::entries;
using testing::FixedClock;
using testing::new_year_morning;
using testing::read_text;
using testing::RecordingSaveDialog;
using testing::TempFolder;
using testing::write_text;
namespace fs = std::filesystem;

TEST(ExportNaming, StampsTheLocalTimeIntoTheDefaultNames) {
    const std::tm time = new_year_morning();
    // Single digits are padded with a zero: 9:30:05 on 1 January gives "0101" and "093005", so the
    // names keep one length.
    EXPECT_EQ(time_stamp(time), "20250101_093005");
    EXPECT_EQ(default_file_name(DocumentKind::worksheet, time), "数学练习题_20250101_093005.pdf");
    EXPECT_EQ(default_file_name(DocumentKind::answer_sheet, time),
              "数学答案卡_20250101_093005.pdf");

    std::tm late = time;
    // tm_year counts from 1900 and tm_mon from 0, so 99 and 11 stand for December 1999.
    late.tm_year = 1999 - 1900;
    late.tm_mon = 11;
    late.tm_mday = 31;
    late.tm_hour = 23;
    late.tm_min = 59;
    late.tm_sec = 59;
    EXPECT_EQ(time_stamp(late), "19991231_235959");
}

TEST(ExportNaming, AsksTheDialogWithTitleNameSuffixAndFilters) {
    // The vectors are compared element by element, so the order of the filters counts as well as
    // their texts.
    const std::vector<FileFilter> filters{{"PDF文件", "*.pdf"}, {"所有文件", "*.*"}};
    const SaveRequest worksheet = save_request(DocumentKind::worksheet, new_year_morning());
    EXPECT_EQ(worksheet.title, "保存练习题PDF");
    EXPECT_EQ(worksheet.initial_name, "数学练习题_20250101_093005.pdf");
    EXPECT_EQ(worksheet.default_suffix, ".pdf");
    EXPECT_EQ(worksheet.filters, filters);
    const SaveRequest answers = save_request(DocumentKind::answer_sheet, new_year_morning());
    EXPECT_EQ(answers.title, "保存答案卡PDF");
    EXPECT_EQ(answers.initial_name, "数学答案卡_20250101_093005.pdf");
    EXPECT_EQ(answers.filters, filters);
}

// One generator and its console serve all the tests of the suite, while the clock, the folder and
// the questions are made anew for each test, so no test sees the files of another.
class RunExport : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        console_ = std::make_unique<std::ostringstream>();
        pdf_ = std::make_unique<PDFGenerator>(*console_);
    }
    static void TearDownTestSuite() {
        // The generator was given the stream by reference, so it goes first and the stream after
        // it, the reverse of the set-up.
        pdf_.reset();
        console_.reset();
    }

    // The name and the class carry blanks, a tab and an ideographic space at their ends, so every
    // test that goes through here also passes untrimmed entries. The dialog is taken by reference,
    // so that the caller can read its requests afterwards.
    std::optional<Message> run(DocumentKind kind, RecordingSaveDialog& dialog, int columns = 4) {
        return run_export(kind, questions_, "  张三\u3000", "\t一班 ", *pdf_, clock_, dialog,
                          columns);
    }
    std::string utf8(const fs::path& path) { return path_to_utf8(path); }

    static std::unique_ptr<std::ostringstream> console_;
    static std::unique_ptr<PDFGenerator> pdf_;
    const std::vector<Question> questions_{Question(MathQuestion(12, 7, "+")),
                                           Question(MathQuestion(84, 7, "\u00F7"))};
    FixedClock clock_;
    TempFolder folder_;
};
// Static members that are not inline need a definition outside the class; both stay null until
// SetUpTestSuite runs.
std::unique_ptr<std::ostringstream> RunExport::console_;
std::unique_ptr<PDFGenerator> RunExport::pdf_;

TEST_F(RunExport, EmptyListWarnsBeforeAskingForAPath) {
    // The dialog has a path ready, so an export that asked too early would show up as a recorded
    // request or as a file.
    RecordingSaveDialog dialog(utf8(folder_ / "a.pdf"));
    for (const DocumentKind kind : {DocumentKind::worksheet, DocumentKind::answer_sheet}) {
        EXPECT_EQ(run_export(kind, {}, "", "", *pdf_, clock_, dialog),
                  (Message{MessageKind::warning, "提示", "请先生成题目！"}));
    }
    EXPECT_TRUE(dialog.requests.empty());
    EXPECT_TRUE(entries(folder_.path()).empty());
}

TEST_F(RunExport, CancelledDialogWritesAndSaysNothing) {
    RecordingSaveDialog dialog("");
    EXPECT_EQ(run(DocumentKind::worksheet, dialog), std::nullopt);
    EXPECT_EQ(run(DocumentKind::answer_sheet, dialog), std::nullopt);
    // One request for each document shows that both runs did reach the dialog, so the missing
    // message comes from the cancelling and not from an earlier stop.
    EXPECT_EQ(dialog.requests.size(), 2u);
    EXPECT_TRUE(entries(folder_.path()).empty());
}

TEST_F(RunExport, WorksheetGetsTrimmedEntriesAndReplacesAnOldFile) {
    const std::string path = utf8(folder_ / "练习.pdf");
    // The old file is 50000 bytes of one letter; any of them left behind would break the
    // comparison with the generated document below.
    write_text(folder_ / "练习.pdf", std::string(50000, 'o'));
    RecordingSaveDialog dialog(path);
    EXPECT_EQ(run(DocumentKind::worksheet, dialog),
              (Message{MessageKind::information, "成功", "练习题PDF已保存到：\n" + path}));
    ASSERT_EQ(dialog.requests.size(), 1u);
    EXPECT_EQ(dialog.requests[0].title, "保存练习题PDF");
    EXPECT_EQ(dialog.requests[0].initial_name, "数学练习题_20250101_093005.pdf");
    EXPECT_EQ(read_text(folder_ / "练习.pdf"),
              pdf_->generate_worksheet(questions_, "张三", "一班"));
}

TEST_F(RunExport, AnswerCardIsWrittenWithItsOwnTexts) {
    const std::string path = utf8(folder_ / "answers.pdf");
    RecordingSaveDialog dialog(path);
    EXPECT_EQ(run(DocumentKind::answer_sheet, dialog),
              (Message{MessageKind::information, "成功", "答案卡PDF已保存到：\n" + path}));
    EXPECT_EQ(dialog.requests.at(0).title, "保存答案卡PDF");
    // The answer sheet is generated from the questions alone, so the name and class that run()
    // passes must leave no trace in the file.
    EXPECT_EQ(read_text(folder_ / "answers.pdf"), pdf_->generate_answer_sheet(questions_));
}

// Exhausted memory is described in the program's language, not as "std::bad_alloc".
TEST_F(RunExport, OutOfMemoryIsDescribedInChinese) {
    RecordingSaveDialog dialog(utf8(folder_ / "a.pdf"));
    // The callback throws as soon as it is called, and the export must turn that into a message
    // instead of letting the exception reach its caller.
    const std::optional<Message> message = export_document(
        DocumentKind::answer_sheet, true, [](StreamedExport&) { throw std::bad_alloc(); }, *pdf_, 4,
        clock_, dialog);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->kind, MessageKind::error);
    // Only the beginning is fixed, so the message may go on with further advice.
    EXPECT_TRUE(message->text.starts_with("下载答案卡失败：内存不足")) << message->text;
    EXPECT_TRUE(entries(folder_.path()).empty());
}

// A document of several pages reports each page, the last with every question; a progress that
// stops it, on the first page or on the last (which comes when the document is completed),
// leaves the old file as it was and no temporary file beside it.
TEST_F(RunExport, ProgressHearsEveryPageAndStopsWithoutWriting) {
    std::vector<Question> many;
    // 500 questions, from 0 + 7 to 499 + 7, must fill at least three pages: the check of
    // heard.size() below needs a first, a middle and a last report.
    for (int i = 0; i < 500; ++i) many.push_back(Question(MathQuestion(i, 7, "+")));
    const std::string path = utf8(folder_ / "练习.pdf");

    std::vector<std::size_t> heard;
    RecordingSaveDialog dialog(path);
    const auto completed = run_export(DocumentKind::worksheet, many, "", "", *pdf_, clock_, dialog,
                                      4, [&heard](std::size_t done) {
                                          heard.push_back(done);
                                          // Returning true lets the export go on; the stopped runs
                                          // below return false.
                                          return true;
                                      });
    EXPECT_EQ(completed->kind, MessageKind::information);
    ASSERT_GT(heard.size(), 2u);
    // The reports are running totals, so they may not fall. The first must be below 500 and the
    // last exactly 500, or the limits used for stopping below would not mean an early and a late
    // stop.
    EXPECT_TRUE(std::is_sorted(heard.begin(), heard.end()));
    EXPECT_LT(heard.front(), many.size());
    EXPECT_EQ(heard.back(), many.size());
    EXPECT_EQ(read_text(folder_ / "练习.pdf"), pdf_->generate_worksheet(many));

    // The first limit refuses the worksheet's first report; with 500 every report below 500 passes
    // and only the last is refused. The limits come from the worksheet, so the answer card stops
    // at its first report that reaches them.
    for (const std::size_t stop_at : {heard.front(), many.size()}) {
        write_text(folder_ / "练习.pdf", "old");
        for (const DocumentKind kind : {DocumentKind::worksheet, DocumentKind::answer_sheet}) {
            const auto stopped = run_export(kind, many, "", "", *pdf_, clock_, dialog, 4,
                                            [stop_at](std::size_t done) { return done < stop_at; });
            EXPECT_EQ(stopped,
                      (Message{MessageKind::information, "提示", "已取消保存，没有写入文件。"}));
            EXPECT_EQ(entries(folder_.path()), std::set<std::string>{"练习.pdf"});
            EXPECT_EQ(read_text(folder_ / "练习.pdf"), "old");
        }
    }
}

}  // namespace
}  // namespace mathpractice
