/*
 * Draws ten questions from fixed seeds and compares them, answers included, with stored text. Each
 * row goes through QuestionPlan, and rows with default options go through MathQuestionGenerator as
 * well, so both ways must use up the random source alike. Each run starts from a newly seeded
 * source, because a single extra draw would shift the questions after it.
 */
#include "questions/generation_options.hpp"
#include "questions/math_generator.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mathpractice {
namespace {

// Ten questions of a fixed seed, written down once from the generator as it draws them. Any
// change in the order or the rule of a draw shows here as a changed list.
struct Golden {
    const char* name;
    std::uint64_t seed;
    // Options equal to the default also switch on the second comparison, against the plain
    // generator.
    GenerationOptions options;
    std::vector<std::string> operators;
    int min_val;
    int max_val;
    DigitLimit digits;
    // The whole list as one string in the format of listed(). Neighbouring literals are joined as
    // they stand, so the space at the end of a first piece is part of the expected text.
    const char* questions;
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<Golden>& golden_lists() {
    static const std::vector<Golden> lists{
        {"default",
         1,
         {},
         {"+", "-"},
         1,
         100,
         std::nullopt,
         "14 + 46 = 60; 36 + 92 = 128; 8 + 57 = 65; 56 - 9 = 47; 42 - 23 = 19; 30 + 81 = 111; "
         "27 + 29 = 56; 46 - 31 = 15; 12 + 12 = 24; 70 + 65 = 135;"},
        {"all four",
         7,
         {},
         {"+", "-", "×", "÷"},
         1,
         100,
         std::nullopt,
         "95 ÷ 95 = 1; 15 ÷ 15 = 1; 91 ÷ 91 = 1; 76 × 60 = 4560; 84 - 31 = 53; 100 - 100 = 0; "
         "56 ÷ 28 = 2; 5 - 4 = 1; 17 + 37 = 54; 67 - 65 = 2;"},
        {"two digits",
         11,
         {},
         {"+", "-", "×", "÷"},
         1,
         100,
         2,
         "79 + 44 = 123; 15 × 35 = 525; 70 ÷ 70 = 1; 34 ÷ 34 = 1; 45 ÷ 45 = 1; 43 - 10 = 33; "
         "94 ÷ 94 = 1; 78 ÷ 78 = 1; 54 - 48 = 6; 17 + 64 = 81;"},
        {"one digit",
         3,
         {},
         {"×", "÷"},
         1,
         100,
         1,
         "6 ÷ 3 = 2; 6 × 4 = 24; 5 ÷ 5 = 1; 2 × 6 = 12; 9 ÷ 9 = 1; 3 × 8 = 24; 5 ÷ 5 = 1; "
         "1 × 1 = 1; 4 ÷ 4 = 1; 6 × 5 = 30;"},
        {"three digits",
         5,
         {},
         {"+", "÷"},
         1,
         100,
         3,
         "100 ÷ 100 = 1; 100 ÷ 100 = 1; 719 + 814 = 1533; 146 + 614 = 760; 932 + 354 = 1286; "
         "232 + 498 = 730; 100 ÷ 100 = 1; 100 ÷ 100 = 1; 759 + 288 = 1047; 141 + 719 = 860;"},
        {"negative",
         9,
         {},
         {"-", "÷"},
         -50,
         50,
         std::nullopt,
         "26 ÷ 26 = 1; 13 ÷ 13 = 1; 45 ÷ 9 = 5; 3 - -20 = 23; -15 - -29 = 14; 41 - 10 = 31; "
         "-6 - -10 = 4; 27 ÷ 27 = 1; 0 - -46 = 46; 9 - -15 = 24;"},
        {"carry some",
         13,
         {.carry = CarryRule::some},
         {"+", "-", "×"},
         1,
         100,
         std::nullopt,
         "60 - 44 = 16; 38 + 75 = 113; 68 + 39 = 107; 12 × 53 = 636; 64 × 74 = 4736; "
         "85 + 55 = 140; 94 × 43 = 4042; 38 × 35 = 1330; 70 × 1 = 70; 60 - 14 = 46;"},
        {"unique",
         21,
         {.unique = true},
         {"+", "÷"},
         1,
         10,
         std::nullopt,
         "7 + 2 = 9; 5 + 3 = 8; 9 ÷ 9 = 1; 6 + 5 = 11; 4 ÷ 2 = 2; 8 ÷ 2 = 4; 8 + 6 = 14; "
         "6 + 9 = 15; 9 ÷ 3 = 3; 2 + 4 = 6;"},
    };
    return lists;
}

// The question text already ends in "=", so "14 + 46 =" and the answer 60 become "14 + 46 = 60;".
// Spaces go only between entries, and an empty list gives an empty string.
std::string listed(const std::vector<MathQuestion>& questions) {
    std::string out;
    for (const MathQuestion& q : questions) {
        if (!out.empty()) out += ' ';
        out += q.get_question_text() + " " + to_decimal(q.answer()) + ";";
    }
    return out;
}

TEST(GoldenDraws, SeededListsStayAsTheyWere) {
    for (const Golden& g : golden_lists()) {
        RandomSource random(g.seed);
        const QuestionPlan plan(g.options, g.operators, g.min_val, g.max_val, g.digits);
        EXPECT_EQ(listed(plan.draw(10, random)), g.questions) << g.name;
        // The plain generator is given no options, so the "carry some" and "unique" rows have
        // nothing to compare with it.
        if (g.options == GenerationOptions{}) {
            // The first source has moved on during the plan's draw; the same list can only come
            // from a new source with the same seed.
            RandomSource again(g.seed);
            EXPECT_EQ(listed(MathQuestionGenerator(again).generate_questions(
                          10, g.operators, g.min_val, g.max_val, g.digits)),
                      g.questions)
                << g.name;
        }
    }
}

}  // namespace
}  // namespace mathpractice
