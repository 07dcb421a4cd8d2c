// The project's own test scans (bench/scan/test_scans.hpp), a few pages made at test time, marked
// with the program's handwriting reader: most verdicts right, few wrong ones unflagged, the
// gradebook holding for every answer what its verdict says, and every blank of a page marked.
#include "bench/scan/test_scans.hpp"

#include "commands/executable_path.hpp"
#include "scan/answer_reader_factory.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace mathpractice {
namespace {

namespace fs = std::filesystem;

// sheet id, number -> right, as the gradebook holds the marks.
std::map<std::pair<std::int64_t, int>, bool> marks_of(Gradebook& book) {
    sqlite3_stmt* raw = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(book.handle(), "SELECT sheet_id, number, right FROM marks", -1,
                                 &raw, nullptr),
              SQLITE_OK);
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw, sqlite3_finalize);
    std::map<std::pair<std::int64_t, int>, bool> marks;
    while (sqlite3_step(raw) == SQLITE_ROW) {
        marks[{sqlite3_column_int64(raw, 0), sqlite3_column_int(raw, 1)}] =
            sqlite3_column_int(raw, 2) != 0;
    }
    return marks;
}

TEST(TestScans, MostAnswersAreMarkedRightAndTheGradebookFollowsTheVerdicts) {
    testing::TempFolder folder;
    const test_scans::Scans scans = test_scans::make_scans(folder.path() / "scans", 4, 7);
    ASSERT_EQ(scans.pages.size(), 4u);
    ASSERT_GT(scans.truth.size(), 40u);
    EXPECT_TRUE(fs::exists(folder.path() / "scans" / "truth.csv"));
    const auto reader =
        scan::make_answer_reader(executable_directory().value_or(fs::current_path()));
    double seconds = 0;
    const std::vector<MarkedPage> marked =
        test_scans::mark_scans(scans, *reader, UnsureAs::wrong, seconds);
    const test_scans::Accuracy accuracy = test_scans::compare(scans.truth, marked, seconds);
    EXPECT_EQ(accuracy.faulty_pages, 0u);
    const auto answers = static_cast<double>(accuracy.answers);
    EXPECT_GE(static_cast<double>(accuracy.right_verdicts), 0.85 * answers);
    EXPECT_LE(static_cast<double>(accuracy.wrong_unflagged), 0.03 * answers);

    Gradebook book = Gradebook::open(scans.gradebook);
    const std::map<std::pair<std::int64_t, int>, bool> marks = marks_of(book);
    std::size_t checked = 0;
    for (const MarkedPage& page : marked) {
        SCOPED_TRACE(page.page);
        EXPECT_TRUE(page.recorded);
        const std::optional<StoredSheet> stored = book.find_sheet(page.code);
        ASSERT_TRUE(stored);
        for (const MarkedQuestion& question : page.questions) {
            const auto mark = marks.find({stored->id, question.number});
            ASSERT_NE(mark, marks.end()) << question.number;
            EXPECT_EQ(mark->second, question.reading.verdict == scan::Verdict::right)
                << question.number;
            ++checked;
        }
    }
    EXPECT_EQ(checked, scans.truth.size());
}

