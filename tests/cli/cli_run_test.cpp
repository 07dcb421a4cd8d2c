/*
 * Calls the command line inside the test process through run(), which hands back the exit status
 * and the texts of both output streams, and checks that the three agree. Status 0 is success, 1 a
 * refused setting, a failed generation or a failed export, and 2 a usage error. Messages are
 * expected on standard error, so that standard output holds the preview or the JSON and stays
 * empty in the failures checked for it. Tests that write files make a temporary folder of their
 * own, so they do not depend on their order.
 */
#include "cli_in_process.hpp"

#include "commands/export_command.hpp"

#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace mathpractice::cli {
namespace {

namespace fs = std::filesystem;

TEST(RunCli, WithoutOutputOptionsPrintsThePreviewAndOnlyTheMessage) {
    // The spaces around the name must be trimmed: the three spaces expected after it belong to the
    // layout. The class was not given and shows as a line to fill in.
    const CliResult r = run({"--name", " 张三 "});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "成功生成 24 道练习题！\n");  // no font search without a PDF
    EXPECT_TRUE(r.out.starts_with("\U0001F4D0 数学练习题\n\n姓名: 张三   班级: __________"))
        << r.out;
    std::vector<std::string> blocks;  // heading, information line, then one per row
    // Each block runs up to the next blank line, and adding 2 steps over both newlines. The
    // assertion inside also ends the test when no blank line is left; otherwise npos + 2 would
    // wrap to 1 and the loop would start over without end.
    for (std::size_t begin = 0, end; begin < r.out.size(); begin = end + 2) {
        end = r.out.find("\n\n", begin);
        ASSERT_NE(end, std::string::npos) << "every block ends in a blank line";
        blocks.push_back(r.out.substr(begin, end - begin));
    }
    // The 24 questions of the default stand four to a row, which gives 6 rows after the heading
    // and the information line.
    ASSERT_EQ(blocks.size(), 2u + 6u);
    for (std::size_t row = 2; row < blocks.size(); ++row) {
        // A question ends in one equals sign, so counting the signs counts the questions of the
        // row.
        EXPECT_EQ(std::count(blocks[row].begin(), blocks[row].end(), '='), 4) << blocks[row];
    }
}

TEST(RunCli, ShowsEveryMessageOfTheChecksOnStandardError) {
    struct Case {
        std::vector<std::string> arguments;
        std::string err;
    };
    // The first two cases hold two bad settings each, and the one message expected fixes the order
    // of the checks: operations, then range, then count. Equal bounds are refused, and 2.5 and -3
    // fail for different reasons, not an integer and below 1.
    const Case cases[] = {
        {{"--ops", "", "--min", "abc"}, "请至少选择一种运算类型！\n"},
        {{"--min", "abc", "--count", "xyz"}, "数字范围必须是整数！\n"},
        {{"--min=5", "--max=5"}, "最小值必须小于最大值！\n"},
        {{"--count", "2.5"}, "题目数量必须是整数！\n"},
        {{"--count=-3"}, "题目数量必须至少为 1！\n"},
    };
    for (const Case& c : cases) {
        const CliResult r = run(c.arguments);
        EXPECT_EQ(r.status, 1) << c.err;
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "") << c.err;
    }
    // The range 0 to 1 passes the checks of the settings, so this failure comes from drawing the
    // questions. Only the start of the message is fixed, and even with --json no empty list is
    // printed.
    const CliResult failed = run({"--ops", "÷", "--min", "0", "--max", "1", "--json"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_TRUE(failed.err.starts_with("生成题目失败：")) << failed.err;
    EXPECT_EQ(failed.out, "");
}

TEST(RunCli, JsonHoldsTheFiveKeysInOrderWithEveryDigit) {
    // The bounds are 10^30 and 10^30 + 50, too large for a 64-bit integer. They differ only in
    // their last two digits, which a double would round away.
    const std::vector<std::string> arguments{"--json",
                                             "--seed",
                                             "7",
                                             "--ops",
                                             "+",
                                             "--count",
                                             "5",
                                             "--min",
                                             "1000000000000000000000000000000",
                                             "--max",
                                             "1000000000000000000000000000050"};
    const CliResult r = run(arguments);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "成功生成 5 道练习题！\n");
    EXPECT_EQ(run(arguments).out, r.out) << "the same seed gives the same questions";

    // Groups 1 to 3 are the numbers and the answer, groups 4 and 5 the numbers repeated in the
    // text. The comma at the end is optional because the last object has none.
    const std::regex object(
        R"(  \{"num1": (\d+), "num2": (\d+), "operator": "\+", "answer": (\d+), )"
        R"("text": "(\d+) \+ (\d+) ="\},?)");
    std::istringstream lines(r.out);
    std::string line;
    std::vector<std::string> objects;
    while (std::getline(lines, line)) {
        if (line == "[" || line == "]") {
            continue;
        }
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, object)) << line;
        // Compared as text, so no number type has to hold 31 digits. A sum lies between 2 × 10^30
        // and 2 × 10^30 + 100 and so has 31 digits as well.
        EXPECT_EQ(m[1], m[4]);
        EXPECT_EQ(m[2], m[5]);
        EXPECT_EQ(m[3].length(), 31) << "a sum of two 31-digit numbers";
        objects.push_back(line);
    }
    EXPECT_EQ(objects.size(), 5u);
    EXPECT_TRUE(r.out.starts_with("[\n") && r.out.ends_with("}\n]\n")) << r.out;
}

