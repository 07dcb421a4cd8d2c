#include "commands/export_command.hpp"

#include "support/fixed_clock.hpp"
#include "temp_folder.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace mathpractice {
namespace {

using testing::entries;
using testing::FixedClock;
using testing::new_year_morning;
using testing::read_text;
using testing::TempFolder;
using testing::write_text;
namespace fs = std::filesystem;

// Answers with a fixed path (empty: cancel) and keeps what it was asked.
class FakeDialog : public SaveDialog {
  public:
    explicit FakeDialog(std::string answer) : answer_(std::move(answer)) {}
    std::string ask_save_path(const SaveRequest& request) override {
        requests.push_back(request);
        return answer_;
    }
    std::vector<SaveRequest> requests;

  private:
    std::string answer_;
};

TEST(ExportNaming, StampsTheLocalTimeIntoTheDefaultNames) {
    const std::tm time = new_year_morning();
    EXPECT_EQ(time_stamp(time), "20250101_093005");
    EXPECT_EQ(default_file_name(DocumentKind::worksheet, time), "数学练习题_20250101_093005.pdf");
    EXPECT_EQ(default_file_name(DocumentKind::answer_sheet, time),
              "数学答案卡_20250101_093005.pdf");

    std::tm late = time;
    late.tm_year = 1999 - 1900;
    late.tm_mon = 11;
    late.tm_mday = 31;
    late.tm_hour = 23;
    late.tm_min = 59;
    late.tm_sec = 59;
    EXPECT_EQ(time_stamp(late), "19991231_235959");
}

TEST(ExportNaming, AsksTheDialogWithTitleNameSuffixAndFilters) {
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

class RunExport : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        console_ = std::make_unique<std::ostringstream>();
        pdf_ = std::make_unique<PDFGenerator>(*console_);
    }
    static void TearDownTestSuite() {
        pdf_.reset();
        console_.reset();
    }

    std::optional<Message> run(DocumentKind kind, FakeDialog& dialog, int columns = 4) {
        return run_export(kind, questions_, "  张三\u3000", "\t一班 ", *pdf_, clock_, dialog,
                          columns);
    }
    std::string utf8(const fs::path& path) { return path_to_utf8(path); }

    static std::unique_ptr<std::ostringstream> console_;
    static std::unique_ptr<PDFGenerator> pdf_;
    const std::vector<QuestionDict> questions_{MathQuestion(12, 7, "+").to_dict(),
                                               MathQuestion(84, 7, "\u00F7").to_dict()};
    FixedClock clock_;
    TempFolder folder_;
};
std::unique_ptr<std::ostringstream> RunExport::console_;
std::unique_ptr<PDFGenerator> RunExport::pdf_;

TEST_F(RunExport, EmptyListWarnsBeforeAskingForAPath) {
    FakeDialog dialog(utf8(folder_ / "a.pdf"));
    for (const DocumentKind kind : {DocumentKind::worksheet, DocumentKind::answer_sheet}) {
        EXPECT_EQ(run_export(kind, {}, "", "", *pdf_, clock_, dialog),
                  (Message{MessageKind::warning, "提示", "请先生成题目！"}));
    }
    EXPECT_TRUE(dialog.requests.empty());
    EXPECT_TRUE(entries(folder_.path()).empty());
}

TEST_F(RunExport, CancelledDialogWritesAndSaysNothing) {
    FakeDialog dialog("");
    EXPECT_EQ(run(DocumentKind::worksheet, dialog), std::nullopt);
    EXPECT_EQ(run(DocumentKind::answer_sheet, dialog), std::nullopt);
    EXPECT_EQ(dialog.requests.size(), 2u);
    EXPECT_TRUE(entries(folder_.path()).empty());
}

TEST_F(RunExport, WorksheetGetsTrimmedEntriesAndReplacesAnOldFile) {
    const std::string path = utf8(folder_ / "练习.pdf");
    write_text(folder_ / "练习.pdf", std::string(50000, 'o'));
    FakeDialog dialog(path);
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
    FakeDialog dialog(path);
    EXPECT_EQ(run(DocumentKind::answer_sheet, dialog),
              (Message{MessageKind::information, "成功", "答案卡PDF已保存到：\n" + path}));
    EXPECT_EQ(dialog.requests.at(0).title, "保存答案卡PDF");
    EXPECT_EQ(read_text(folder_ / "answers.pdf"), pdf_->generate_answer_sheet(questions_));
}

