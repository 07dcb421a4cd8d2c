// 批改 in the window: a class set's grid marked by clicks and typed numbers records what the
// command line's marks file records, refusals name the pupil and save nothing, and 删除记录
// removes the pupil picked.

#include "app/forget_dialog.hpp"
#include "app/marks_dialog.hpp"
#include "app/review_dialog.hpp"
#include "cli/cli_run.hpp"
#include "gradebook/gradebook.hpp"
#include "scripted_dialogs.hpp"
#include "support/fixed_clock.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QTableWidget>

#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace mathpractice::testing {
namespace {

namespace fs = std::filesystem;

// The order matters: the tests address the grid by row, with 张三 in row 0, 李四 in row 1 and 王五 in
// row 2.
const std::vector<std::string> class_names{"张三", "李四", "王五"};

// Every mark of the file: the pupil, the question and whether it was right.
using MarkRow = std::tuple<std::string, std::int64_t, std::int64_t>;

std::vector<MarkRow> mark_rows(const fs::path& path) {
    const Gradebook book = Gradebook::open(path);
    // The statement works on the book's handle, so the book is declared first and outlives it.
    // Sorting by place and number gives two gradebooks with the same marks the same list.
    sqlite::Statement rows(book.handle(),
                           "SELECT p.name, m.number, m.right FROM marks m JOIN sheets s ON "
                           "s.id = m.sheet_id JOIN pupils p ON p.id = s.pupil_id ORDER BY "
                           "p.place, m.number");
    std::vector<MarkRow> list;
    while (rows.step()) list.emplace_back(rows.text(0), rows.integer(1), rows.integer(2));
    return list;
}

// The questions of the review sheets: the pupil, the number, the text and the answer.
using QuestionRow = std::tuple<std::string, std::int64_t, std::string, std::string>;

std::vector<QuestionRow> review_rows(const fs::path& path) {
    const Gradebook book = Gradebook::open(path);
    // Only sheets of the form 'review' are read, which keeps the six questions of each pupil's
    // first sheet out of the comparison.
    sqlite::Statement rows(book.handle(),
                           "SELECT p.name, q.number, q.text, q.answer FROM questions q JOIN "
                           "sheets s ON s.id = q.sheet_id JOIN pupils p ON p.id = s.pupil_id "
                           "WHERE s.form = 'review' ORDER BY p.place, q.number");
    std::vector<QuestionRow> list;
    while (rows.step())
        list.emplace_back(rows.text(0), rows.integer(1), rows.text(2), rows.text(3));
    return list;
}

// Counts the direct entries of the folder, without going into subfolders. The iterator throws if
// the folder does not exist.
std::size_t files_in(const fs::path& folder) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator{}));
}

int run_cli(const std::vector<std::string>& arguments, std::string* err = nullptr) {
    std::ostringstream out;
    std::ostringstream errors;
    const int status = cli::run_cli(arguments, out, errors);
    // The error text is handed over whatever the status is, so a caller can print it when its
    // check fails.
    if (err) *err = errors.str();
    return status;
}

// Each test starts from a gradebook that the command line has filled with one class set: three
// pupils, six questions each, no marks yet. The fixed seed makes the draw repeatable.
class WindowMarks : public ::testing::Test {
  protected:
    WindowMarks() {
        std::string list;
        for (const std::string& name : class_names) list += name + "\n";
        write_text(names, list);
        fs::create_directory(folder.path() / "out");
        std::string err;
        // The ASSERT macros return from the function and cannot be used in a constructor, so a
        // failed setup is reported with EXPECT and the test body still runs.
        EXPECT_EQ(run_cli({"--names", names.string(), "--class", "三年级二班", "--count", "6",
                           "--seed", "4", "--out", (folder.path() / "out").string(), "--gradebook",
                           gradebook.string()},
                          &err),
                  0)
            << err;
    }

