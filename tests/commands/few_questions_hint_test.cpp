// The hint below a list whose settings allow fewer distinct questions than it holds: the real
// count of them, the advice that suits the operations, and no hint where there is nothing to
// explain.
#include "commands/few_questions_hint.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace mathpractice {
namespace {

GenerateSettings settings(bool add, bool subtract, bool multiply, bool divide, std::string digits,
                          std::string min, std::string max, std::string count) {
    return {add,
            subtract,
            multiply,
            divide,
            std::move(digits),
            std::move(min),
            std::move(max),
            std::move(count)};
}

TEST(FewQuestionsHint, GivesTheRealCountAndTheAdviceOfTheOperations) {
    struct Case {
        GenerateSettings settings;
        std::string hint;
    };
    const std::string divisions = "可在 更多选项 里选 表内除法 或 除数范围";
    const std::string wider = "可以放宽数的范围";
    const Case cases[] = {
        // 3位数 leaves 100 alone of 1–100: twelve times "100 ÷ 100 =".
        {settings(false, false, false, true, "3位数", "1", "100", "12"),
         "这组设置只能出 1 种不同的题目：" + divisions},
        // 2 × 2, 2 × 3, 3 × 2, 3 × 3.
        {settings(false, false, true, false, "不限制", "2", "3", "12"),
         "这组设置只能出 4 种不同的题目：" + wider},
        // 1-1, 2-1, 2-2, 3-1, 3-2, 3-3.
        {settings(false, true, false, false, "不限制", "1", "3", "7"),
         "这组设置只能出 6 种不同的题目：" + wider},
        // Four sums and three differences of 1 and 2.
        {settings(true, true, false, false, "不限制", "1", "2", "24"),
         "这组设置只能出 7 种不同的题目：" + wider},
        // Four sums and 2 ÷ 2: no list of divisions alone.
        {settings(true, false, false, true, "不限制", "1", "2", "12"),
         "这组设置只能出 5 种不同的题目：" + wider},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(few_questions_hint(c.settings, {}), std::optional<std::string>(c.hint)) << c.hint;
    }
}

TEST(FewQuestionsHint, NoHintWhereNothingNeedsExplaining) {
    GenerationOptions unique;
    unique.unique = true;
    GenerationOptions blanks;
    blanks.blank = BlankPlace::any;
    struct Case {
        const char* what;
        GenerateSettings settings;
        GenerationOptions options;
    };
    const Case cases[] = {
        {"the window's defaults", GenerateSettings{}, {}},
        {"as many distinct questions as asked for",
         settings(false, true, false, false, "不限制", "1", "3", "6"),
         {}},
        {"distinct questions asked for and found",
         settings(false, true, false, false, "不限制", "1", "3", "6"), unique},
        {"blanks, which count their own questions",
         settings(false, false, false, true, "3位数", "1", "100", "12"), blanks},
        {"settings the checks refuse",
         settings(true, true, false, false, "不限制", "5", "5", "24"),
         {}},
        {"no operation", settings(false, false, false, false, "不限制", "1", "100", "24"), {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(few_questions_hint(c.settings, c.options), std::nullopt) << c.what;
    }
}

}  // namespace
}  // namespace mathpractice
