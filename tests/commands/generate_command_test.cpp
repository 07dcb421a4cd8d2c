/*
 * Runs the generate command on settings as a user would type them and checks what comes back. The
 * fixture hands each set of settings to one generator with a fixed seed; a refused request is
 * judged by its missing questions and its message, a successful one by its count, its questions
 * and its message. Small builders derive the settings from the defaults, so a test spells out only
 * what it changes. The last two tests check the operator list and the digit choices directly,
 * without a generator.
 */
#include "commands/generate_command.hpp"

#include <gtest/gtest.h>

#include <string>

namespace mathpractice {
namespace {

class GenerateCommand : public ::testing::Test {
  protected:
    GenerateOutcome run(const GenerateSettings& settings) {
        return run_generate(settings, generator_);
    }

    // The generator is built from random_, and members are constructed in the order of their
    // declaration, so random_ must stay first. The fixed seed makes each test draw the same
    // questions on every run.
    RandomSource random_{20250101};
    MathQuestionGenerator generator_{random_};
};

GenerateSettings nothing_ticked() {
    GenerateSettings settings;
    // Only these two are switched off, as the other operations are unticked by default; the
    // OperatorList test relies on the empty list that results.
    settings.add = settings.subtract = false;
    return settings;
}

struct CheckCase {
    const char* what;
    GenerateSettings settings;
    Message expected;
};

Message error(const char* text) { return {MessageKind::error, "错误", text}; }

// The ticks keep their defaults, so the cases built from this pass the test for an operation and
// are decided by their texts.
GenerateSettings entries(const char* min_text, const char* max_text, const char* count_text) {
    GenerateSettings settings;
    settings.min_text = min_text;
    settings.max_text = max_text;
    settings.count_text = count_text;
    return settings;
}

// Takes its argument by value and returns the changed copy, so it can wrap entries(...) inside a
// table of cases.
GenerateSettings only_division(GenerateSettings settings) {
    settings.add = settings.subtract = false;
    settings.divide = true;
    return settings;
}

// Each case breaks the settings in several ways at once, so that only the first test of the
// fixed order may answer.
TEST_F(GenerateCommand, StopsAtTheFirstFailedCheckInTheFixedOrder) {
    GenerateSettings unticked = entries("abc", "?", "xyz");
    unticked.add = unticked.subtract = false;
    // The order the cases pin down is: an operation, whole bounds, minimum below maximum, a whole
    // count, a count of at least 1. With "5", "5" and "x", for example, the equal bounds answer
    // before the count is read. The last case would also fail in the generator, so its message
    // shows that the count is tested before any question is made.
    const CheckCase cases[] = {
        {"no operation, nonsense everywhere",
         unticked,
         {MessageKind::warning, "提示", "请至少选择一种运算类型！"}},
        {"bad minimum, bad count", entries("abc", "100", "xyz"), error("数字范围必须是整数！")},
        {"minimum above a bad maximum", entries("500", "1.5", "24"), error("数字范围必须是整数！")},
        {"space between sign and digits", entries("- 5", "100", "24"),
         error("数字范围必须是整数！")},
        {"equal bounds, bad count", entries("5", "5", "x"), error("最小值必须小于最大值！")},
        {"minimum above maximum, count 0", entries("7", "3", "0"), error("最小值必须小于最大值！")},
        {"count 2.5", entries("1", "100", "2.5"), error("题目数量必须是整数！")},
        {"count 0", entries("1", "100", "0"), error("题目数量必须至少为 1！")},
        {"count -3, a division that must fail", only_division(entries("0", "1", "-3")),
         error("题目数量必须至少为 1！")},
    };
    for (const CheckCase& c : cases) {
        const GenerateOutcome outcome = run(c.settings);
        EXPECT_FALSE(outcome.generated.has_value()) << c.what;
        EXPECT_EQ(outcome.message, c.expected) << c.what;
    }
}

TEST_F(GenerateCommand, GeneratorFailureEndsInTheCatchAllMessage) {
    // The range 0 to 1 and the count 24 pass every check on the settings, so the failure comes
    // from the generator itself.
    const GenerateOutcome outcome = run(only_division(entries("0", "1", "24")));
    EXPECT_FALSE(outcome.generated.has_value());
    EXPECT_EQ(outcome.message.kind, MessageKind::error);
    EXPECT_EQ(outcome.message.title, "错误");
    const std::string prefix = "生成题目失败：";
    ASSERT_TRUE(outcome.message.text.starts_with(prefix)) << outcome.message.text;
    // The wording after the prefix is left open, but there must be some: the prefix alone would
    // not tell the user the reason.
    EXPECT_GT(outcome.message.text.size(), prefix.size()) << "the generator's description";
}

TEST_F(GenerateCommand, CountAboveTheLimitIsRefusedAtOnceNamingTheLimit) {
    // 100001 is the first count over the limit, and the longest text exceeds any 64-bit integer,
    // so the limit must hold without the number overflowing on the way.
    for (const char* count : {"100001", "1000000000000",
                              "1"
                              "000000000000000000000000000000"}) {
        GenerateSettings settings;
        settings.count_text = count;
        const GenerateOutcome outcome = run(settings);
        EXPECT_FALSE(outcome.generated.has_value()) << count;
        EXPECT_TRUE(outcome.message.text.starts_with("生成题目失败：")) << count;
        EXPECT_NE(outcome.message.text.find("100000"), std::string::npos) << outcome.message.text;
    }
}

TEST_F(GenerateCommand, SuccessHoldsRecordsDictionariesAndTheCountByValue) {
    // Full-width digits between ideographic spaces, leading zeros and an underscore between digits
    // are all read as numbers: "007" is 7 and "1_000" is 1000. 100000 is the largest count
    // accepted.
    const std::pair<const char*, int> counts[] = {
        {"\u3000\uFF12\uFF14\u3000", 24}, {"007", 7}, {"1_000", 1000}, {"100000", 100000}};
    for (const auto& [text, value] : counts) {
        GenerateSettings settings;
        settings.count_text = text;
        const GenerateOutcome outcome = run(settings);
        ASSERT_TRUE(outcome.generated.has_value()) << outcome.message.text;
        const GeneratedQuestions& generated = *outcome.generated;
        EXPECT_EQ(generated.count, value);
        ASSERT_EQ(generated.questions.size(), static_cast<std::size_t>(value));
        EXPECT_EQ(outcome.message, (Message{MessageKind::information, "成功",
                                            "成功生成 " + std::to_string(value) + " 道练习题！"}));
    }
}

TEST_F(GenerateCommand, NegativeRangeIsPassedOnUnchanged) {
    GenerateSettings settings = nothing_ticked();
    settings.add = true;
    settings.min_text = "-20";
    settings.max_text = "20";
    settings.count_text = "200";
    const GenerateOutcome outcome = run(settings);
    ASSERT_TRUE(outcome.generated.has_value()) << outcome.message.text;
    // The bounds alone would also hold if negative numbers were raised to 0, so at least one
    // operand below 0 must turn up among the 400 drawn.
    bool saw_negative = false;
    for (const Question& q : outcome.generated->questions) {
        for (const Integer& operand : {q.terms()[0].value, q.terms()[1].value}) {
            EXPECT_GE(operand, -20);
            EXPECT_LE(operand, 20);
            saw_negative = saw_negative || operand < 0;
        }
    }
    EXPECT_TRUE(saw_negative);
}

TEST(OperatorList, FollowsTheTicksInTheFixedOrder) {
    GenerateSettings settings = nothing_ticked();
    EXPECT_TRUE(operator_list(settings).empty());
    // Subtraction and multiplication are ticked before addition and division, yet "+" comes first
    // in the second list: the order is that of the operations, not of the ticking.
    settings.subtract = settings.multiply = true;
    EXPECT_EQ(operator_list(settings), (std::vector<std::string>{"-", "\u00D7"}));
    settings.add = settings.divide = true;
    EXPECT_EQ(operator_list(settings), (std::vector<std::string>{"+", "-", "\u00D7", "\u00F7"}));
}

TEST(GetDigits, MapsTheFourChoicesAndNothingElse) {
    EXPECT_EQ(get_digits("不限制"), std::nullopt);
    EXPECT_EQ(get_digits("1位数"), 1);
    EXPECT_EQ(get_digits("2位数"), 2);
    EXPECT_EQ(get_digits("3位数"), 3);
    // The choice must match exactly. A leading blank or a missing last character gives no digit
    // limit, the same result as "不限制".
    for (const char* other : {"", "4位数", "2", " 2位数", "2位"}) {
        EXPECT_EQ(get_digits(other), std::nullopt) << other;
    }
}

}  // namespace
}  // namespace mathpractice
