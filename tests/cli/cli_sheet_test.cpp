// A sheet file of three sections end to end: both PDFs read back with pdftotext.
#include "cli/terminal_text.hpp"
#include "cli_in_process.hpp"

#include "support/pdf_text.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace mathpractice::cli {
namespace {

// Writes small sheet files and checks what comes out of them as PDFs, as a terminal preview and as
// a preset list. Most runs happen in process through run(), with output and messages caught as
// strings. The last test instead starts a copy of the built program through the shell, because it
// needs a preset folder of its own beside the program, and reads the output back from files. Text
// is checked by position: a heading is found first, then what follows it is searched.
TEST(CliSheet, ThreeSectionsShowTheirHeadingsAndNumberTheCardPerSection) {
    mathpractice::testing::TempFolder folder;
    const auto sheet_file = folder.path() / "sheet.toml";
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the run reads it.
    std::ofstream(sheet_file) << R"(title = "三年级计算练习"
[[section]]
heading = "一、口算"
ops = "+"
count = 3
[[section]]
heading = "二、用竖式计算"
ops = "×"
digits = 2
count = 2
vertical = true
[[section]]
heading = "三、有余数除法"
ops = "÷"
division = "remainder"
min = 10
max = 99
count = 2
vertical = true
)";
    const auto worksheet = folder.path() / "w.pdf";
    const auto answers = folder.path() / "a.pdf";
    const CliResult result = run({"--sheet", sheet_file.string(), "--seed", "3", "--worksheet",
                                  worksheet.string(), "--answers", answers.string()});
    ASSERT_EQ(result.status, 0) << result.err;
    // 3 + 2 + 2 questions over the three sections.
    EXPECT_NE(result.err.find("成功生成 7 道练习题！"), std::string::npos) << result.err;
    const std::string sheet = mathpractice::testing::pdf_text(worksheet);
    const std::string card = mathpractice::testing::pdf_text(answers);
    // Leaves the whole test, so the bad-file check at the end is not reached either.
    if (sheet.empty()) GTEST_SKIP() << "pdftotext is not available";
    EXPECT_TRUE(sheet.starts_with("三年级计算练习")) << sheet;
    EXPECT_TRUE(card.starts_with("三年级计算练习（答案卡）")) << card;
    for (const std::string* text : {&sheet, &card}) {
        const std::size_t first = text->find("一、口算");
        const std::size_t second = text->find("二、用竖式计算");
        const std::size_t third = text->find("三、有余数除法");
        ASSERT_NE(first, std::string::npos);
        // A heading that is missing gives npos, the largest value, so a missing second heading
        // fails the next comparison and a missing third one fails the last check.
        EXPECT_LT(first, second);
        EXPECT_LT(second, third);
        EXPECT_NE(third, std::string::npos);
    }
    // The card numbers each section from 1, and gives the remainders.
    EXPECT_NE(card.find("1.", card.find("二、用竖式计算")), std::string::npos);
    // The first section has three questions, so numbering that ran on would start the second
    // section at 4. Counted from 1, no later section gets past 2.
    EXPECT_EQ(card.find("4.", card.find("二、用竖式计算")), std::string::npos);
    EXPECT_NE(card.find("……", card.find("三、有余数除法")), std::string::npos);

    // A bad file stops the run with its line and column, and nothing is written.
    std::ofstream(sheet_file) << "[[section]]\ncount = \"x\" \"y\"\n";
    // The good run above left this file behind; without removing it the last check could not tell
    // whether the refused run wrote one.
    std::filesystem::remove(worksheet);
    const CliResult refused =
        run({"--sheet", sheet_file.string(), "--worksheet", worksheet.string()});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("第 2 行第"), std::string::npos) << refused.err;
    EXPECT_FALSE(std::filesystem::exists(worksheet));
}

