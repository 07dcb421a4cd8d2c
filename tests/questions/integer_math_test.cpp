// Rounded division, powers of ten and the message of too few distinct questions, shared by
// every draw of whole numbers and decimals.

#include "questions/integer_math.hpp"
#include "questions/too_few_questions.hpp"

#include <gtest/gtest.h>

#include <string>

namespace mathpractice {
namespace {

TEST(RoundedDivision, RoundsDownAndUpWhateverTheSigns) {
    struct Case {
        long a;
        long b;
        long floor;
        long ceil;
    };
    const Case cases[] = {
        {7, 2, 3, 4},    {-7, 2, -4, -3}, {7, -2, -4, -3}, {-7, -2, 3, 4},
        {6, 3, 2, 2},    {-6, 3, -2, -2}, {-3, 3, -1, -1}, {-4, 3, -2, -1},
        {0, 5, 0, 0},    {-1, 5, -1, 0},  {1, 5, 0, 1},    {5, 1, 5, 5},
        {-5, 1, -5, -5}, {4, 5, 0, 1},    {-4, 5, -1, 0},  {0, -5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " / " + std::to_string(c.b));
        EXPECT_EQ(floor_div(Integer(c.a), Integer(c.b)), Integer(c.floor));
        EXPECT_EQ(ceil_div(Integer(c.a), Integer(c.b)), Integer(c.ceil));
    }
}

TEST(RoundedDivision, HoldsForNumbersBeyondAnyMachineWord) {
    const Integer big = power_of_ten(30) + 1;
    EXPECT_EQ(floor_div(-big, Integer(10)), -power_of_ten(29) - 1);
    EXPECT_EQ(ceil_div(-big, Integer(10)), -power_of_ten(29));
    EXPECT_EQ(ceil_div(big, Integer(10)), power_of_ten(29) + 1);
}

// Where machine words end: the quotient of numbers of one word and of numbers past it, and
// a mix of both, against the same division over numbers ten times as far from zero.
TEST(RoundedDivision, AgreesAtTheEdgesOfAMachineWord) {
    const Integer most("9223372036854775807");  // 2^63 - 1
    const Integer cases[][2] = {
        {most, -1},        {-most, 2},    {-most, -2},      {most, most},  {-most, most},
        {most - 1, -most}, {most + 2, 3}, {-(most + 2), 3}, {7, most + 1}, {-7, most + 1},
    };
    for (const auto& [a, b] : cases) {
        SCOPED_TRACE(to_decimal(a) + " / " + to_decimal(b));
        // floor(10a / 10b) == floor(a / b), and 10a, 10b take the general way.
        EXPECT_EQ(floor_div(a, b), floor_div(a * 10, b * 10));
        EXPECT_EQ(ceil_div(a, b), ceil_div(a * 10, b * 10));
    }
    EXPECT_EQ(floor_div(-most, 2), Integer("-4611686018427387904"));
    EXPECT_EQ(ceil_div(-most, 2), Integer("-4611686018427387903"));
}

TEST(PowerOfTen, CountsZeros) {
    EXPECT_EQ(power_of_ten(0), Integer(1));
    EXPECT_EQ(power_of_ten(1), Integer(10));
    EXPECT_EQ(power_of_ten(3), Integer(1000));
    for (int exponent = 0; exponent <= 25; ++exponent) {
        std::string expected(static_cast<std::size_t>(exponent) + 1, '0');
        expected.front() = '1';
        EXPECT_EQ(to_decimal(power_of_ten(exponent)), expected);
    }
}

TEST(TooFewQuestionsText, SaysWhetherTheNumberIsCountedOrFound) {
    EXPECT_EQ(too_few_questions_text(DistinctTally::counted, Integer(40), Integer(41)),
              "不重复的题目不够：按这些设置只有 40 道不同的题目，少于要出的 41 道");
    EXPECT_EQ(too_few_questions_text(DistinctTally::found, Integer(5), Integer(6)),
              "不重复的题目不够：按这些设置只找到 5 道不同的题目，少于要出的 6 道");
}

}  // namespace
}  // namespace mathpractice
