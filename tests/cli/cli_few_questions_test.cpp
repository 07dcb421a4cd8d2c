// The hint of settings that allow only a few distinct questions: on standard error after the
// success message, the questions and standard output as without it.
#include "cli_in_process.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace mathpractice::cli {
namespace {

// Checks where the hint about too few distinct questions appears: after the success message on
// standard error, not in standard output, and not at all when the settings give enough. The count
// of matches moves on by one character each time, so overlapping ones would count too.
std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

TEST(CliFewQuestions, HintFollowsTheSuccessMessageOnStandardErrorOnly) {
    const CliResult r = run({"--ops", "÷", "--digits", "3位数", "--count", "12"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err,
              "成功生成 12 道练习题！\n"
              "这组设置只能出 1 种不同的题目：可在 更多选项 里选 表内除法 或 除数范围\n");
    // Only one question is possible with these settings, so all 12 places must repeat it.
    EXPECT_EQ(occurrences(r.out, "100 ÷ 100 ="), 12u) << r.out;
    EXPECT_EQ(r.out.find("不同的题目"), std::string::npos) << r.out;

    const CliResult json = run({"--ops", "÷", "--digits", "3", "--count", "12", "--json"});
    EXPECT_EQ(json.status, 0);
    EXPECT_NE(json.err.find("这组设置只能出 1 种不同的题目"), std::string::npos) << json.err;
    EXPECT_EQ(json.out.find("不同的题目"), std::string::npos);
}

TEST(CliFewQuestions, NoHintForTheDefaultsOrEnoughQuestions) {
    for (const auto& arguments :
         {std::vector<std::string>{},
          std::vector<std::string>{"--ops", "-", "--max", "3", "--count", "6"}}) {
        const CliResult r = run(arguments);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err.find("不同的题目"), std::string::npos) << r.err;
    }
    // Full equality shows that nothing follows the success message, whatever the wording of a
    // hint.
    EXPECT_EQ(run({}).err, "成功生成 24 道练习题！\n");
}

}  // namespace
}  // namespace mathpractice::cli