TEST(RunCli, ExportFailureEndsTheRunWithStatusOne) {
    mathpractice::testing::TempFolder folder;
    // The folder "missing" is not created, so the questions are drawn and the export then fails.
    // That is why the success message still comes first.
    const std::string path = path_to_utf8(folder / "missing" / "a.pdf");
    const CliResult r = run({"--worksheet", path, "--count", "3"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(r.err.starts_with("成功生成 3 道练习题！\n")) << r.err;
    // The path is matched as text: a Windows path holds backslashes, which a pattern would read.
    ASSERT_TRUE(r.err.ends_with("\n")) << r.err;
    // Starting at size - 2 steps over the newline at the end. In "a\nb\n", of size 4, the search
    // from index 2 finds the newline at 1, and the last line starts at 2.
    const std::string last_line = r.err.substr(r.err.rfind('\n', r.err.size() - 2) + 1);
    EXPECT_TRUE(last_line.starts_with("下载练习题失败：")) << r.err;
    EXPECT_NE(last_line.find(path_to_utf8(folder / "missing")), std::string::npos) << r.err;
}

TEST(RunCli, RefusedGenerationMeetsTheEmptyListWarningOfEachExport) {
    mathpractice::testing::TempFolder folder;
    // --out asks for a worksheet and an answer card. The refused range does not keep either export
    // from being tried, so the warning about the empty list comes twice, yet no folder is made.
    const CliResult r = run({"--min", "x", "--out", path_to_utf8(folder / "sheets")});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.starts_with("数字范围必须是整数！\n")) << r.err;
    EXPECT_TRUE(r.err.ends_with("\n请先生成题目！\n请先生成题目！\n")) << r.err;
    EXPECT_FALSE(fs::exists(folder / "sheets"));
}

TEST(RunCli, UsageErrorsExitWithTwoAndPrintNothingOnStandardOutput) {
    // The first list spells out its type because the type of the loop's range cannot be deduced
    // from nested braces alone. The "x" in "+x" is a letter, not the sign ×, and the byte C3 opens
    // a two-byte UTF-8 character whose second byte is absent.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--bogus"},
                                                      {"--ops", "+x"},
                                                      {"--digits", "5"},
                                                      {"--columns", "0"},
                                                      {"--name", "\xC3"}}) {
        const CliResult r = run(arguments);
        EXPECT_EQ(r.status, 2) << arguments[0];
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(r.err.starts_with("math-practice-cli: ")) << r.err;
    }
}

// More columns are refused when a number of the sheet could not stand whole at 8 points in
// its cell; four columns or fewer never are: too long numbers then wrap inside their cell.
TEST(RunCli, ColumnsThatWouldBreakNumbersAreRefusedBeforeAnythingIsWritten) {
    const std::string smallest_of_100_digits = "1" + std::string(99, '0');
    // Parentheses matter here: with braces this would be a string of two characters.
    const std::string largest_of_100_digits(100, '9');
    struct Case {
        std::vector<std::string> settings;
        bool refused;
    };
    // The last two cases have the same 100-digit bounds and differ only in the columns, 4 against
    // 6.
    const std::vector<Case> cases{
        {{"--columns", "20"}, true},                               // "100" and "12. 107"
        {{"--columns", "20", "--max", "9", "--ops", "+"}, false},  // "24." and "18"
        {{"--columns", "4", "--min", smallest_of_100_digits, "--max", largest_of_100_digits},
         false},
        {{"--columns", "6", "--min", smallest_of_100_digits, "--max", largest_of_100_digits}, true},
    };
    for (const Case& c : cases) {
        mathpractice::testing::TempFolder folder;
        std::vector<std::string> arguments = c.settings;
        // The fixed seed draws the same questions on every run, so whether they fit does not
        // change.
        arguments.insert(arguments.end(),
                         {"--seed", "1", "--out", path_to_utf8(folder / "sheets")});
        const CliResult r = run(arguments);
        // Relies on each case beginning with --columns and its value.
        const std::string& columns = c.settings[1];
        if (c.refused) {
            EXPECT_EQ(r.status, 2) << columns;
            EXPECT_TRUE(r.err.starts_with("math-practice-cli: --columns " + columns + " 太多："))
                << r.err;
            EXPECT_NE(r.err.find("最多可以分 "), std::string::npos) << r.err;
            // The folder may be absent or empty. exists comes first because is_empty throws for a
            // path that is not there.
            EXPECT_TRUE(!fs::exists(folder / "sheets") || fs::is_empty(folder / "sheets"));
        } else {
            EXPECT_EQ(r.status, 0) << columns << r.err;
            EXPECT_EQ(std::distance(fs::directory_iterator(folder / "sheets"), {}), 2);
        }
    }
}

}  // namespace
}  // namespace mathpractice::cli
