// The questions that stand for the widest a sheet's settings can give.

#include "commands/columns_check.hpp"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace mathpractice {
namespace {

CheckedSettings checked(const GenerateSettings& settings) {
    return std::get<CheckedSettings>(check_generate_settings(settings));
}

bool has_answer(const std::vector<Question>& questions, const std::string& answer) {
    for (const Question& question : questions) {
        if (question.answer_text() == answer) return true;
    }
    return false;
}

TEST(WidestQuestions, BoundTheResultsOfEveryOperationWithEveryDigit) {
    struct Case {
        GenerateSettings settings;
        GenerationOptions options;
        std::string longest_answer;  // in nines
    };
    GenerationOptions remainders;
    remainders.division = DivisionRule::remainder;
    const std::vector<Case> cases = {
        {{.add = true, .subtract = false, .max_text = "50"}, {}, "999"},   // 100
        {{.add = false, .subtract = true, .max_text = "99"}, {}, "99"},    // 99 - 1
        {{.add = false, .multiply = true, .max_text = "99"}, {}, "9999"},  // 99 × 99
        {{.add = false, .subtract = false, .divide = true, .max_text = "1000"},
         remainders,
         "999……9"},  // 500……1
        // Operands of their own sizes are measured by their own ranges, not by the maximum.
        {{.add = false, .multiply = true, .max_text = "9"},
         {.sizes = {.first = SizeRange{10, 99999}, .second = SizeRange{2, 9}}},
         "9999999999"},  // each operand as long as the longer, as for one range
        {{.add = false, .subtract = true, .max_text = "9"},
         {.sizes = {.first = SizeRange{100, 9999}}},
         "9999"},  // at most the first operand
        {{.add = false, .subtract = false, .divide = true, .max_text = "9"},
         {.division = DivisionRule::remainder, .sizes = {.first = SizeRange{100, 99999}}},
         "99999……9"},  // 49999……1 at the longest
    };
    for (const Case& c : cases) {
        const std::vector<Question> questions = widest_questions(checked(c.settings), c.options);
        EXPECT_TRUE(has_answer(questions, c.longest_answer)) << c.longest_answer;
        std::string zeros = c.longest_answer;
        for (char& digit : zeros) {
            if (digit == '9') digit = '0';
        }
        EXPECT_TRUE(has_answer(questions, zeros)) << zeros;
        EXPECT_FALSE(has_answer(questions, "9" + c.longest_answer)) << c.longest_answer;
    }
}

}  // namespace
}  // namespace mathpractice
