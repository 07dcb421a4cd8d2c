// Dense 口算 pages from the command line: --per-page read back with pdftotext, and the count
// per page refused before anything is written, with the most a page holds.
#include "cli_in_process.hpp"

#include "support/pdftotext.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace mathpractice::cli {
namespace {

// The pages pdftotext finds: one form feed after each.
long pages_of(const std::filesystem::path& pdf) {
    const std::string text = mathpractice::testing::pdftotext_output(pdf, "-layout");
    return std::count(text.begin(), text.end(), '\f');
}

// The number after "每页最多 " in a refusal.
int most_of(const std::string& refusal) {
    const std::string mark = "每页最多 ";
    const std::size_t at = refusal.find(mark);
    return at == std::string::npos ? -1 : std::stoi(refusal.substr(at + mark.size()));
}

TEST(CliPerPage, HundredNumberedQuestionsMakeOnePageOfEachDocument) {
    mathpractice::testing::TempFolder folder;
    const auto worksheet = folder.path() / "w.pdf";
    const auto answers = folder.path() / "a.pdf";
    for (const char* layout : {"list", "sheet"}) {
        const CliResult result =
            run({"--count", "100", "--max", "20", "--per-page", "100", "--numbered",
                 "--answer-layout", layout, "--seed", "5", "--worksheet", worksheet.string(),
                 "--answers", answers.string()});
        ASSERT_EQ(result.status, 0) << result.err;
        const std::string text = mathpractice::testing::pdftotext_output(worksheet, "-layout");
        if (text.empty()) GTEST_SKIP() << "pdftotext is not available";
        EXPECT_EQ(pages_of(worksheet), 1) << layout;
        EXPECT_EQ(pages_of(answers), 1) << layout;
    }
}

TEST(CliPerPage, TooManyPerPageIsRefusedWithTheMostThatFits) {
    mathpractice::testing::TempFolder folder;
    const auto worksheet = folder.path() / "w.pdf";
    const CliResult refused =
        run({"--count", "300", "--per-page", "200", "--worksheet", worksheet.string()});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("--per-page 200 太多：一页排 200 道题时字会小于 10 磅；每页最多 "),
              std::string::npos)
        << refused.err;
    EXPECT_FALSE(std::filesystem::exists(worksheet));
    const int most = most_of(refused.err);
    ASSERT_GT(most, 0) << refused.err;
    ASSERT_LT(most, 200);
    // The most is taken, and one more is not.
    const CliResult taken = run(
        {"--count", "300", "--per-page", std::to_string(most), "--worksheet", worksheet.string()});
    EXPECT_EQ(taken.status, 0) << taken.err;
    const CliResult one_more = run({"--count", "300", "--per-page", std::to_string(most + 1),
                                    "--worksheet", worksheet.string()});
    EXPECT_EQ(one_more.status, 2) << one_more.err;

    // A sheet file names its section and the key.
    const auto sheet_file = folder.path() / "sheet.toml";
    std::ofstream(sheet_file) << "[[section]]\nheading = \"口算\"\ncount = 300\nper_page = 200\n";
    const CliResult section =
        run({"--sheet", sheet_file.string(), "--worksheet", worksheet.string()});
    EXPECT_EQ(section.status, 1);
    EXPECT_NE(section.err.find("第 1 节“口算”：per_page = 200 太多："), std::string::npos)
        << section.err;
}

}  // namespace
}  // namespace mathpractice::cli
