// 扫描批改 and 班级情况 in the window: a class set's worksheets marked from a perfect scan list
// every page with the answers the reader was unsure of, the teacher's decisions record what
// --mark --accept-unsure records, and the class report shows the pages of --report's PDF.

#include "app/report_dialog.hpp"
#include "app/scan_review_dialog.hpp"
#include "app_fixture.hpp"
#include "cli/cli_options.hpp"
#include "cli/cli_run.hpp"
#include "commands/scan_review.hpp"
#include "documents/pdf_generator.hpp"
#include "gradebook/gradebook.hpp"
#include "scripted_dialogs.hpp"
#include "support/pdf_pages.hpp"
#include "support/temp_folder.hpp"

#ifdef MP_HAS_SCAN
#include "../scan/test_answers.hpp"
#include "cli/mark_run.hpp"
#endif

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace mathpractice::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* when = "2026-01-05 08:00:00";

void write_text(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int run_cli(const std::vector<std::string>& arguments, std::string* err = nullptr) {
    std::ostringstream out;
    std::ostringstream errors;
    const int status = cli::run_cli(arguments, out, errors);
    if (err) *err = errors.str();
    return status;
}

// A class of three, its coded worksheets in one PDF of a page per pupil.
class WindowScan : public ::testing::Test {
  protected:
    WindowScan() {
        write_text(names, "张三\n李四\n王五\n");
        make_class("三年级二班", "4");
    }

    void make_class(const std::string& name, const std::string& seed) {
        const fs::path out = folder.path() / ("out-" + seed);
        fs::create_directory(out);
        std::string err;
        EXPECT_EQ(run_cli({"--names", names.string(), "--class", name, "--count", "6", "--seed",
                           seed, "--out", out.string(), "--gradebook", gradebook.string()},
                          &err),
                  0)
            << err;
        for (const auto& entry : fs::directory_iterator(out)) {
            if (entry.path().filename().string().find("练习题") != std::string::npos) {
                worksheet = entry.path();
            }
        }
    }

    TempFolder folder;
    fs::path names = folder.path() / "names.txt";
    fs::path gradebook = folder.path() / "gradebook.sqlite";
    fs::path worksheet;  // of the class made last
    ScriptedDialogs dialogs;
};

#ifdef MP_HAS_SCAN

// Every mark of the file: the sheet, the question and whether it was right.
using MarkRow = std::tuple<std::int64_t, std::int64_t, std::int64_t>;

std::vector<MarkRow> mark_rows(const fs::path& path) {
    const Gradebook book = Gradebook::open(path);
    sqlite::Statement rows(book.handle(),
                           "SELECT sheet_id, number, right FROM marks ORDER BY 1, 2");
    std::vector<MarkRow> list;
    while (rows.step()) list.emplace_back(rows.integer(0), rows.integer(1), rows.integer(2));
    return list;
}

class WindowScanMarking : public WindowScan {
  protected:
    // The worksheet's PDF as the scan, every page marked.
    std::unique_ptr<ScanReview> marked(const std::vector<fs::path>& files) {
        auto review = std::make_unique<ScanReview>(gradebook, generator(),
                                                   std::make_shared<RenderingReader>(), when);
        for (const fs::path& file : files) {
            review->open_file(file);
            while (review->mark_next_page()) {
            }
        }
        return review;
    }

    const PDFGenerator& generator() {
        if (!generator_) {
            generator_.emplace(console_);
            generator_->register_chinese_font();
        }
        return *generator_;
    }

    // --mark with the same reader on `book`.
    void mark_by_command_line(const fs::path& book, const std::string& unsure) {
        cli::CliOptions options;
        options.mark_files = {worksheet.string()};
        options.accept_unsure = unsure;
        Gradebook opened = Gradebook::open(book);
        std::ostringstream out;
        std::ostringstream err;
        ASSERT_EQ(cli::run_mark(options, opened, RenderingReader(), when, out, err), 0)
            << err.str();
    }

    std::ostringstream console_;
    std::optional<PDFGenerator> generator_;
};

// The worksheets as printed: every page found with its pupil and 编号, every empty box an answer
// to decide, shown with its crop; a file that is no scan is named with its reason.
TEST_F(WindowScanMarking, TheReviewListsEveryPageWithItsUnsureAnswers) {
    const fs::path notes = folder.path() / "notes.txt";
    write_text(notes, "不是扫描件\n");
    std::unique_ptr<ScanReview> review = marked({worksheet, notes});
    ScanReviewDialog dialog(*review, dialogs);
    EXPECT_EQ(dialog.marked_pages(), 3u);
    ASSERT_EQ(dialog.fault_labels().size(), 1u);
    EXPECT_NE(dialog.fault_labels()[0]->text().toStdString().find(
                  "不是 PDF 文件，也不是 JPEG 或 PNG 图片"),
              std::string::npos)
        << dialog.fault_labels()[0]->text().toStdString();

    const std::vector<std::string> pupils{"张三", "李四", "王五"};
    ASSERT_EQ(review->pages().size(), 4u);
    for (std::size_t p = 0; p < 3; ++p) {
        const ReviewedPage& page = review->pages()[p];
        SCOPED_TRACE(p);
        EXPECT_EQ(page.fault, "");
        EXPECT_EQ(page.page, p + 1);
        EXPECT_EQ(page.pupil, pupils[p]);
        EXPECT_EQ(page.code.size(), 9u);
        EXPECT_EQ(page.score_text(), "答对 0 / 6 题，6 题没有把握");
        ASSERT_EQ(page.unsure.size(), 6u);
        for (std::size_t a = 0; a < page.unsure.size(); ++a) {
            const UnsureAnswer& answer = page.unsure[a];
            EXPECT_EQ(answer.number, static_cast<int>(a + 1));
            EXPECT_FALSE(answer.read);
            EXPECT_GT(answer.box.width, answer.box.height);
            EXPECT_EQ(answer.box.pixels.size(),
                      static_cast<std::size_t>(answer.box.width * answer.box.height));
            EXPECT_NE(dialog.decision_button(p, a, true), nullptr);
        }
    }
    EXPECT_NE(review->pages()[0].code, review->pages()[1].code);
    EXPECT_TRUE(mark_rows(gradebook).empty());  // nothing recorded before 保存
}

// Every unsure answer decided the same way records what --mark --accept-unsure records.
TEST_F(WindowScanMarking, DecidedAnswersRecordWhatAcceptUnsureRecords) {
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right ? "right" : "wrong");
        const fs::path book = folder.path() / (right ? "right.sqlite" : "wrong.sqlite");
        const fs::path other = folder.path() / (right ? "right-cli.sqlite" : "wrong-cli.sqlite");
        fs::copy_file(gradebook, book);
        fs::copy_file(gradebook, other);
        {
            auto review = std::make_unique<ScanReview>(book, generator(),
                                                       std::make_shared<RenderingReader>(), when);
            review->open_file(worksheet);
            while (review->mark_next_page()) {
            }
            ScanReviewDialog dialog(*review, dialogs);
            for (std::size_t p = 0; p < review->pages().size(); ++p) {
                for (std::size_t a = 0; a < review->pages()[p].unsure.size(); ++a) {
                    dialog.decision_button(p, a, right)->click();
                }
            }
            dialogs.messages.clear();
            EXPECT_TRUE(dialog.save());
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_EQ(dialogs.messages[0].text, "已把 3 页的批改结果记入成绩册");
            EXPECT_FALSE(dialog.decision_button(0, 0, right)->isEnabled());
        }
        mark_by_command_line(other, right ? "right" : "wrong");
        EXPECT_EQ(mark_rows(book).size(), 18u);
        EXPECT_EQ(mark_rows(book), mark_rows(other));
    }
}