#ifndef _WIN32
// Takes away root's power to write anywhere for the length of a scope (the saved user id stays
// root, so it can be given back); does nothing for other users.
class WithoutRootRights {
  public:
    WithoutRootRights() : dropped_(geteuid() == 0 && seteuid(65534) == 0) {}
    WithoutRootRights(const WithoutRootRights&) = delete;
    WithoutRootRights& operator=(const WithoutRootRights&) = delete;
    ~WithoutRootRights() {
        if (dropped_ && seteuid(0) != 0) {
            ADD_FAILURE() << "could not restore the effective user";
        }
    }

  private:
    bool dropped_;
};
#endif

struct FailureCase {
    const char* what;
    std::function<fs::path(const TempFolder&)> prepare;  // returns the chosen path
    const char* shown_path;                              // named in the description
    int columns = 4;
    bool drop_root = false;
};

TEST_F(RunExport, EachFailureNamesThePlaceAndKeepsTheOldContent) {
    const FailureCase cases[] = {
        {"missing folder", [](const TempFolder& f) { return f / "missing" / "a.pdf"; }, "missing"},
        {"folder at the path",
         [](const TempFolder& f) {
             fs::create_directory(f / "dir.pdf");
             return f / "dir.pdf";
         },
         "dir.pdf"},
        {"document cannot be made",
         [](const TempFolder& f) {
             write_text(f / "old.pdf", "old content");
             return f / "old.pdf";
         },
         nullptr, 0},
#ifndef _WIN32
        {"folder without write permission",
         [](const TempFolder& f) {
             fs::create_directory(f / "locked");
             write_text(f / "locked" / "old.pdf", "old content");
             fs::permissions(f / "locked", fs::perms::owner_read | fs::perms::owner_exec |
                                               fs::perms::group_read | fs::perms::group_exec |
                                               fs::perms::others_read | fs::perms::others_exec);
             return f / "locked" / "old.pdf";
         },
         "locked", 4, true},
#endif
    };
    for (const DocumentKind kind : {DocumentKind::worksheet, DocumentKind::answer_sheet}) {
        const std::string prefix =
            kind == DocumentKind::worksheet ? "下载练习题失败：" : "下载答案卡失败：";
        for (const FailureCase& c : cases) {
            TempFolder folder;
            const fs::path target = c.prepare(folder);
            const bool folder_exists = fs::exists(target.parent_path());
            const auto before =
                folder_exists ? entries(target.parent_path()) : std::set<std::string>{};
            const bool had_file = fs::is_regular_file(target);
            FakeDialog dialog(utf8(target));
            std::optional<Message> message;
            {
#ifndef _WIN32
                std::optional<WithoutRootRights> rights;
                if (c.drop_root) {
                    rights.emplace();
                }
#endif
                message = run_export(kind, questions_, "", "", *pdf_, clock_, dialog, c.columns);
            }
            ASSERT_TRUE(message.has_value()) << c.what;
            EXPECT_EQ(message->kind, MessageKind::error) << c.what;
            EXPECT_EQ(message->title, "错误") << c.what;
            EXPECT_TRUE(message->text.starts_with(prefix)) << message->text;
            EXPECT_GT(message->text.size(), prefix.size()) << c.what;
            if (c.shown_path != nullptr) {
                EXPECT_NE(message->text.find(utf8(folder / c.shown_path)), std::string::npos)
                    << message->text;
            }
            EXPECT_EQ(fs::exists(target.parent_path()), folder_exists) << c.what;
            if (folder_exists) {
                EXPECT_EQ(entries(target.parent_path()), before) << c.what;
            }
            if (had_file) {
                EXPECT_EQ(read_text(target), "old content") << c.what;
            }
        }
    }
}

}  // namespace
}  // namespace mathpractice
