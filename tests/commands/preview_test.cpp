#include "commands/preview.hpp"

#include <gtest/gtest.h>

#include <string>

namespace mathpractice {
namespace {

using namespace std::string_literals;

PreviewRun title(std::string text) { return {std::move(text), "title"}; }
PreviewRun question(std::string text) { return {std::move(text), "question"}; }
PreviewRun info(std::string text) { return {std::move(text), "info"}; }

TEST(WelcomeRuns, AreTheFourteenFixedRuns) {
    // Symbols and punctuation spelled as code points, so a look-alike character cannot pass.
    const std::vector<PreviewRun> expected{
        title("\U0001F389 欢迎使用数学练习题生成工具\n\n"),
        title("\u2728 功能特点:\n\n"),
        question("  \u2705 支持加\u3001减\u3001乘\u3001除四则运算\n"),
        question("  \u2705 可设置运算位数与数字范围\n"),
        question("  \u2705 一键生成规范排版的练习题\n"),
        question("  \u2705 自动包含姓名\u3001班级\u3001日期\u3001得分栏\n"),
        question("  \u2705 支持PDF导出和打印\n\n"),
        title("\U0001F4D6 使用说明:\n\n"),
        question("  1. 在左侧面板设置练习题参数\n"),
        question("  2. 点击\u300C生成练习题\u300D按钮\n"),
        question("  3. 预览生成的题目\n"),
        question("  4. 点击下载按钮获取PDF文件\n\n"),
        info("\U0001F4A1 适用于日常练习\u3001考试复习等多种场景\n\n"),
        title("\U0001F680 点击左侧\u300C生成练习题\u300D按钮开始使用\uFF01"),
    };
    EXPECT_EQ(welcome_runs(), expected);
}

QuestionDict dict(const char* num1, const char* num2, const char* symbol) {
    return MathQuestion(Integer(num1), Integer(num2), symbol).to_dict();
}

const std::string blanks_line =
    "姓名: __________   班级: __________   日期: __________   得分: __________\n";

TEST(QuestionPreviewRuns, PadsFieldsToTwentyCodePointsInRowsOfFour) {
    const std::vector<QuestionDict> questions{
        dict("12", "7", "+"),                      // 8 code points
        dict("6", "7", "\u00D7"),                  // 7 code points, 8 bytes
        dict("1234567890", "12345", "+"),          // exactly 20
        dict("12345678901", "1234567", "\u00F7"),  // 23, kept whole
        dict("5", "5", "-"),                       // alone on the second row
    };
    const std::vector<PreviewRun> expected{
        title("\U0001F4D0 数学练习题\n\n"),
        info(blanks_line),
        info("\n"),
        question("12 + 7 =" + std::string(12, ' ') + "6 \u00D7 7 =" + std::string(13, ' ') +
                 "1234567890 + 12345 =" + "12345678901 \u00F7 1234567 =" + "\n\n"),
        question("5 - 5 =" + std::string(13, ' ') + "\n\n"),
    };
    EXPECT_EQ(question_preview_runs(questions, "", ""), expected);
}

TEST(QuestionPreviewRuns, TrimsNameAndClassAndShowsBlanksForEmptyEntries) {
    const std::vector<QuestionDict> questions{dict("1", "2", "+")};
    struct Case {
        std::string name, class_, line;
    };
    const Case cases[] = {
        {"   ", "\u3000\u3000", blanks_line},
        {" 张三\u3000", "\t三年级二班\x1F",
         "姓名: 张三   班级: 三年级二班   日期: __________   得分: __________\n"},
    };
    for (const Case& c : cases) {
        const std::vector<PreviewRun> runs = question_preview_runs(questions, c.name, c.class_);
        ASSERT_EQ(runs.size(), 4u);
        EXPECT_EQ(runs[1], info(c.line)) << c.name;
    }
}

TEST(QuestionPreviewRuns, EmptyListGivesOnlyHeadingAndInformation) {
    const std::vector<PreviewRun> runs = question_preview_runs({}, "", "");
    EXPECT_EQ(join_runs(runs), "\U0001F4D0 数学练习题\n\n" + blanks_line + "\n");
}

}  // namespace
}  // namespace mathpractice
