// The project's own test scans (bench/scan/test_scans.hpp), four pages made at test time, marked
// with the program's handwriting reader: most verdicts right, few wrong ones unflagged, and the
// gradebook holding for every answer what its verdict says.
#include "bench/scan/test_scans.hpp"

#include "commands/executable_path.hpp"
#include "scan/answer_reader_factory.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <map>
#include <memory>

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

}  // namespace
}  // namespace mathpractice