    // Must stay ahead of the two paths: members are initialised in the order of declaration, and
    // both paths are built from this folder.
    TempFolder folder;
    fs::path names = folder.path() / "names.txt";
    fs::path gradebook = folder.path() / "gradebook.sqlite";
    ScriptedDialogs dialogs;
    FixedClock clock;
};

TEST_F(WindowMarks, TheGridShowsTheNewestClassSetAndCountsEachRowsScore) {
    MarksDialog marks(gradebook, dialogs, clock);
    ASSERT_EQ(marks.sets().size(), 1u);
    QTableWidget& grid = marks.grid();
    ASSERT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.columnCount(), MarksDialog::first_question_column + 6);
    EXPECT_EQ(grid.item(1, MarksDialog::pupil_column)->text(), QStringLiteral("李四"));
    // A row without marks counts as all right.
    EXPECT_EQ(marks.score_text(1), QStringLiteral("得分 6/6"));

    // The row counts from 0 and the question from 1, so question 4 sits three columns after the
    // first question.
    marks.toggle(1, 4);
    marks.toggle(1, 2);
    // The numbers are listed in ascending order, although 4 was marked before 2.
    EXPECT_EQ(grid.item(1, MarksDialog::wrong_column)->text(), QStringLiteral("2 4"));
    EXPECT_EQ(grid.item(1, MarksDialog::first_question_column + 3)->text(), QStringLiteral("✗"));
    EXPECT_EQ(marks.score_text(1), QStringLiteral("得分 4/6"));
    // A second toggle of the same question takes its mark away, and the score rises from 4 to 5.
    marks.toggle(1, 4);
    EXPECT_EQ(grid.item(1, MarksDialog::first_question_column + 3)->text(), QString());
    EXPECT_EQ(marks.score_text(1), QStringLiteral("得分 5/6"));

    // Typed numbers mark the cells; a field of no valid numbers shows no score.
    marks.set_wrong_text(2, QStringLiteral("6　1"));
    EXPECT_EQ(grid.item(2, MarksDialog::first_question_column)->text(), QStringLiteral("✗"));
    // The ideographic space separates numbers too, and their order does not matter: 6 and 1 are
    // two wrong of six.
    EXPECT_EQ(marks.score_text(2), QStringLiteral("得分 4/6"));
    marks.set_wrong_text(2, QStringLiteral("1 x"));
    EXPECT_EQ(marks.score_text(2), QStringLiteral("得分 ?"));
    // Unreadable numbers cause no message while typing; they are refused on saving.
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(WindowMarks, TheGridsMarksEqualThoseOfTheCommandLinesMarksFile) {
    const fs::path other = folder.path() / "other.sqlite";
    // Copied before anything is marked, so both gradebooks hold the same sheets and differ only in
    // the way their marks get in.
    fs::copy_file(gradebook, other);

    MarksDialog marks(gradebook, dialogs, clock);
    marks.toggle(0, 3);
    marks.set_wrong_text(1, QStringLiteral("2 5 6"));
    // Toggling works on typed numbers too: 2 5 6 without 5 leaves 2 6, which is what the marks
    // file gives for 李四.
    marks.toggle(1, 5);
    ASSERT_TRUE(marks.save());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // 王五 is counted although nothing was marked in that row: the sheet is recorded as all right,
    // like the empty field in the marks file.
    EXPECT_EQ(dialogs.messages[0].text, "已记录 3 份练习题的批改结果");

    const fs::path csv = folder.path() / "marks.csv";
    write_text(csv, "姓名,错题\n张三,3\n李四,2 6\n王五,\n");
    std::string err;
    ASSERT_EQ(
        run_cli({"--marks", csv.string(), "--class", "三年级二班", "--gradebook", other.string()},
                &err),
        0)
        << err;

    const std::vector<MarkRow> rows = mark_rows(gradebook);
    // Three pupils with six questions each: right answers are stored as well as wrong ones.
    EXPECT_EQ(rows.size(), 18u);
    EXPECT_EQ(rows, mark_rows(other));
    // Opened again, the grid shows the saved marks.
    MarksDialog again(gradebook, dialogs, clock);
    // This dialog is new, so its text can come only from the gradebook.
    EXPECT_EQ(again.grid().item(1, MarksDialog::wrong_column)->text(), QStringLiteral("2 6"));
    EXPECT_EQ(again.score_text(1), QStringLiteral("得分 4/6"));
}