// A page with an answer left undecided is not recorded and is named; the others are, with the
// wrong numbers the teacher chose, as a marks file naming them records them.
TEST_F(WindowScanMarking, AnUndecidedPageIsLeftAndNamed) {
    const fs::path other = folder.path() / "other.sqlite";
    fs::copy_file(gradebook, other);
    std::unique_ptr<ScanReview> review = marked({worksheet});
    ScanReviewDialog dialog(*review, dialogs);
    // 张三: 2 and 5 wrong; 李四: all right; 王五: the last one left.
    for (std::size_t a = 0; a < 6; ++a) {
        dialog.decision_button(0, a, a != 1 && a != 4)->click();
        dialog.decision_button(1, a, true)->click();
        if (a < 5) dialog.decision_button(2, a, false)->click();
    }
    EXPECT_FALSE(dialog.save());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, MessageKind::warning);
    EXPECT_EQ(dialogs.messages[0].text,
              "已把 2 页的批改结果记入成绩册；第 3 页还有没有判定的题，没有记入成绩册");

    const fs::path csv = folder.path() / "marks.csv";
    write_text(csv, "姓名,错题\n张三,2 5\n李四,\n");
    std::string err;
    ASSERT_EQ(
        run_cli({"--marks", csv.string(), "--class", "三年级二班", "--gradebook", other.string()},
                &err),
        0)
        << err;
    EXPECT_EQ(mark_rows(gradebook), mark_rows(other));

    // Deciding the last one and saving again records that page alone.
    dialog.decision_button(2, 5, false)->click();
    dialogs.messages.clear();
    EXPECT_TRUE(dialog.save());
    EXPECT_EQ(dialogs.messages.at(0).text, "已把 1 页的批改结果记入成绩册");
    EXPECT_EQ(mark_rows(gradebook).size(), 18u);
}