// The terminal preview of a sheet file keeps its title and shows each section under its heading.
TEST(CliSheet, PreviewShowsTheTitleAndEachSectionUnderItsHeading) {
    mathpractice::testing::TempFolder folder;
    const auto sheet_file = folder.path() / "sheet.toml";
    std::ofstream(sheet_file) << R"(title = "口算天天练"
[[section]]
heading = "一、加法"
ops = "+"
count = 2
[[section]]
heading = "二、减法"
ops = "-"
count = 5
)";
    const CliResult result = run({"--sheet", sheet_file.string(), "--seed", "1", "--preview"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(result.out.starts_with("\U0001F4D0 口算天天练\n")) << result.out;
    const std::size_t first = result.out.find("一、加法\n");
    const std::size_t second = result.out.find("二、减法\n");
    ASSERT_NE(first, std::string::npos) << result.out;
    ASSERT_NE(second, std::string::npos) << result.out;
    // Cut from the first heading up to the second, so each part holds one section's questions and
    // a sign from the wrong section shows up. The signs are searched with spaces around them, as
    // they stand between operands.
    const std::string additions = result.out.substr(first, second - first);
    const std::string subtractions = result.out.substr(second);
    EXPECT_EQ(additions.find(" - "), std::string::npos) << additions;
    EXPECT_EQ(subtractions.find(" + "), std::string::npos) << subtractions;
}

// The preset list lines its titles up in one column, counting Chinese characters as two; each
// book's heading stands on a line of its own above its presets.
TEST(CliSheet, PresetTitlesStandInOneColumn) {
    const CliResult result = run({"--list-presets"});
    ASSERT_EQ(result.status, 0) << result.err;
    std::istringstream lines(result.out);
    std::set<std::size_t> title_columns;
    std::vector<std::string> books;
    for (std::string line; std::getline(lines, line);) {
        // Preset lines are indented by two spaces; a line without the indent is taken as a book's
        // heading.
        if (!line.starts_with("  ")) {
            books.push_back(line);
            continue;
        }
        // The search starts after the indent, so it finds the run of spaces between the preset's
        // name and its title. In "  abc   T" the gap is at 5 and the title at 8.
        const std::size_t gap = line.find("  ", 2);
        ASSERT_NE(gap, std::string::npos) << line;
        const std::size_t title = line.find_first_not_of(' ', gap);
        // Measured in terminal columns and not in bytes, as Chinese characters take three bytes in
        // UTF-8 but two columns. One value left in the set means the titles line up.
        title_columns.insert(terminal_width(line.substr(0, title)));
    }
    EXPECT_EQ(title_columns.size(), 1u) << result.out;
    // Must stop the test when it fails, since books[5] is read below.
    ASSERT_GE(books.size(), 6u) << result.out;
    EXPECT_EQ(books[0], "一年级上册");
    EXPECT_EQ(books[5], "三年级下册");
    EXPECT_NE(result.out.find("一年级上册\n  g1-up-1-add-sub-10 "), std::string::npos)
        << result.out;
}

#ifndef _WIN32
// --list-presets of a program whose preset folder holds one broken file: the good presets are
// listed, the broken one is named on standard error, and the run succeeds.
TEST(CliSheet, PresetListNamesABrokenPresetAndListsTheOthers) {
    namespace fs = std::filesystem;
    mathpractice::testing::TempFolder folder;
    const fs::path program = folder.path() / "math-practice-cli";
    // The program is copied so that it finds the presets folder made next to it and not the one it
    // was built with.
    fs::copy_file(MP_CLI_PROGRAM, program);
    fs::create_directory(folder.path() / "presets");
    mathpractice::testing::write_text(folder.path() / "presets" / "a-good.toml",
                                      "title = \"口算\"\n[[section]]\nops = \"+\"\n");
    // The second 5 is the first character that does not belong: in "count = 5 5" it stands in
    // column 11, the column expected in the messages below.
    mathpractice::testing::write_text(folder.path() / "presets" / "b-broken.toml",
                                      "[[section]]\ncount = 5 5\n");
    const fs::path out = folder.path() / "out.txt";
    const fs::path err = folder.path() / "err.txt";
    // The paths are in single quotes so that spaces in them survive the shell, while the arguments
    // are left bare so that the shell splits them into words. Both output files are emptied by
    // each run, so they must be read before the next one.
    const auto run_program = [&](const std::string& arguments) {
        std::string command;
        for (const std::string& word :
             std::initializer_list<std::string>{"'", program.string(), "' ", arguments, " >'",
                                                out.string(), "' 2>'", err.string(), "'"}) {
            command += word;
        }
        const int status = std::system(command.c_str());
        // system() returns a wait status, not the exit code. A program ended by a signal gives -1,
        // which matches neither 0 nor 1.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(run_program("--list-presets"), 0) << mathpractice::testing::read_text(err);
    // Compared whole, so a trace of the broken preset on standard output would fail here.
    EXPECT_EQ(mathpractice::testing::read_text(out), "a-good  口算\n");
    const std::string named = mathpractice::testing::read_text(err);
    EXPECT_NE(named.find("b-broken.toml”第 2 行第 11 列"), std::string::npos) << named;

    EXPECT_EQ(run_program("--preset a-good --seed 1"), 0) << mathpractice::testing::read_text(err);
    // The broken file is only reported while listing, but asking for it by name fails the run.
    EXPECT_EQ(run_program("--preset b-broken"), 1);
    EXPECT_NE(mathpractice::testing::read_text(err).find("b-broken.toml”第 2 行第 11 列"),
              std::string::npos)
        << mathpractice::testing::read_text(err);
}
#endif

}  // namespace
}  // namespace mathpractice::cli