TEST_F(WindowMarks, ARowsRefusedNumbersNameThePupilAndSaveNothing) {
    struct Case {
        const char* typed;
        const char* says;
    };
    // A number beyond the sheet, a word after a valid number, and a number below 1.
    const std::vector<Case> cases{
        {"3 9", "“李四”的练习题只有 6 道题，没有第 9 题，没有保存批改结果"},
        {"3 x", "“李四”的错题号“x”不是从 1 起的题号，没有保存批改结果"},
        {"0", "“李四”的错题号“0”不是从 1 起的题号，没有保存批改结果"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The dialogs are shared by all cases, and the checks below expect a single message.
        dialogs.messages.clear();
        MarksDialog marks(gradebook, dialogs, clock);
        // A valid mark in another row. It must not be stored either, so a save records the whole
        // class or nothing.
        marks.toggle(0, 1);
        marks.set_wrong_text(1, QString::fromUtf8(c.typed));
        EXPECT_FALSE(marks.save());
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].kind, MessageKind::error);
        EXPECT_EQ(dialogs.messages[0].text, c.says);
        EXPECT_TRUE(mark_rows(gradebook).empty());
    }
}

TEST_F(WindowMarks, ReviewSheetsOfTheWindowAreThoseOfTheCommandLine) {
    const fs::path csv = folder.path() / "marks.csv";
    write_text(csv, "姓名,错题\n张三,3\n李四,2 6\n王五,\n");
    ASSERT_EQ(run_cli({"--marks", csv.string(), "--class", "三年级二班", "--gradebook",
                       gradebook.string()}),
              0);
    const fs::path by_cli = folder.path() / "cli.sqlite";
    // Taken after the marks and before any review, so the command line and each window case start
    // from the same marks without earlier review sheets.
    fs::copy_file(gradebook, by_cli);
    std::string err;
    fs::create_directory(folder.path() / "cli");
    // The seed is the one passed to make below; with another one the new questions could differ.
    ASSERT_EQ(run_cli({"--review", "--seed", "7", "--class", "三年级二班", "--out",
                       (folder.path() / "cli").string(), "--gradebook", by_cli.string()},
                      &err),
              0)
        << err;
    const std::vector<QuestionRow> expected = review_rows(by_cli);
    // Each wrong question and two new ones: 张三 one, 李四 two.
    ASSERT_EQ(expected.size(), 3u + 6u);

    struct Case {
        bool combined;
        std::size_t files;
    };
    // Two pupils get a review: two files for each make 4, and the combined form needs 2 for the
    // whole class.
    for (const Case c : {Case{false, 4}, Case{true, 2}}) {
        SCOPED_TRACE(c.combined);
        const fs::path book = folder.path() / (c.combined ? "combined.sqlite" : "pupils.sqlite");
        const fs::path out = folder.path() / (c.combined ? "combined" : "pupils");
        // Every case works on its own copy, because making the review adds its sheets to the
        // gradebook and they would show up in the next comparison.
        fs::copy_file(gradebook, book);
        std::ostringstream font_lines;
        const PDFGenerator pdf_generator(font_lines);
        ReviewDialog review(book, dialogs, clock, pdf_generator);
        review.classes().setCurrentIndex(review.classes().findText(QStringLiteral("三年级二班")));
        review.combined().setChecked(c.combined);
        dialogs.folder_answers = {out.string()};
        ASSERT_TRUE(review.make(7)) << dialogs.messages.back().text;
        const std::string& said = dialogs.messages.back().text;
        // Only parts of the message are looked for, as more text follows the first pupil's name.
        EXPECT_NE(said.find("已为 2 名学生出错题重练：张三（"), std::string::npos) << said;
        EXPECT_NE(said.find("最近一次批改没有错题，不用重练：王五"), std::string::npos) << said;
        EXPECT_EQ(review_rows(book), expected);
        EXPECT_EQ(files_in(out), c.files);
    }
}