#else

TEST_F(WindowScan, ABuildWithoutScanMarkingSaysSo) {
    EXPECT_FALSE(scan_marking_built());
    EXPECT_THROW(program_answer_reader(), std::runtime_error);
}

#endif

// The report of a class with marks: as many pages as --report's PDF, and 保存为 PDF… writes
// the same file; with two classes the list picks the one shown.
TEST_F(WindowScan, TheClassReportShowsThePagesOfTheReportsPdf) {
    make_class("三年级三班", "5");
    const fs::path csv = folder.path() / "marks.csv";
    write_text(csv, "姓名,错题\n张三,2 5\n李四,1\n王五,\n");
    std::string err;
    ASSERT_EQ(run_cli({"--marks", csv.string(), "--class", "三年级二班", "--gradebook",
                       gradebook.string()},
                      &err),
              0)
        << err;
    std::ostringstream console;
    PDFGenerator generator(console);
    generator.register_chinese_font();

    ReportDialog dialog(gradebook, dialogs, generator);
    std::vector<std::string> classes = dialog.classes();
    std::sort(classes.begin(), classes.end());
    ASSERT_EQ(classes, (std::vector<std::string>{"三年级三班", "三年级二班"}));
    auto* picker = dialog.findChild<QComboBox*>(QStringLiteral("report_classes"));
    ASSERT_NE(picker, nullptr);
    EXPECT_FALSE(picker->isHidden());

    for (int index = 0; index < 2; ++index) {
        const std::string name = dialog.classes()[static_cast<std::size_t>(index)];
        SCOPED_TRACE(name);
        picker->setCurrentIndex(index);
        const fs::path by_cli = folder.path() / (name + "-cli.pdf");
        ASSERT_EQ(run_cli({"--report", by_cli.string(), "--class", name, "--gradebook",
                           gradebook.string()},
                          &err),
                  0)
            << err;
        EXPECT_GT(dialog.pages(), 0);
#ifndef _WIN32
        EXPECT_EQ(static_cast<std::size_t>(dialog.pages()), pdf_pages(by_cli).size());
#endif

        const fs::path by_window = folder.path() / (name + "-window.pdf");
        dialogs.save_answers.push_back(by_window.string());
        ASSERT_TRUE(dialog.save_pdf());
        EXPECT_EQ(read_bytes(by_window), read_bytes(by_cli));
    }
    EXPECT_EQ(dialogs.messages.size(), 2u);
}

