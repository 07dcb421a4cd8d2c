// --names, --unique and --carry end to end: the documents of a class set read back with
// pdftotext, and the refusals of the new options.

#include "cli_in_process.hpp"
#include "commands/export_command.hpp"
#include "documents/minus_sign.hpp"

#include "support/pdf_pages.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace mathpractice::cli {
namespace {

namespace fs = std::filesystem;
using mathpractice::testing::TempFolder;
using mathpractice::testing::write_text;

// Runs the command line tool in process with the class set options and holds its documents against
// its own JSON. JsonQuestion keeps the fields of one question as text; pupils_of fills it from the
// --json output, and that list then says what each PDF page must show. Tests that need files each
// make their own TempFolder, so no state passes between them. The tests that read PDFs are left
// out on Windows, while those after the #endif look only at status, streams and the file system
// and are built there too.
struct JsonQuestion {
    std::string num1, op, num2, answer, text;
};

// The suites below read the documents back with poppler's tools, which Windows lacks.
#ifndef _WIN32
// The questions of each pupil, in order, from the --json output of a class set.
std::vector<std::pair<std::string, std::vector<JsonQuestion>>> pupils_of(const std::string& json) {
    std::vector<std::pair<std::string, std::vector<JsonQuestion>>> pupils;
    // Each match is either a pupil's name (group 1) or a whole question (groups 2 to 6), so a
    // single pass keeps both in order. Numbers are matched as digits only: a question with a
    // negative operand or answer would be passed over and show up as a count that is too low.
    const std::regex item(
        R"re(\{"name": "([^"]*)"|\{"num1": (\d+), "num2": (\d+), "operator": "([^"]+)", "answer": (\d+), "text": "([^"]+)"\})re");
    for (std::sregex_iterator it(json.begin(), json.end(), item), end; it != end; ++it) {
        const std::smatch& m = *it;
        // Group 1 takes part only when the name alternative matched, even for an empty name, so it
        // tells the two kinds of match apart.
        if (m[1].matched) {
            pupils.push_back({m[1], {}});
        } else if (!pupils.empty()) {
            // The JSON has the operator after both numbers, the struct has it between them, hence
            // group 4 before group 3. A question met before any name has no owner and is dropped
            // by the check above.
            pupils.back().second.push_back({m[2], m[4], m[3], m[5], m[6]});
        }
    }
    return pupils;
}

// Works the question column by column from the units, as on paper. An operator other than "+" is
// treated as subtraction, so callers pass only + and - questions with plain digits. For 52 - 38
// the units give 2 - 8 < 0, a borrow; the tens give 5 - 3 - 1 = 1, no borrow, but the result stays
// true.
bool carries_or_borrows(const JsonQuestion& q) {
    std::string a = q.num1, b = q.num2;
    const std::size_t width = std::max(a.size(), b.size());
    // Leading zeros bring both numbers to one width, so 7 + 15 is worked as 07 + 15 and one index
    // serves both strings.
    a.insert(0, width - a.size(), '0');
    b.insert(0, width - b.size(), '0');
    int carry = 0;
    bool any = false;
    // The index is compared before it is decremented, so the body sees width - 1 down to 0 and the
    // unsigned value is never used after wrapping.
    for (std::size_t i = width; i-- > 0;) {
        const int x = a[i] - '0', y = b[i] - '0';
        carry = q.op == "+" ? (x + y + carry >= 10) : (x - y - carry < 0);
        any = any || carry != 0;
    }
    return any;
}

using mathpractice::testing::pdf_pages;

bool holds(const std::string& page, const std::string& text) {
    return page.find(text) != std::string::npos;
}

TEST(CliClassSet, AClassOfThreeGetsItsOwnSheetsAndCardsThatPair) {
    TempFolder folder;
    // A Windows line end, an empty line and spaces around a name are mixed in; the checks below
    // expect exactly three trimmed names in file order.
    write_text(folder / "class.txt", "张三\r\n\n  李四 \n王五\n");
    const fs::path sheets = folder / "sheets";
    const CliResult r = run({"--names", path_to_utf8(folder / "class.txt"), "--class", "三年级2班",
                             "--ops", "+-", "--digits", "2位数", "--carry", "some", "--unique",
                             "--out", path_to_utf8(sheets), "--json", "--seed", "7"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.err.starts_with("成功为 3 名学生各生成 24 道练习题！\n")) << r.err;

    const auto pupils = pupils_of(r.out);
    ASSERT_EQ(pupils.size(), 3u) << r.out;
    // Holds each pupil's first three question texts joined together; three entries at the end mean
    // that no two sheets begin alike.
    std::set<std::string> first_questions;
    for (const auto& [name, questions] : pupils) {
        ASSERT_EQ(questions.size(), 24u) << name;
        std::set<std::string> texts;
        for (const JsonQuestion& q : questions) {
            texts.insert(q.text);
            EXPECT_TRUE(carries_or_borrows(q)) << q.text;
            EXPECT_EQ(q.num1.size(), 2u) << q.text;
        }
        EXPECT_EQ(texts.size(), 24u) << name;
        first_questions.insert(questions[0].text + questions[1].text + questions[2].text);
    }
    EXPECT_EQ(pupils[0].first, "张三");
    EXPECT_EQ(pupils[1].first, "李四");
    EXPECT_EQ(pupils[2].first, "王五");
    EXPECT_EQ(first_questions.size(), 3u);  // three different sheets

    fs::path worksheet, answers;
    // The iterator gives no fixed order, so the file name decides which document is the worksheet
    // and which the card.
    for (const auto& entry : fs::directory_iterator(sheets)) {
        const std::string name = path_to_utf8(entry.path().filename());
        if (std::regex_match(name, std::regex("数学练习题_[0-9]{8}_[0-9]{6}\\.pdf"))) {
            worksheet = entry.path();
        } else if (std::regex_match(name, std::regex("数学答案卡_[0-9]{8}_[0-9]{6}\\.pdf"))) {
            answers = entry.path();
        } else {
            ADD_FAILURE() << "unexpected file " << name;
        }
    }
    const auto sheet_pages = pdf_pages(worksheet);
    const auto card_pages = pdf_pages(answers);
    ASSERT_EQ(sheet_pages.size(), 3u);
    ASSERT_EQ(card_pages.size(), 3u);
    // Page i belongs to pupil i: the JSON and both documents keep the order of the names file, and
    // 24 questions fit on one page.
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& [name, questions] = pupils[i];
        EXPECT_TRUE(holds(sheet_pages[i], "姓名: " + name)) << sheet_pages[i];
        EXPECT_TRUE(holds(sheet_pages[i], "班级: 三年级2班")) << sheet_pages[i];
        EXPECT_TRUE(holds(card_pages[i], "姓名: " + name)) << card_pages[i];
        for (std::size_t k = 0; k < questions.size(); ++k) {
            // A class set has the classroom pages, which draw minus as "−"; the JSON keeps "-".
            EXPECT_TRUE(holds(sheet_pages[i], with_minus_signs(questions[k].text)))
                << questions[k].text;
            EXPECT_TRUE(holds(card_pages[i],
                              std::to_string(k + 1) + ". " + with_minus_signs(questions[k].answer)))
                << name << " " << k + 1;
        }
    }
}

// --per-pupil: each pupil's own pair in --out, the same sheets as the combined files hold.
TEST(CliClassSet, PerPupilWritesAPairForEachPupilWithTheCombinedFilesPages) {
    TempFolder folder;
    // A slash cannot stand in a file name, so the file is expected under 李_四 while the page itself
    // still prints 李/四.
    write_text(folder / "class.txt", "张三\n李/四\n");
    const fs::path own = folder / "own";
    // The combined worksheet goes outside the --out folder, so the listing below meets only the
    // pupils' own files.
    const CliResult r =
        run({"--names", path_to_utf8(folder / "class.txt"), "--count", "6", "--seed", "3", "--out",
             path_to_utf8(own), "--per-pupil", "--worksheet", path_to_utf8(folder / "all.pdf")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("共 4 个文件（每名学生一份练习题、一份答案卡）已保存到：\n"),
              std::string::npos)
        << r.err;
    std::map<std::string, fs::path> files;  // by pupil and kind
    for (const auto& entry : fs::directory_iterator(own)) {
        const std::string name = path_to_utf8(entry.path().filename());
        std::smatch m;
        ASSERT_TRUE(std::regex_match(
            name, m,
            std::regex("(数学练习题|数学答案卡)_[0-9]{8}_[0-9]{6}_(01_张三|02_李_四)\\.pdf")))
            << name;
        // The key joins pupil and kind, as in 01_张三数学练习题. The pattern allows two pupils and two
        // kinds, so four entries mean that every combination is there and the lookups below do not
        // insert empty paths.
        files[m[2].str() + m[1].str()] = entry.path();
    }
    ASSERT_EQ(files.size(), 4u);
    const auto combined = pdf_pages(folder / "all.pdf");
    ASSERT_EQ(combined.size(), 2u);
    // Comparing with a vector of one element checks the number of pages as well as the text.
    EXPECT_EQ(pdf_pages(files["01_张三数学练习题"]), std::vector<std::string>{combined[0]});
    EXPECT_EQ(pdf_pages(files["02_李_四数学练习题"]), std::vector<std::string>{combined[1]});
    EXPECT_TRUE(holds(pdf_pages(files["02_李_四数学答案卡"]).at(0), "姓名: 李/四"));
}

// Sheets of two pages: each page names its pupil and carries its number within the pupil's
// sheet, so that loose pages of the set find their owner.
TEST(CliClassSet, EveryPageOfATwoPageSheetNamesItsPupilAndItsNumber) {
    TempFolder folder;
    write_text(folder / "class.txt", "张三\n李四\n");
    const CliResult r = run({"--names", path_to_utf8(folder / "class.txt"), "--count", "100",
                             "--seed", "5", "--worksheet", path_to_utf8(folder / "sheets.pdf"),
                             "--answers", path_to_utf8(folder / "cards.pdf")});
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* file : {"sheets.pdf", "cards.pdf"}) {
        SCOPED_TRACE(file);
        const auto pages = pdf_pages(folder / file);
        ASSERT_EQ(pages.size(), 4u);
        const char* owners[] = {"张三", "张三", "李四", "李四"};
        for (std::size_t i = 0; i < pages.size(); ++i) {
            EXPECT_TRUE(holds(pages[i], std::string("姓名: ") + owners[i])) << pages[i];
            // pdftotext drops the spaces between the Chinese characters and the numbers.
            std::string page = pages[i];
            std::erase(page, ' ');
            // i % 2 + 1 starts again for each pupil: the four pages of the file must be numbered
            // 1, 2, 1, 2.
            const std::string number = "第" + std::to_string(i % 2 + 1) + "页/共2页";
            EXPECT_TRUE(holds(page, number)) << pages[i];
        }
        // The second page is the end of the first pupil's sheet, so the next pupil must not appear
        // on it yet.
        EXPECT_FALSE(holds(pages[1], "李四")) << pages[1];
    }
}

// A single pupil's card names the pupil on the classroom pages; the usual card stays as it is.
TEST(CliClassSet, ASinglePupilsCardNamesThePupilOnTheClassroomPages) {
    TempFolder folder;
    struct Case {
        std::vector<std::string> options;
        bool named;
    };
    const Case cases[] = {{{"--numbered"}, true}, {{"--time-limit", "5"}, true}, {{}, false}};
    for (const Case& c : cases) {
        // c has to be a reference into the array for &c - cases to give its index; each case then
        // writes a card of its own.
        const fs::path card = folder / ("card" + std::to_string(&c - cases) + ".pdf");
        std::vector<std::string> arguments{"--name", "张三",      "--seed",
                                           "5",      "--answers", path_to_utf8(card)};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        SCOPED_TRACE(c.options.empty() ? "usual" : c.options.front());
        const CliResult r = run(arguments);
        ASSERT_EQ(r.status, 0) << r.err;
        const auto pages = pdf_pages(card);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(holds(pages[0], "姓名: 张三"), c.named) << pages[0];
    }
}
#endif

TEST(CliClassSet, TheSeedMakesTheWholeSetReproducible) {
    TempFolder folder;
    write_text(folder / "class.txt", "甲\n乙\n");
    const std::vector<std::string> arguments{
        "--names", path_to_utf8(folder / "class.txt"), "--unique", "--json", "--seed", "42"};
    const CliResult first = run(arguments);
    ASSERT_EQ(first.status, 0) << first.err;
    // The whole output is compared, so the questions of every pupil must repeat, not just the
    // first sheet.
    EXPECT_EQ(run(arguments).out, first.out);
    // The preview shows each pupil's sheet in turn.
    const CliResult preview = run({"--names", path_to_utf8(folder / "class.txt"), "--seed", "42"});
    EXPECT_NE(preview.out.find("姓名: 甲"), std::string::npos) << preview.out;
    EXPECT_LT(preview.out.find("姓名: 甲"), preview.out.find("姓名: 乙")) << preview.out;
}

TEST(CliClassSet, WithoutTheNewOptionsTheRunIsAsBefore) {
    const CliResult plain = run({"--ops", "+-×÷", "--json", "--seed", "3"});
    ASSERT_EQ(plain.status, 0);
    // Asking for any carry must draw the same questions from the seed as leaving the option out.
    EXPECT_EQ(run({"--ops", "+-×÷", "--json", "--seed", "3", "--carry", "any"}).out, plain.out);
}

TEST(CliClassSet, RefusalsAreClearAndStopTheRun) {
    TempFolder folder;
    write_text(folder / "empty.txt", "\n \n");
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string says;
    };
    // Status 2 stands for options that are refused as such, status 1 for a missing or empty names
    // file and for settings that cannot be met. With a maximum of 4 the largest sum is 4 + 4 = 8,
    // which never carries; 41 questions are one more than the 40 the message reports.
    const std::vector<Case> cases{
        {{"--names", path_to_utf8(folder / "nobody.txt")}, 1, "找不到名单文件“"},
        {{"--names", path_to_utf8(folder / "empty.txt")}, 1, "没有任何名字"},
        {{"--names", path_to_utf8(folder / "empty.txt"), "--name", "张三"}, 2, "不能同时使用"},
        {{"--carry", "maybe"}, 2, "--carry 只接受 any、none、some"},
        {{"--unique", "--min", "1", "--max", "5", "--count", "41"},
         1,
         "生成题目失败：不重复的题目不够：按这些设置只有 40 道不同的题目"},
        {{"--carry", "some", "--max", "4"}, 1, "生成题目失败：按这些设置出不了有进位的加法题"},
        {{"--carry", "none", "--min", "-5", "--max", "5"}, 1, "含有负数"},
    };
    for (const Case& c : cases) {
        const CliResult r = run(c.arguments);
        EXPECT_EQ(r.status, c.status) << c.says;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << c.says;
    }
}

// A class set whose columns are refused writes no pupil's files: the refusal comes from the
// settings before the first sheet is drawn.
TEST(CliClassSet, RefusedColumnsWriteNoPupilFiles) {
    TempFolder folder;
    write_text(folder / "class.txt", "张三\n李四\n王五\n");
    const CliResult r = run({"--names", path_to_utf8(folder / "class.txt"), "--per-pupil", "--out",
                             path_to_utf8(folder / "out"), "--ops", "+", "--max", "10000000000000",
                             "--columns", "6", "--seed", "1"});
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_TRUE(r.err.starts_with("math-practice-cli: --columns 6 太多：")) << r.err;
    // Both no folder and an empty one will do. The test for existence comes first because is_empty
    // throws for a path that does not exist.
    EXPECT_TRUE(!fs::exists(folder / "out") || fs::is_empty(folder / "out"));
}

}  // namespace
}  // namespace mathpractice::cli
