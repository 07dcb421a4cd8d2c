// The bounds of one sheet: the length of the numbers and the work of the whole sheet, refused
// before anything is drawn.

#include "commands/generate_command.hpp"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace mathpractice {
namespace {

// Sets only the three text entries and leaves the other settings at their defaults, so the cases
// differ in nothing but range and count.
GenerateSettings settings(std::string min, std::string max, std::string count) {
    GenerateSettings s;
    s.min_text = std::move(min);
    s.max_text = std::move(max);
    s.count_text = std::move(count);
    return s;
}

// 10^(n-1): a number of n digits.
std::string digits(std::size_t n) {
    // n must be at least 1, because the first character is overwritten. digits(1001) is 10^1000,
    // exactly one more than the 1000 nines used as the longest accepted number.
    std::string text(n, '0');
    text[0] = '1';
    return text;
}

TEST(GenerateLimits, LongNumbersAndBigSheetsAreRefusedBeforeDrawing) {
    struct Case {
        GenerateSettings settings;
        const char* refusal;  // nullptr: accepted
    };
    const std::string longest = std::string(1000, '9');  // 1000 digits
    // The work counted is digits times questions: 1000 × 20000 and 200 × 100000 both give
    // 20,000,000 and pass, while 1000 × 20001 gives 20,001,000 and is refused. A minus sign does
    // not count as a digit.
    const Case cases[] = {
        {settings("1", longest, "1"), nullptr},
        {settings(std::string("-").append(longest), "0", "1"), nullptr},
        {settings("1", digits(1001), "1"), "生成题目失败：最大值超过 1000 位，数字最多 1000 位"},
        {settings(std::string("-").append(digits(1001)), "1", "1"),
         "生成题目失败：最小值超过 1000 位"},
        {settings("1", digits(1000000), "1"), "生成题目失败：最大值超过 1000 位"},
        {settings("1", longest, "20000"), nullptr},
        {settings("1", longest, "20001"),
         "生成题目失败：20001 道 1000 位数的题目超过一份练习题的上限"},
        {settings("1", std::string(200, '9'), "100000"), nullptr},
    };
    for (const Case& c : cases) {
        const auto checked = check_generate_settings(c.settings);
        if (c.refusal == nullptr) {
            // The streamed text is evaluated only when the expectation fails, so std::get does not
            // throw for an accepted case.
            EXPECT_TRUE(std::holds_alternative<CheckedSettings>(checked))
                << std::get<Message>(checked).text;
        } else {
            ASSERT_TRUE(std::holds_alternative<Message>(checked)) << c.refusal;
            EXPECT_TRUE(std::get<Message>(checked).text.starts_with(c.refusal))
                << std::get<Message>(checked).text;
        }
    }
}

// A carry rule costs the square of the digits per question; its bound counts that.
TEST(GenerateLimits, CarrySheetsAreBoundedByTheSquareOfTheDigits) {
    const GenerationOptions carry{.carry = CarryRule::some};
    struct Case {
        std::string max;
        std::string count;
        bool accepted;
    };
    // With the digits squared, 1000² × 200 is 200,000,000 and passes, and one more question is
    // refused. Likewise 44² × 100000 is 193,600,000, but 45² × 100000 is 202,500,000.
    const Case cases[] = {
        {std::string(1000, '9'), "200", true},
        {std::string(1000, '9'), "201", false},
        {std::string(44, '9'), "100000", true},
        {std::string(45, '9'), "100000", false},
    };
    for (const Case& c : cases) {
        const auto checked = check_generate_settings(settings("1", c.max, c.count));
        // All four cases stay under the plain bound, so a refusal below can come only from the
        // carry rule.
        ASSERT_TRUE(std::holds_alternative<CheckedSettings>(checked));
        const auto refused = options_refusal(carry, std::get<CheckedSettings>(checked));
        EXPECT_EQ(!refused.has_value(), c.accepted) << c.max.size() << " digits, " << c.count;
        if (refused) {
            EXPECT_TRUE(refused->text.starts_with("生成题目失败：")) << refused->text;
            EXPECT_NE(refused->text.find("进位题"), std::string::npos) << refused->text;
        }
        // The same sheet without a carry rule must pass, even where the carry sheet was refused.
        EXPECT_FALSE(options_refusal({}, std::get<CheckedSettings>(checked)));
    }
}

}  // namespace
}  // namespace mathpractice
