/*
 * Checks drawn questions against expected ranges, using seeded sources so that a failure repeats.
 * Two parameterized suites draw many questions per case, collect the smallest and largest values
 * in Observed and compare them with the ends written in the case. The tests after them cover
 * reversed ranges, operator lists, counts, failures, 30-digit operands and shuffling.
 */
#include "questions/math_generator.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace mathpractice {
namespace {

constexpr int kDraws = 20000;  // enough to reach both ends of a 900-value window

// GoogleTest allows only letters, digits and underscores in these names, so -50 is spelled
// "minus50".
std::string signed_name(int value) {
    return value < 0 ? "minus" + std::to_string(-value) : std::to_string(value);
}

// Readable test names such as "1_to_100_digits_3".
template <typename Case>
std::string range_name(const ::testing::TestParamInfo<Case>& info) {
    const Case& c = info.param;
    // The digit limit has to be in the name: 1 to 100 occurs with several limits, and names within
    // a suite must be unique.
    return signed_name(c.min_val) + "_to_" + signed_name(c.max_val) + "_digits_" +
           (c.digits ? std::to_string(*c.digits) : "none");
}

// Keeps the smallest and largest value added. Until the first add, lo and hi carry no meaning.
struct Observed {
    Integer lo;
    Integer hi;
    void add(const Integer& value) {
        // The flag is cleared only after both comparisons, so the first value sets both ends.
        // Starting from a lo of 0 instead would hide the true lower end of a range such as 10 to
        // 99.
        if (empty || value < lo) lo = value;
        if (empty || value > hi) hi = value;
        empty = false;
    }
    bool empty = true;
};

struct OperandCase {
    int min_val;
    int max_val;
    DigitLimit digits;
    int lo;  // expected smallest operand of "+", "-" and "×"
    int hi;  // expected largest
};

class OperandRanges : public ::testing::TestWithParam<OperandCase> {};

TEST_P(OperandRanges, AdditionSubtractionAndMultiplicationDrawExactlyTheRange) {
    const OperandCase& c = GetParam();
    RandomSource random(42);
    const MathQuestionGenerator generator(random);
    using Draw =
        MathQuestion (MathQuestionGenerator::*)(const Integer&, const Integer&, DigitLimit) const;
    for (Draw draw :
         {&MathQuestionGenerator::generate_addition, &MathQuestionGenerator::generate_subtraction,
          &MathQuestionGenerator::generate_multiplication}) {
        // Each operation gets its own record, so one that misses an end of the range cannot be
        // covered by another that reaches it.
        Observed seen;
        for (int i = 0; i < kDraws; ++i) {
            const MathQuestion q = (generator.*draw)(c.min_val, c.max_val, c.digits);
            seen.add(q.num1());
            seen.add(q.num2());
            if (q.operator_() == "-") {
                // The larger operand comes first even among negative numbers, as in -6 - -10 = 4,
                // so the answer is never below 0.
                ASSERT_GE(q.num1(), q.num2());
                ASSERT_GE(q.answer(), 0);
            }
        }
        EXPECT_EQ(seen.lo, c.lo) << c.min_val << ".." << c.max_val;
        EXPECT_EQ(seen.hi, c.hi) << c.min_val << ".." << c.max_val;
    }
}

// A digit limit cuts the range: 1 to 100 with 2 digits gives 10 to 99, and 95 to 105 with 3 gives
// 100 to 105. Where the cut leaves one value or none, all numbers of that length are expected
// instead: 9 to 10 and 50 to 100 with 1 digit both give 0 to 9.
INSTANTIATE_TEST_SUITE_P(
    Ranges, OperandRanges,
    ::testing::Values(OperandCase{1, 100, std::nullopt, 1, 100}, OperandCase{1, 100, 1, 1, 9},
                      OperandCase{1, 100, 2, 10, 99},
                      // the cut leaves only 100, so the whole window is used
                      OperandCase{1, 100, 3, 100, 999}, OperandCase{0, 100, 1, 0, 9},
                      OperandCase{50, 100, 1, 0, 9}, OperandCase{9, 10, 1, 0, 9},
                      OperandCase{95, 105, 3, 100, 105}, OperandCase{0, 9, 2, 10, 99},
                      OperandCase{0, 1, std::nullopt, 0, 1}, OperandCase{1, 2, std::nullopt, 1, 2},
                      OperandCase{-50, 50, std::nullopt, -50, 50},
                      OperandCase{-10, -5, std::nullopt, -10, -5}),
    range_name<OperandCase>);

struct DivisionCase {
    int min_val;
    int max_val;
    DigitLimit digits;
    // When set, the call must throw EmptyRangeError and the three expected values below are not
    // read.
    bool fails;
    int divisor_lo;
    int divisor_hi;
    int answer_hi;
};

class DivisionRanges : public ::testing::TestWithParam<DivisionCase> {};

TEST_P(DivisionRanges, ExactDivisionsOrAFailure) {
    const DivisionCase& c = GetParam();
    RandomSource random(7);
    const MathQuestionGenerator generator(random);
    if (c.fails) {
        EXPECT_THROW(generator.generate_division(c.min_val, c.max_val, c.digits), EmptyRangeError);
        return;
    }
    Observed divisors, answers;
    for (int i = 0; i < kDraws; ++i) {
        const MathQuestion q = generator.generate_division(c.min_val, c.max_val, c.digits);
        ASSERT_EQ(q.num1() % q.num2(), 0);
        ASSERT_EQ(q.answer() * q.num2(), q.num1());
        // The quotient is at most 20 and must keep the dividend within max_val: up to 100, a
        // divisor of 9 allows 11. A digit limit can lower it further, so answer_hi is the tighter
        // check: one-digit dividends end at 9, and 9 ÷ 2 leaves 4.
        ASSERT_LE(q.answer(), std::min(Integer(20), Integer(c.max_val / q.num2())));
        ASSERT_GE(q.num1(), q.num2());
        divisors.add(q.num2());
        answers.add(q.answer());
    }
    EXPECT_EQ(divisors.lo, c.divisor_lo);
    EXPECT_EQ(divisors.hi, c.divisor_hi);
    EXPECT_EQ(answers.lo, 1);
    EXPECT_EQ(answers.hi, c.answer_hi);
}

// Divisors start at 2, so 0 to 1 and -10 to -5 have none and fail. Unlike the other operations,
// division does not widen an empty cut: 50 to 100 with 1 digit fails, while a cut to one value,
// such as 100, is used as it is.
INSTANTIATE_TEST_SUITE_P(
    Ranges, DivisionRanges,
    ::testing::Values(
        DivisionCase{1, 100, std::nullopt, false, 2, 100, 20},
        DivisionCase{1, 100, 1, false, 2, 9, 4}, DivisionCase{1, 100, 2, false, 10, 99, 9},
        DivisionCase{1, 100, 3, false, 100, 100, 1},  // always 100 ÷ 100
        DivisionCase{0, 100, 1, false, 2, 9, 4}, DivisionCase{50, 100, 1, true, 0, 0, 0},
        DivisionCase{9, 10, 1, false, 9, 9, 1},  // always 9 ÷ 9
        DivisionCase{95, 105, 3, false, 100, 105, 1}, DivisionCase{0, 9, 2, true, 0, 0, 0},
        DivisionCase{0, 1, std::nullopt, true, 0, 0, 0},
        DivisionCase{1, 2, std::nullopt, false, 2, 2, 1},  // always 2 ÷ 2
        DivisionCase{-50, 50, std::nullopt, false, 2, 50, 20},
        DivisionCase{-10, -5, std::nullopt, true, 0, 0, 0},
        // direct calls with a single-value or reversed range
        DivisionCase{5, 5, std::nullopt, false, 5, 5, 1},
        DivisionCase{10, 5, std::nullopt, true, 0, 0, 0}),
    range_name<DivisionCase>);

TEST(MathQuestionGenerator, FallBacksOfDirectCalls) {
    RandomSource random(5);
    const MathQuestionGenerator generator(random);
    std::set<Integer> values;
    for (int i = 0; i < 200; ++i) {
        values.insert(generator.generate_number(5, 5));
        values.insert(generator.generate_number(10, 5));
    }
    // The set pools both calls, so it shows that 4 and 5 are the only results, not which call gave
    // which.
    EXPECT_EQ(values, (std::set<Integer>{4, 5}));

    EXPECT_EQ(generator.generate_multiplication(5, 5).get_question_text(), "5 × 5 =");
    EXPECT_THROW(generator.generate_multiplication(10, 5), EmptyRangeError);
}

TEST(MathQuestionGenerator, UnknownOperatorsAreDroppedAndRepeatsWeighTheirPick) {
    RandomSource random(11);
    const MathQuestionGenerator generator(random);
    const auto questions = generator.generate_questions(30000, {"+", "x", "+", "×"});
    ASSERT_EQ(questions.size(), 30000u);
    int additions = 0;
    for (const auto& q : questions) {
        ASSERT_TRUE(q.operator_() == "+" || q.operator_() == "×");
        additions += q.operator_() == "+";
    }
    // The letter "x" is dropped, which leaves "+" two of three places: 20000 of 30000 expected.
    // The standard deviation is about 82, so 400 allows nearly five of them.
    EXPECT_NEAR(additions, 20000, 400);
}

TEST(MathQuestionGenerator, NoUsableOperatorFailsBeforeAnyDraw) {
    RandomSource random(1);
    const MathQuestionGenerator generator(random);
    // Entries must match exactly: a letter x, the Unicode minus sign and a plus with a space after
    // it all count as unknown.
    const std::vector<std::vector<std::string>> lists{{}, {"x"}, {"\u2212"}, {"+ "}};
    for (const auto& operators : lists) {
        // The operators are checked even when no question is asked for, so a count of 0 throws
        // here but gives an empty list when an operator is usable.
        for (int count : {0, 5}) {
            try {
                generator.generate_questions(count, operators);
                ADD_FAILURE() << "no error for " << operators.size() << " entries";
            } catch (const NoOperatorError& error) {
                EXPECT_STREQ(error.what(), "至少选择一种运算类型");
            }
        }
    }
    // Nothing was drawn: the source continues exactly like a fresh one of the same seed.
    RandomSource fresh(1);
    EXPECT_EQ(random.uniform(0, 1000000), fresh.uniform(0, 1000000));
}

TEST(MathQuestionGenerator, CountsOfZeroOrBelowGiveAnEmptyList) {
    const MathQuestionGenerator generator;
    EXPECT_TRUE(generator.generate_questions(0, {"+"}).empty());
    EXPECT_TRUE(generator.generate_questions(-3, {"+"}).empty());
    EXPECT_EQ(generator.generate_questions(24, {"+", "-"}).size(), 24u);
}

TEST(MathQuestionGenerator, AFailingDivisionEndsTheWholeList) {
    RandomSource random(3);
    const MathQuestionGenerator generator(random);
    // Each pick is "÷" about half the time, so 50 picks practically must meet one, and the
    // exception discards any additions made before it.
    EXPECT_THROW(generator.generate_questions(50, {"+", "÷"}, 0, 1), EmptyRangeError);
    EXPECT_THROW(generator.generate_questions(1, {"÷"}, 0, 1), EmptyRangeError);
}

TEST(MathQuestionGenerator, HugeRangesAreDrawnExactly) {
    RandomSource random(8);
    const MathQuestionGenerator generator(random);
    const Integer hi = boost::multiprecision::pow(Integer(10), 30);
    const auto questions = generator.generate_questions(2000, {"+", "-", "×", "÷"}, 1, hi);
    bool saw_huge = false;
    for (const auto& q : questions) {
        if (q.operator_() != "÷") {
            ASSERT_GE(q.num1(), 1);
            ASSERT_LE(q.num1(), hi);
            ASSERT_LE(q.num2(), hi);
        }
        // Nearly all of the range lies above a thousandth of hi, so a draw cut to 64 bits would
        // show as a missing huge operand.
        saw_huge |= q.num1() > hi / 1000;
        const QuestionDict dict = q.to_dict();
        ASSERT_EQ(dict.text,
                  to_decimal(q.num1()) + " " + q.operator_() + " " + to_decimal(q.num2()) + " =");
    }
    EXPECT_TRUE(saw_huge);
    const MathQuestion product = generator.generate_multiplication(hi - 1, hi);
    // Both factors are hi - 1 or hi, so the smallest possible product is (hi - 1) squared, which
    // has 60 digits.
    EXPECT_GE(product.answer(), (hi - 1) * (hi - 1));
}

TEST(MathQuestionGenerator, ShuffleReordersInPlace) {
    RandomSource random(12);
    const MathQuestionGenerator generator(random);
    auto questions = generator.generate_questions(50, {"+"}, 1, 1000000);
    // The copy has to be taken before the shuffle, which changes the caller's list itself and
    // returns a reference to it.
    const auto original = questions;
    auto& result = generator.shuffle_questions(questions);
    EXPECT_EQ(&result, &questions);
    EXPECT_NE(questions, original);
    EXPECT_TRUE(std::is_permutation(questions.begin(), questions.end(), original.begin()));
}

}  // namespace
}  // namespace mathpractice
