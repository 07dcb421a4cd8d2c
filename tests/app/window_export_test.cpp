// The two download buttons in the window, with the save dialog answered by the script.

#include "app/resource_directory.hpp"
#include "app_fixture.hpp"
#include "documents/utf8_path.hpp"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace mathpractice::testing {
namespace {

namespace fs = std::filesystem;

class ExportTest : public AppTest {
  protected:
    // A window with five generated questions.
    MathPracticeApp& generated() {
        MathPracticeApp& window = app();
        window.question_count->setText("5");
        window.generate_btn->click();
        // EXPECT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(window.current_questions_data.size(), 5u);
        // Drops the success message of the setup and its cursor entry, so tests count only the
        // dialogs of their own actions.
        dialogs.messages.clear();
        dialogs.wait_cursor_at_dialog.clear();
        return window;
    }
};

std::string file_bytes(const fs::path& path) {
    // Binary mode keeps the bytes as written; a file that cannot be opened gives an empty string.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

struct Download {
    const char* what;
    // A pointer to member, so the table can exist before any window does;
    // `window.*download.button` picks the button of the window at hand.
    QPushButton* MathPracticeApp::*button;
    std::string title;
    std::string initial_name;
    std::string saved_text;
    std::string failure_prefix;
};

// The time in the initial names, 20250101_093005, follows from the fixture's fixed clock, so the
// names can be compared exactly.
const std::vector<Download> downloads = {
    {"worksheet", &MathPracticeApp::download_worksheet_btn, "保存练习题PDF",
     "数学练习题_20250101_093005.pdf", "练习题PDF已保存到：\n", "下载练习题失败："},
    {"answer card", &MathPracticeApp::download_answer_btn, "保存答案卡PDF",
     "数学答案卡_20250101_093005.pdf", "答案卡PDF已保存到：\n", "下载答案卡失败："},
};

TEST_F(ExportTest, AnsweredDialogWritesTheDocumentAndReportsWhere) {
    MathPracticeApp& window = generated();
    for (const Download& download : downloads) {
        SCOPED_TRACE(download.what);
        // The fixture's records add up over the loop, so each round starts by emptying those it
        // counts.
        dialogs.messages.clear();
        dialogs.save_requests.clear();
        dialogs.wait_cursor_at_dialog.clear();
        const std::string path =
            path_to_utf8(folder.path() / (std::string(download.what) + ".pdf"));
        dialogs.save_answers = {path};

        (window.*download.button)->click();

        ASSERT_EQ(dialogs.save_requests.size(), 1u);
        const SaveRequest& request = dialogs.save_requests[0];
        EXPECT_EQ(request.title, download.title);
        EXPECT_EQ(request.initial_name, download.initial_name);
        EXPECT_EQ(request.default_suffix, ".pdf");
        EXPECT_EQ(request.filters,
                  (std::vector<FileFilter>{{"PDF文件", "*.pdf"}, {"所有文件", "*.*"}}));

        ASSERT_EQ(dialogs.messages.size(), 1u);
        // The message must end with exactly the path string that the dialog answered.
        EXPECT_EQ(dialogs.messages[0],
                  (Message{MessageKind::information, "成功", download.saved_text + path}));
        // Two entries: the save dialog, then the message box that reports success.
        EXPECT_EQ(dialogs.wait_cursor_at_dialog, (std::vector<bool>{false, false}))
            << "dialogs wait with the normal cursor";
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);

        const std::string bytes = file_bytes(path_from_qstring(QString::fromStdString(path)));
        // The PDF header must stand at the very start, and the end marker must be present too, so
        // a document cut off halfway would fail.
        EXPECT_EQ(bytes.rfind("%PDF-", 0), 0u);
        EXPECT_NE(bytes.find("%%EOF"), std::string::npos);
    }
    EXPECT_EQ(window.current_questions_data.size(), 5u);
    EXPECT_TRUE(dialogs.progress_texts.empty()) << "a small sheet shows no progress";
}

// A long sheet shows its progress page by page up to every question; 取消 keeps the old file.
TEST_F(ExportTest, LongSheetShowsProgressAndItsCancelKeepsTheOldFile) {
    MathPracticeApp& window = app();
    // Large enough to bring up the progress display, which the five questions of the other tests
    // do not.
    window.question_count->setText("3000");
    window.generate_btn->click();
    ASSERT_EQ(window.current_questions_data.size(), 3000u);
    const fs::path target = folder.path() / "练习.pdf";
    const std::string path = path_to_utf8(target);

    for (const Download& download : downloads) {
        SCOPED_TRACE(download.what);
        // Written anew for each document, because the previous round ended with a successful save
        // over the same file.
        std::ofstream(target, std::ios::binary) << "old";
        dialogs.messages.clear();
        dialogs.progress_steps.clear();
        // The first reported step of 1 or more is refused, so the export is stopped long before
        // question 3000.
        dialogs.cancel_at_step = 1;
        dialogs.save_answers = {path};
        (window.*download.button)->click();
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0],
                  (Message{MessageKind::information, "提示", "已取消保存，没有写入文件。"}));
        EXPECT_EQ(file_bytes(target), "old");
        // The target is the only entry, so the cancelled save left no partial file beside it.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()),
                  1);

        dialogs.messages.clear();
        dialogs.progress_steps.clear();
        // With the limit cleared, the same click on the same path must now run to the end.
        dialogs.cancel_at_step.reset();
        dialogs.save_answers = {path};
        (window.*download.button)->click();
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0],
                  (Message{MessageKind::information, "成功", download.saved_text + path}));
        // Repeats of a step are recorded once, so more than two entries mean that the count really
        // advanced several times.
        ASSERT_GT(dialogs.progress_steps.size(), 2u);
        EXPECT_EQ(dialogs.progress_steps.back(), 3000u);
        EXPECT_EQ(file_bytes(target).rfind("%PDF-", 0), 0u);
    }
    // This record is not cleared in the loop: each document adds two entries, one for the
    // cancelled save and one for the finished save.
    EXPECT_EQ(dialogs.progress_texts,
              (std::vector<std::string>{"正在保存练习题…", "正在保存练习题…", "正在保存答案卡…",
                                        "正在保存答案卡…"}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ExportTest, CancelledDialogWritesNothingAndSaysNothing) {
    MathPracticeApp& window = generated();
    const QString preview = window.preview_text->toPlainText();
    for (const Download& download : downloads) {
        SCOPED_TRACE(download.what);
        // An empty path is how a dialog reports that the user cancelled.
        dialogs.save_answers = {""};
        (window.*download.button)->click();
    }
    // Each button asked exactly once; cancelling leads to no second question.
    EXPECT_EQ(dialogs.save_requests.size(), 2u);
    EXPECT_TRUE(dialogs.messages.empty());
    // The folder is also the working directory, so a file written under a bare relative name would
    // show up here as well.
    EXPECT_TRUE(fs::is_empty(folder.path()));
    EXPECT_EQ(window.preview_text->toPlainText(), preview);
    EXPECT_TRUE(window.download_worksheet_btn->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ExportTest, UnwritablePathReportsTheFailureWithItsPrefix) {
    MathPracticeApp& window = generated();
    for (const Download& download : downloads) {
        SCOPED_TRACE(download.what);
        dialogs.messages.clear();
        // The parent folder does not exist, so the file cannot be created there.
        dialogs.save_answers = {path_to_utf8(folder.path() / "no such folder" / "x.pdf")};
        (window.*download.button)->click();
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].kind, MessageKind::error);
        EXPECT_EQ(dialogs.messages[0].title, "错误");
        EXPECT_EQ(dialogs.messages[0].text.rfind(download.failure_prefix, 0), 0u)
            << dialogs.messages[0].text;
    }
    // The failed save must not create the missing folder either.
    EXPECT_FALSE(fs::exists(folder.path() / "no such folder"));
}

TEST_F(ExportTest, DisabledButtonsBeforeAnyGenerationAskNothing) {
    MathPracticeApp& window = app();
    // click() on a disabled button does nothing, so the command behind it is not reached.
    window.download_worksheet_btn->click();
    window.download_answer_btn->click();
    EXPECT_TRUE(dialogs.save_requests.empty());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ExportTest, CommandStartedWithoutQuestionsWarns) {
    MathPracticeApp& window = app();
    // Calls the command directly, past the disabled button, to show that it checks for questions
    // itself before opening a save dialog.
    window.download_answer();
    EXPECT_TRUE(dialogs.save_requests.empty());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], (Message{MessageKind::warning, "提示", "请先生成题目！"}));
}

}  // namespace
}  // namespace mathpractice::testing
