// A sheet file of three sections end to end: both PDFs read back with pdftotext.
#include "cli_in_process.hpp"

#include "support/pdf_text.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace mathpractice::cli {
namespace {

TEST(CliSheet, ThreeSectionsShowTheirHeadingsAndNumberTheCardPerSection) {
    mathpractice::testing::TempFolder folder;
    const auto sheet_file = folder.path() / "sheet.toml";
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
    EXPECT_NE(result.err.find("成功生成 7 道练习题！"), std::string::npos) << result.err;
    const std::string sheet = mathpractice::testing::pdf_text(worksheet);
    const std::string card = mathpractice::testing::pdf_text(answers);
    if (sheet.empty()) GTEST_SKIP() << "pdftotext is not available";
    EXPECT_TRUE(sheet.starts_with("三年级计算练习")) << sheet;
    EXPECT_TRUE(card.starts_with("三年级计算练习（答案卡）")) << card;
    for (const std::string* text : {&sheet, &card}) {
        const std::size_t first = text->find("一、口算");
        const std::size_t second = text->find("二、用竖式计算");
        const std::size_t third = text->find("三、有余数除法");
        ASSERT_NE(first, std::string::npos);
        EXPECT_LT(first, second);
        EXPECT_LT(second, third);
        EXPECT_NE(third, std::string::npos);
    }
    // The card numbers each section from 1, and gives the remainders.
    EXPECT_NE(card.find("1.", card.find("二、用竖式计算")), std::string::npos);
    EXPECT_EQ(card.find("4.", card.find("二、用竖式计算")), std::string::npos);
    EXPECT_NE(card.find("……", card.find("三、有余数除法")), std::string::npos);

    // A bad file stops the run with its line and column, and nothing is written.
    std::ofstream(sheet_file) << "[[section]]\ncount = \"x\" \"y\"\n";
    std::filesystem::remove(worksheet);
    const CliResult refused =
        run({"--sheet", sheet_file.string(), "--worksheet", worksheet.string()});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("第 2 行第"), std::string::npos) << refused.err;
    EXPECT_FALSE(std::filesystem::exists(worksheet));
}

}  // namespace
}  // namespace mathpractice::cli
