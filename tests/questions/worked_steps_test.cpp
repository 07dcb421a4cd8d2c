#include "questions/generation_options.hpp"
#include "questions/question.hpp"
#include "questions/three_steps.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace mathpractice {
namespace {

using enum Operation;

// 脱式 of questions as the textbook writes it: one operation a line, brackets first, × and ÷
// before + and -, otherwise from left to right.
TEST(WorkedSteps, OneOperationALineInTheSchoolOrder) {
    struct Case {
        Question question;
        std::string text;
        std::vector<std::string> steps;
    };
    const std::vector<Case> cases{
        {Question::two_step(72, add, 6, multiply, 3, Brackets::none),
         "72 + 6 × 3 =",
         {"72 + 18", "90"}},
        {Question::two_step(12, subtract, 4, divide, 2, Brackets::first),
         "(12 - 4) ÷ 2 =",
         {"8 ÷ 2", "4"}},
        {Question::two_step(20, subtract, 8, subtract, 2, Brackets::none),
         "20 - 8 - 2 =",
         {"12 - 2", "10"}},
        {Question::two_step(20, subtract, 8, subtract, 2, Brackets::second),
         "20 - (8 - 2) =",
         {"20 - 6", "14"}},
        {Question::two_step(48, divide, 4, multiply, 2, Brackets::none),
         "48 ÷ 4 × 2 =",
         {"12 × 2", "24"}},
        // × before +, though the "-" stands further left.
        {Question::three_step({40, 12, 3, 5}, {subtract, add, multiply}, {0, 2, 1}),
         "40 - 12 + 3 × 5 =",
         {"40 - 12 + 15", "28 + 15", "43"}},
        // Two products: the left one first.
        {Question::three_step({5, 4, 30, 6}, {multiply, add, divide}, {0, 2, 1}),
         "5 × 4 + 30 ÷ 6 =",
         {"20 + 30 ÷ 6", "20 + 5", "25"}},
        {Question::three_step({36, 24, 7, 2}, {add, divide, subtract}, {0, 2, 1}),
         "(36 + 24) ÷ (7 - 2) =",
         {"60 ÷ (7 - 2)", "60 ÷ 5", "12"}},
        // Inside the brackets × before -.
        {Question::three_step({8, 30, 6, 2}, {multiply, subtract, multiply}, {2, 1, 0}),
         "8 × (30 - 6 × 2) =",
         {"8 × (30 - 12)", "8 × 18", "144"}},
        // Brackets before the × that stands left of them.
        {Question::three_step({4, 5, 10, 7}, {multiply, subtract, subtract}, {0, 2, 1}),
         "4 × 5 - (10 - 7) =",
         {"4 × 5 - 3", "20 - 3", "17"}},
        {Question::three_step({100, 5, 4, 3}, {subtract, multiply, add}, {2, 1, 0}),
         "100 - 5 × (4 + 3) =",
         {"100 - 5 × 7", "100 - 35", "65"}},
        {Question::decimal_two_step({"1.5", "0.5", "2"}, add, multiply, Brackets::none, "2.5"),
         "1.5 + 0.5 × 2 =",
         {"1.5 + 1", "2.5"}},
        {Question::decimal_two_step({"4.5", "1.5", "0.2"}, subtract, divide, Brackets::first, "15"),
         "(4.5 - 1.5) ÷ 0.2 =",
         {"3 ÷ 0.2", "15"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.question.text(), c.text);
        EXPECT_EQ(c.question.steps(), c.steps);
        EXPECT_EQ(c.question.steps().back(), c.question.answer_text());
        const QuestionDict dict = c.question.to_dict();
        ASSERT_TRUE(dict.kind.has_value());
        EXPECT_EQ(dict.kind->steps, c.steps);
        // The steps are for the page, not for the JSON object.
        for (const KindField& field : dict.kind->fields) EXPECT_NE(field.key, "steps");
    }
    EXPECT_TRUE(Question(MathQuestion(3, 4, "+")).steps().empty());
}

TEST(WorkedSteps, ThreeStepQuestionsAreDictionariesOfTheirOwnKind) {
    const Question q = Question::three_step({36, 24, 7, 2}, {add, divide, subtract}, {0, 2, 1});
    EXPECT_EQ(q.kind(), QuestionKind::three_step);
    EXPECT_EQ(q.answer(), 12);
    const QuestionDict dict = q.to_dict();
    ASSERT_TRUE(dict.kind.has_value());
    EXPECT_EQ(dict.kind->kind, "three_step");
    EXPECT_EQ(dict.kind->answer_text, "12");
    EXPECT_EQ(dict.kind->fields[1].value, KindField::Value(std::vector<Integer>{36, 24, 7, 2}));
}

// Brackets only where they change the order, never one inside another.
TEST(ThreeStepShapes, BracketsThatMatterAndStandOneDeep) {
    struct Case {
        ThreeOperations operations;
        BracketRule rule;
        std::size_t shapes;
    };
    const Case cases[] = {
        {{add, add, add}, BracketRule::some, 1},  // a + (b + c) is a + b + c
        {{add, add, add}, BracketRule::always, 0},
        {{add, add, add}, BracketRule::none, 1},
        // ((a - b) - c) - d, (a - (b - c)) - d, (a - b) - (c - d), a - (b - c - d); not
        // a - (b - (c - d)), two deep.
        {{subtract, subtract, subtract}, BracketRule::some, 4},
        {{subtract, subtract, subtract}, BracketRule::always, 3},
        {{add, multiply, subtract}, BracketRule::none, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(three_step_shapes(c.operations, c.rule).size(), c.shapes);
    }
}

// Over many draws every operation stands in every place, with and without brackets, and every
// answer, worked out again from the steps' own numbers, is the question's.
TEST(ThreeStepDraws, EveryOperationInEveryPlaceAndBothShapes) {
    const GenerationOptions options{.steps = 3};
    const QuestionPlan plan(options, {"+", "-", "×", "÷"}, 1, 100);
    RandomSource random(7);
    const std::vector<Question> questions = plan.draw_questions(4000, random);
    std::map<std::pair<std::size_t, Operation>, int> places;
    int bracketed = 0;
    for (const Question& q : questions) {
        ASSERT_EQ(q.kind(), QuestionKind::three_step) << q.text();
        for (std::size_t i = 0; i < 3; ++i) ++places[{i, q.operations()[i]}];
        if (q.text().find('(') != std::string::npos) ++bracketed;
        const std::vector<std::string> steps = q.steps();
        ASSERT_EQ(steps.size(), 3u) << q.text();
        EXPECT_EQ(steps.back(), q.answer_text()) << q.text();
    }
    EXPECT_EQ(places.size(), 12u);
    for (const auto& [place, seen] : places) EXPECT_GT(seen, 4000 / 4 / 3) << place.first;
    EXPECT_GT(bracketed, 4000 / 5);
    EXPECT_LT(bracketed, 4000 * 4 / 5);
}

TEST(ThreeStepDraws, DecimalsAndImpossibleSettingsAreRefused) {
    GenerationOptions decimals{.steps = 3};
    decimals.numbers.decimals = 1;
    EXPECT_THROW(QuestionPlan(decimals, {"+"}, 0, 10), QuestionSettingsError);
    // Three additions never take brackets that matter.
    const GenerationOptions always{.steps = 3, .brackets = BracketRule::always};
    EXPECT_THROW(QuestionPlan(always, {"+"}, 1, 100), QuestionSettingsError);
    EXPECT_THROW(QuestionPlan(GenerationOptions{.steps = 4}, {"+"}, 1, 100), QuestionSettingsError);
}

}  // namespace
}  // namespace mathpractice
