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

bool has_answer(const std::vector<QuestionDict>& questions, const std::string& answer) {
    for (const QuestionDict& question : questions) {
        if (question.kind && question.kind->answer_text == answer) return true;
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
    };
    for (const Case& c : cases) {
        const std::vector<QuestionDict> questions =
            widest_questions(checked(c.settings), c.options);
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