// One page of each kind of blank the test scans write: every question of the page has its
// truth (the 口算 page's □ blanks, both lines of 商……余数, the brackets of units, decimals after
// "="), the reader marks most of them right and few wrong unflagged, an answer whose 余数 alone
// is wrong is never right, a decimal read right is read with its point, and the digits come
// from both hands.
TEST(TestScans, EveryBlankOfAPageIsMarkedFromItsScan) {
    struct Sheet {
        const char* preset;
        std::size_t questions;  // on its first page
        std::string_view sign;  // in every answer's text
        double right_share;     // of the verdicts at least
    };
    // The brackets of units leave little room: more of their answers are left unsure.
    const Sheet sheets[] = {{"g1-up-2-add-carry-20", 60, "", 0.7},
                            {"g2-down-2-remainder-division", 60, "\u2026\u2026", 0.7},
                            {"g3-down-3-decimals", 60, ".", 0.7},
                            {"g2-up-4-length", 24, "", 0.5}};
    const auto reader =
        scan::make_answer_reader(executable_directory().value_or(fs::current_path()));
    testing::TempFolder folder;
    for (const Sheet& sheet : sheets) {
        SCOPED_TRACE(sheet.preset);
        const test_scans::Scans scans =
            test_scans::make_scans(folder.path() / sheet.preset, 1, 11, {sheet.preset});
        ASSERT_EQ(scans.truth.size(), sheet.questions);
        std::size_t pen = 0;
        for (const test_scans::Truth& t : scans.truth) {
            if (t.hand == scan::Hand::pen) ++pen;
            if (sheet.sign == ".") continue;  // a decimal's value may be whole
            EXPECT_NE(t.expected.find(sheet.sign), std::string::npos) << t.expected;
        }
        EXPECT_GE(pen, sheet.questions / 4);
        EXPECT_LE(pen, sheet.questions * 3 / 4);
        double seconds = 0;
        const std::vector<MarkedPage> marked =
            test_scans::mark_scans(scans, *reader, UnsureAs::wrong, seconds);
        ASSERT_EQ(marked.size(), 1U);
        EXPECT_EQ(marked[0].fault, "");
        ASSERT_EQ(marked[0].questions.size(), sheet.questions);
        const test_scans::Accuracy accuracy = test_scans::compare(scans.truth, marked, seconds);
        const auto answers = static_cast<double>(accuracy.answers);
        EXPECT_GE(static_cast<double>(accuracy.right_verdicts), sheet.right_share * answers);
        EXPECT_LE(static_cast<double>(accuracy.wrong_unflagged), 0.05 * answers);
        std::size_t pointed = 0;
        for (const test_scans::Truth& t : scans.truth) {
            const MarkedQuestion& question = marked[0].questions.at(t.number - 1);
            ASSERT_EQ(question.number, t.number);
            if (question.reading.verdict != scan::Verdict::right) continue;
            EXPECT_EQ(question.reading.read, t.expected) << t.number;
            if (t.expected.find('.') != std::string::npos) ++pointed;
            // 商 right and 余数 wrong is wrong.
            const std::size_t dots = t.written.find("\u2026\u2026");
            if (!t.right() && dots != std::string::npos) {
                EXPECT_NE(t.written.substr(0, dots), t.expected.substr(0, dots)) << t.number;
            }
        }
        if (sheet.sign == ".") {
            EXPECT_GE(pointed, sheet.questions / 3);
        }
    }
}

// A comparison's sign is not read: its answer is left to the teacher, unsure with nothing
// read and the reason given, and the page waits for the teacher; the sheet's other questions
// are read as ever.
TEST(TestScans, ComparisonsAreLeftToTheTeacherNotRead) {
    testing::TempFolder folder;
    const fs::path sheet = folder.path() / "compare.toml";
    std::ofstream(sheet, std::ios::binary)
        << "title = \"比大小\"\n\n[[section]]\nheading = \"一、比大小\"\nops = \"+-\"\n"
           "max = 20\ncompare = true\ncount = 12\n\n[[section]]\nheading = \"二、口算\"\n"
           "max = 20\ncount = 12\n";
    const test_scans::Scans scans =
        test_scans::make_scans(folder.path() / "scans", 1, 5, {sheet.string()});
    ASSERT_EQ(scans.pages.size(), 1U);
    // The twelve sums have their truth; the comparisons have none.
    ASSERT_EQ(scans.truth.size(), 12U);
    for (const test_scans::Truth& t : scans.truth) EXPECT_GT(t.number, 12);
    const auto reader =
        scan::make_answer_reader(executable_directory().value_or(fs::current_path()));
    double seconds = 0;
    const std::vector<MarkedPage> marked =
        test_scans::mark_scans(scans, *reader, UnsureAs::unconfirmed, seconds);
    ASSERT_EQ(marked.size(), 1U);
    ASSERT_EQ(marked[0].questions.size(), 24U);
    EXPECT_FALSE(marked[0].recorded);
    std::size_t right = 0;
    for (const MarkedQuestion& question : marked[0].questions) {
        SCOPED_TRACE(question.number);
        if (question.number <= 12) {
            EXPECT_EQ(question.reading.verdict, scan::Verdict::unsure);
            EXPECT_FALSE(question.reading.read);
            EXPECT_EQ(question.not_read, "比较符号不识别，由老师核对");
            EXPECT_FALSE(question.crop.empty());
        } else {
            EXPECT_EQ(question.not_read, "");
            if (question.reading.verdict == scan::Verdict::right) ++right;
        }
    }
    EXPECT_GE(right, 6U);
}

}  // namespace
}  // namespace mathpractice