TEST_F(WindowMarks, ASheetIsFoundByItsCode) {
    // The lambda's scope closes the statement and the gradebook before the dialog opens the same
    // file. The sheet with the lowest id is the one of 张三, as the check on the grid shows.
    const std::string code = [&] {
        const Gradebook book = Gradebook::open(gradebook);
        sqlite::Statement found(book.handle(), "SELECT code FROM sheets ORDER BY id LIMIT 1");
        found.step();
        return found.text(0);
    }();
    MarksDialog marks(gradebook, dialogs, clock);
    // Typed with spaces, as read off the page.
    std::string typed;
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (i == 3) typed += ' ';
        typed += code[i];
    }
    ASSERT_TRUE(marks.show_code(typed));
    // Showing a code narrows the grid from the three rows of the class set to the one sheet.
    ASSERT_EQ(marks.grid().rowCount(), 1);
    EXPECT_EQ(marks.grid().item(0, MarksDialog::pupil_column)->text(), QStringLiteral("张三"));
    EXPECT_FALSE(marks.show_code("22222222A"));
    EXPECT_EQ(dialogs.messages.back().kind, MessageKind::error);
}

TEST(WindowMarksWithoutGradebook, ShowsNothingAndMakesNoFile) {
    TempFolder folder;
    ScriptedDialogs dialogs;
    FixedClock clock;
    // The parent folder is missing too, so neither dialog may create a folder or file just by
    // being opened.
    const fs::path missing = folder.path() / "none" / "gradebook.sqlite";
    MarksDialog marks(missing, dialogs, clock);
    EXPECT_TRUE(marks.sets().empty());
    EXPECT_EQ(marks.grid().rowCount(), 0);
    // With nothing to save the call returns false and stays silent, and the same goes for
    // forgetting below.
    EXPECT_FALSE(marks.save());
    ForgetDialog forget(missing, dialogs);
    EXPECT_FALSE(forget.forget_chosen());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_FALSE(fs::exists(missing));
}

TEST_F(WindowMarks, ForgettingAPupilRemovesThemAfterAskingByName) {
    ForgetDialog forget(gradebook, dialogs);
    QComboBox& choices = forget.choices();
    // One entry for the whole class and one for each of its three pupils.
    ASSERT_EQ(choices.count(), 4);
    EXPECT_EQ(choices.itemText(0), QStringLiteral("班级 三年级二班（3 名学生）"));
    choices.setCurrentIndex(choices.findText(QStringLiteral("三年级二班 · 李四")));

    // Answering no must leave all three pupils in place; the answer yes further down removes the
    // one picked.
    dialogs.question_answers = {false};
    EXPECT_FALSE(forget.forget_chosen());
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_NE(dialogs.questions[0].find("“李四”"), std::string::npos) << dialogs.questions[0];
    EXPECT_EQ(Gradebook::open(gradebook).pupils(1).size(), 3u);

    dialogs.question_answers = {true};
    EXPECT_TRUE(forget.forget_chosen());
    EXPECT_EQ(dialogs.messages.back().text, "已从成绩册中删除“李四”的全部记录");
    std::vector<std::string> left;
    // Opened anew, so the names come from the file and not from the dialog.
    const Gradebook book = Gradebook::open(gradebook);
    for (const PupilRecord& pupil : book.pupils(*book.find_class("三年级二班"))) {
        left.push_back(pupil.name);
    }
    EXPECT_EQ(left, (std::vector<std::string>{"张三", "王五"}));
    // The list of choices is refreshed after the removal: the class and the two pupils left.
    EXPECT_EQ(choices.count(), 3);
}

}  // namespace
}  // namespace mathpractice::testing
