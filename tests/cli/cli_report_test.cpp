// --report from the command line: a class set recorded and marked, its report written as a PDF,
// and the files it refuses to write onto.

#include "cli_in_process.hpp"
#include "documents/utf8_path.hpp"

#include "support/pdftotext.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>

namespace mathpractice::cli {
namespace {

namespace fs = std::filesystem;
using mathpractice::testing::TempFolder;
using mathpractice::testing::write_text;

// Runs the command line in process against a temporary gradebook and checks the report PDF and the
// messages on standard error. The fixture's constructor records a class set for two pupils and
// keeps the sheet codes found in the JSON, which the first test needs to enter marks. Both tests
// go through report(), which points each run at the same gradebook, so marks entered by one run
// are there for the next. Reading a file whole as raw bytes serves the PDF header check and the
// comparison of the gradebook before and after a refusal.
std::string bytes_of(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class CliReport : public ::testing::Test {
  protected:
    // gtest's ASSERT macros cannot be used in a constructor, so a failed run is only recorded here
    // and the test body still starts; a test that indexes codes has to check its size first.
    CliReport() {
        write_text(names, "张三\n李四\n");
        const CliResult made =
            run({"--names", names.string(), "--class", "三年级二班", "--digits", "2位数", "--count",
                 "4", "--seed", "3", "--json", "--out", (folder.path() / "out").string(),
                 "--gradebook", gradebook.string()});
        EXPECT_EQ(made.status, 0) << made.err;
        // The pattern itself holds a closing parenthesis followed by a quote, which would end a
        // plain raw string early, hence the re delimiter.
        const std::regex code(R"re("code": "([2-9A-Z]{9})")re");
        for (std::sregex_iterator it(made.out.begin(), made.out.end(), code), end; it != end;
             ++it) {
            codes.push_back((*it)[1]);
        }
    }
    CliResult report(std::vector<std::string> arguments) const {
        arguments.insert(arguments.end(), {"--gradebook", gradebook.string()});
        return run(arguments);
    }

    TempFolder folder;
    fs::path gradebook = folder.path() / "gradebook.sqlite";
    fs::path names = folder.path() / "names.txt";
    // A Chinese name, made from UTF-8 as the program reads its arguments (a plain narrow string
    // is read in the ANSI code page on Windows).
    fs::path target = folder.path() / path_from_utf8("报告.pdf");
    std::vector<std::string> codes;
};

TEST_F(CliReport, AMarkedClassSetGetsItsReport) {
    ASSERT_EQ(codes.size(), 2u);
    const fs::path marks = folder.path() / "marks.csv";
    // Each sheet has four questions: the first pupil got 1 and 2 wrong, and the second pupil's
    // empty field means none wrong.
    write_text(marks, "编号,错题\n" + codes[0] + ",1 2\n" + codes[1] + ",\n");
    ASSERT_EQ(report({"--marks", marks.string()}).status, 0);
    const CliResult result = report({"--report", path_to_utf8(target), "--class", "三年级二班"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.err.find("班级报告PDF已保存到：\n" + path_to_utf8(target)), std::string::npos)
        << result.err;
    ASSERT_TRUE(fs::exists(target));
    EXPECT_TRUE(bytes_of(target).starts_with("%PDF-"));
    const std::string text = testing::pdftotext_output(target, "");
    // The checks above need no outside tool, so they have already counted when the text checks are
    // skipped.
    if (text.empty()) GTEST_SKIP() << "pdftotext cannot run here";
    for (const char* expected : {"三年级二班", "平均得分率", "两位数加法", "张三", "李四"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
}

TEST_F(CliReport, RefusalsNameTheirReasonAndWriteNothing) {
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        std::string says;
    };
    const std::vector<Case> cases{
        {"onto the gradebook", {"--report", gradebook.string()}, "是成绩册文件，不能写在成绩册上"},
        {"an unknown class",
         {"--report", path_to_utf8(target), "--class", "四年级一班"},
         "成绩册里没有班级“四年级一班”"},
        {"into a missing folder",
         {"--report", (folder.path() / "missing" / "r.pdf").string()},
         "保存班级报告失败："},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken afresh for each case, so a changed gradebook is blamed on the case that changed
        // it.
        const std::string before = bytes_of(gradebook);
        const CliResult result = report(c.arguments);
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
        EXPECT_EQ(bytes_of(gradebook), before);
        EXPECT_FALSE(fs::exists(target));
    }
}

}  // namespace
}  // namespace mathpractice::cli
