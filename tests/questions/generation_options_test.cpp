#include "questions/generation_options.hpp"
#include "questions/math_generator.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace mathpractice {
namespace {

// Column by column over decimal text, so it serves 30-digit operands as well.
int column_changes(const MathQuestion& q) {
    std::string x = to_decimal(q.num1()), y = to_decimal(q.num2());
    const std::size_t width = std::max(x.size(), y.size());
    x.insert(0, width - x.size(), '0');
    y.insert(0, width - y.size(), '0');
    int carry = 0;
    int columns = 0;
    for (std::size_t i = width; i-- > 0;) {
        const int a = x[i] - '0', b = y[i] - '0';
        carry = q.operator_() == "+" ? (a + b + carry >= 10) : (a - b - carry < 0);
        columns += carry;
    }
    return columns;
}

std::string text_of(const MathQuestion& q) { return q.get_question_text(); }

// The source has not been touched when it goes on like a fresh one of the same seed.
void expect_untouched(RandomSource& random, std::uint64_t seed) {
    RandomSource fresh(seed);
    EXPECT_EQ(random.uniform(0, 1000000), fresh.uniform(0, 1000000));
}

TEST(GenerationOptions, WithoutOptionsTheListIsTheGeneratorsOwn) {
    struct Settings {
        std::vector<std::string> operators;
        int min_val, max_val;
        DigitLimit digits;
    };
    for (const Settings& s : {Settings{{"+", "-"}, 1, 100, std::nullopt},
                              Settings{{"+", "x", "+", "×", "÷"}, 1, 100, 2},
                              Settings{{"-", "÷"}, -20, 20, std::nullopt}}) {
        RandomSource ours(17), theirs(17);
        const auto mine =
            generate_questions_with({}, ours, 500, s.operators, s.min_val, s.max_val, s.digits);
        const auto expected = MathQuestionGenerator(theirs).generate_questions(
            500, s.operators, s.min_val, s.max_val, s.digits);
        EXPECT_EQ(mine, expected);
    }
    // A division that cannot be made fails the way the generator's does, on its first pick.
    RandomSource random(3);
    EXPECT_THROW(generate_questions_with({}, random, 50, {"+", "÷"}, 0, 1), EmptyRangeError);
    EXPECT_THROW(generate_questions_with({}, random, 1, {"x"}), NoOperatorError);
}

// A range with exactly as many distinct questions as asked for gives each once; one more is
// refused, with the number, before any draw.
TEST(GenerationOptions, UniqueUsesUpTheSpaceAndRefusesOneMore) {
    // 1..6: "+" 36, "-" 21, "×" 36, "÷" 5 + 2 + 1 (quotients 1, 2, 3) = 101.
    const QuestionPlan plan({.unique = true}, {"+", "-", "×", "÷"}, 1, 6);
    ASSERT_EQ(plan.distinct_count(), 101);
    RandomSource random(4);
    const auto questions = plan.draw(101, random);
    std::set<std::string> texts;
    std::map<std::string, int> per_operation;
    for (const auto& q : questions) {
        texts.insert(text_of(q));
        ++per_operation[q.operator_()];
    }
    EXPECT_EQ(texts.size(), 101u);
    EXPECT_EQ(per_operation,
              (std::map<std::string, int>{{"+", 36}, {"-", 21}, {"×", 36}, {"÷", 8}}));

    RandomSource untouched(8);
    try {
        plan.draw(102, untouched);
        ADD_FAILURE() << "no error";
    } catch (const TooFewQuestionsError& error) {
        EXPECT_EQ(error.available(), 101);
        EXPECT_NE(std::string(error.what()).find("只有 101 道"), std::string::npos) << error.what();
    }
    expect_untouched(untouched, 8);
}

TEST(GenerationOptions, UniqueWithCarryCountsOnlyTheQuestionsThatMeetTheRule) {
    // One digit, no carry: a + b <= 9 over 0..9 gives 55 sums; a >= b gives 55 differences.
    const QuestionPlan plan({.unique = true, .carry = CarryRule::none}, {"+", "-"}, 0, 100, 1);
    ASSERT_EQ(plan.distinct_count(), 110);
    RandomSource random(6);
    const auto questions = plan.draw(110, random);
    std::set<std::string> texts;
    for (const auto& q : questions) {
        EXPECT_EQ(column_changes(q), 0) << text_of(q);
        texts.insert(text_of(q));
    }
    EXPECT_EQ(texts.size(), 110u);
    EXPECT_THROW(plan.draw(111, random), TooFewQuestionsError);
}

// Every draw checked column by column, over two digits and over 30 digits where only a tiny
// share of the pairs qualifies (no retrying could find them).
TEST(GenerationOptions, CarryRulesHoldColumnByColumn) {
    const Integer four = 4 * boost::multiprecision::pow(Integer(10), 29);
    const Integer five = 5 * boost::multiprecision::pow(Integer(10), 29);
    struct Settings {
        Integer min_val, max_val;
        DigitLimit digits;
    };
    for (const Settings& s : {Settings{1, 100, 2}, Settings{0, 1000, std::nullopt},
                              Settings{four, five, std::nullopt}}) {
        for (const CarryRule rule : {CarryRule::none, CarryRule::some}) {
            for (const bool unique : {false, true}) {
                RandomSource random(21);
                const auto questions =
                    generate_questions_with({.unique = unique, .carry = rule}, random, 3000,
                                            {"+", "-", "×"}, s.min_val, s.max_val, s.digits);
                std::set<std::string> texts;
                int ruled = 0;
                for (const auto& q : questions) {
                    texts.insert(text_of(q));
                    if (q.operator_() == "×") continue;
                    ++ruled;
                    ASSERT_EQ(column_changes(q) > 0, rule == CarryRule::some) << text_of(q);
                    ASSERT_GE(q.num1(), s.min_val);
                    ASSERT_LE(q.num1(), s.max_val);
                }
                EXPECT_GT(ruled, 1500);
                if (unique) {
                    EXPECT_EQ(texts.size(), questions.size());
                }
            }
        }
    }
    // Only the nine differences with 10 units over 1 to 9 units borrow in this range.
    const Integer big = boost::multiprecision::pow(Integer(10), 29);
    const QuestionPlan few({.unique = true, .carry = CarryRule::some}, {"-"}, big, big + 10);
    EXPECT_EQ(few.distinct_count(), 9);
    RandomSource random(2);
    for (const auto& q : few.draw(9, random)) {
        EXPECT_EQ(q.num1(), big + 10);
        EXPECT_GT(column_changes(q), 0);
    }
}

TEST(GenerationOptions, SettingsNoQuestionMeetsAreRefusedAtOnce) {
    const Integer top = boost::multiprecision::pow(Integer(10), 30) - 1;
    struct Refusal {
        GenerationOptions options;
        std::vector<std::string> operators;
        Integer min_val, max_val;
        DigitLimit digits;
        std::string says;
    };
    const std::vector<Refusal> refusals{
        {{.carry = CarryRule::some}, {"+"}, 1, 4, std::nullopt, "有进位的加法题"},
        {{.carry = CarryRule::some}, {"+", "-"}, 0, 100, 1, "有退位的减法题"},
        {{.carry = CarryRule::none}, {"+"}, top - 1000, top, std::nullopt, "不进位的加法题"},
        {{.carry = CarryRule::none}, {"-", "+"}, -5, 5, std::nullopt, "含有负数"},
        {{.unique = true}, {"+", "÷"}, 0, 1, std::nullopt, "无法出除法题"},
        {{.carry = CarryRule::some}, {"×", "÷"}, 50, 100, 1, "无法出除法题"},
    };
    for (const Refusal& r : refusals) {
        try {
            const QuestionPlan plan(r.options, r.operators, r.min_val, r.max_val, r.digits);
            ADD_FAILURE() << "no error for " << r.says;
        } catch (const QuestionSettingsError& error) {
            EXPECT_NE(std::string(error.what()).find(r.says), std::string::npos) << error.what();
        }
    }
    RandomSource random(12);
    EXPECT_THROW(generate_questions_with({.carry = CarryRule::some}, random, 5, {"+"}, 1, 4),
                 QuestionSettingsError);
    expect_untouched(random, 12);
}

// Chi-square of the frequencies against a uniform spread; the bounds lie near the 99.9% points.
double chi_square(const std::map<std::string, int>& counts, std::size_t cells, double expected) {
    double sum = 0;
    for (const auto& [text, n] : counts) sum += (n - expected) * (n - expected) / expected;
    sum += static_cast<double>(cells - counts.size()) * expected;  // cells never drawn
    return sum;
}

TEST(GenerationOptions, DrawsAreUniformOverTheQuestionsThatQualify) {
    // 45 sums of 0..9 carry; 400 draws expected of each.
    RandomSource random(31);
    std::map<std::string, int> sums;
    for (const auto& q :
         generate_questions_with({.carry = CarryRule::some}, random, 18000, {"+"}, 0, 9)) {
        ++sums[text_of(q)];
    }
    EXPECT_EQ(sums.size(), 45u);
    EXPECT_LT(chi_square(sums, 45, 400), 79.0);  // 44 degrees of freedom

    // The first question of distinct lists of 3 (drawn by rejection) and of 8 (by shuffle)
    // among the 10 differences of 1..4.
    for (const int length : {3, 8}) {
        const QuestionPlan plan({.unique = true}, {"-"}, 1, 4);
        std::map<std::string, int> first;
        for (int run = 0; run < 10000; ++run) ++first[text_of(plan.draw(length, random)[0])];
        EXPECT_EQ(first.size(), 10u);
        EXPECT_LT(chi_square(first, 10, 1000), 27.9) << length;  // 9 degrees of freedom
    }
}

TEST(GenerationOptions, AUsedUpOperationLeavesThePickToTheOthers) {
    // "÷" over 1..3 allows 2 ÷ 2 and 3 ÷ 3 only; "+" twice in the list keeps its weight.
    const QuestionPlan plan({.unique = true}, {"÷", "+", "+"}, 1, 3);
    RandomSource random(10);
    const auto questions = plan.draw(11, random);
    int divisions = 0;
    for (const auto& q : questions) divisions += q.operator_() == "÷";
    EXPECT_EQ(divisions, 2);
    EXPECT_EQ(plan.distinct_count(), 11);
}

}  // namespace
}  // namespace mathpractice