// The two entries of the 批改 menu, as the window runs them: the chosen scan marked page by page
// behind a progress display, then the review of its pages; the report of the one class shown
// without a list to pick from.
class WindowScanMenu : public AppTest {
  protected:
    WindowScanMenu() {
        write_text(names, "张三\n李四\n王五\n");
        fs::create_directory(folder.path() / "out");
        std::string err;
        EXPECT_EQ(run_cli({"--names", names.string(), "--class", "三年级二班", "--count", "6",
                           "--seed", "4", "--out", (folder.path() / "out").string(), "--gradebook",
                           gradebook.string()},
                          &err),
                  0)
            << err;
        for (const auto& entry : fs::directory_iterator(folder.path() / "out")) {
            if (entry.path().filename().string().find("练习题") != std::string::npos) {
                worksheet = entry.path();
            }
        }
        AppServices services{.console = console,
                             .dialogs = &dialogs,
                             .clock = clock,
                             .remembered_file = folder.path() / "remembered.ini",
                             .gradebook_file = gradebook};
#ifdef MP_HAS_SCAN
        services.answer_reader = [] { return std::make_shared<RenderingReader>(); };
#endif
        window = std::make_unique<MathPracticeApp>(root, std::move(services));
    }

    QAction* marks_action(const QString& text) const {
        for (QAction* menu : root.menuBar()->actions()) {
            if (menu->text() != QStringLiteral("批改")) continue;
            for (QAction* action : menu->menu()->actions()) {
                if (action->text().startsWith(text)) return action;
            }
        }
        return nullptr;
    }

    // Runs the entry and hands the dialog it opens to `look` before closing it.
    template <typename Dialog, typename Look>
    bool run_entry(const QString& text, Look look) {
        bool seen = false;
        QTimer::singleShot(0, &root, [&] {
            auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) return;
            seen = true;
            look(*dialog);
            dialog->reject();
        });
        QAction* action = marks_action(text);
        if (action == nullptr) return false;
        action->trigger();
        return seen;
    }

    fs::path names = folder.path() / "names.txt";
    fs::path gradebook = folder.path() / "gradebook.sqlite";
    fs::path worksheet;
    std::unique_ptr<MathPracticeApp> window;
};

TEST_F(WindowScanMenu, TheScanEntryMarksPageByPageThenShowsTheReview) {
#ifdef MP_HAS_SCAN
    dialogs.open_answers.push_back(worksheet.string());
    std::size_t pages = 0;
    EXPECT_TRUE(run_entry<ScanReviewDialog>(
        QStringLiteral("📷 扫描批改"),
        [&](ScanReviewDialog& dialog) { pages = dialog.marked_pages(); }));
    EXPECT_EQ(pages, 3u);
    ASSERT_EQ(dialogs.progress_texts.size(), 1u);
    EXPECT_EQ(dialogs.progress_texts[0], "正在批改“" + worksheet.filename().string() + "”…");
    EXPECT_EQ(dialogs.progress_steps, (std::vector<std::size_t>{1, 2, 3}));
    EXPECT_EQ(dialogs.places.back(), DialogPlace::scans);
    // A cancelled chooser does nothing.
    EXPECT_FALSE(
        run_entry<ScanReviewDialog>(QStringLiteral("📷 扫描批改"), [](ScanReviewDialog&) {}));
    EXPECT_TRUE(dialogs.messages.empty());
#else
    ASSERT_NE(marks_action(QStringLiteral("📷 扫描批改")), nullptr);
    marks_action(QStringLiteral("📷 扫描批改"))->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "这个版本没有扫描批改功能");
#endif
}

TEST_F(WindowScanMenu, TheReportEntryShowsTheOneClassWithoutAList) {
    int pages = 0;
    bool list_shown = true;
    EXPECT_TRUE(run_entry<ReportDialog>(QStringLiteral("📊 班级情况"), [&](ReportDialog& dialog) {
        pages = dialog.pages();
        list_shown = !dialog.findChild<QComboBox*>(QStringLiteral("report_classes"))->isHidden();
    }));
    EXPECT_EQ(pages, 1);  // "还没有批改记录"
    EXPECT_FALSE(list_shown);
    EXPECT_TRUE(dialogs.messages.empty());
}

}  // namespace
}  // namespace mathpractice::testing
