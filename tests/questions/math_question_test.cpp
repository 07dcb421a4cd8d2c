/*
 * Builds questions from two operands and a symbol and checks the answer, the printed text and the
 * dictionary copy. One parameterised test runs over a table of small cases; the single tests cover
 * the refused zero divisor, the independence of the dictionary copy and operands of thirty digits.
 */
#include "questions/math_question.hpp"

#include <gtest/gtest.h>

namespace mathpractice {
namespace {

struct RecordCase {
    int num1;
    int num2;
    std::string symbol;
    int answer;
    std::string text;
};

class RecordTable : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecordTable, AnswerAndTextFollowTheOperator) {
    const RecordCase& c = GetParam();
    const MathQuestion question(c.num1, c.num2, c.symbol);
    EXPECT_EQ(to_decimal(question.answer()), std::to_string(c.answer));
    EXPECT_EQ(question.get_question_text(), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordTable,
    ::testing::Values(RecordCase{12, 7, "+", 19, "12 + 7 ="}, RecordCase{12, 7, "-", 5, "12 - 7 ="},
                      RecordCase{5, 5, "-", 0, "5 - 5 ="}, RecordCase{6, 7, "×", 42, "6 × 7 ="},
                      RecordCase{84, 7, "÷", 12, "84 ÷ 7 ="}, RecordCase{7, 2, "÷", 3, "7 ÷ 2 ="},
                      RecordCase{-7, 2, "÷", -4, "-7 ÷ 2 ="},
                      RecordCase{7, -2, "÷", -4, "7 ÷ -2 ="},
                      RecordCase{-7, -2, "÷", 3, "-7 ÷ -2 ="},
                      RecordCase{-5, -10, "-", 5, "-5 - -10 ="},
                      RecordCase{3, 4, "x", 0, "3 x 4 ="},
                      // the minus sign U+2212 is not the subtraction symbol
                      RecordCase{9, 4, "\u2212", 0, "9 \u2212 4 ="}));

TEST(MathQuestion, DivisionByZeroCannotBeMade) {
    EXPECT_THROW(MathQuestion(5, 0, "÷"), DivisionByZeroError);
    EXPECT_NO_THROW(MathQuestion(5, 0, "×"));
}

TEST(MathQuestion, DictionaryHoldsTheFiveEntriesAndIsNewEachTime) {
    const MathQuestion question(12, 7, "-");
    QuestionDict first = question.to_dict();
    const QuestionDict expected{12, 7, "-", 5, "12 - 7 ="};
    EXPECT_EQ(first, expected);
    first.text = "changed";
    EXPECT_EQ(question.to_dict(), expected);
}

TEST(MathQuestion, HugeOperandsStayExact) {
    const Integer big("123456789012345678901234567890");
    const MathQuestion product(big, big, "×");
    EXPECT_EQ(to_decimal(product.answer()),
              "15241578753238836750495351562536198787501905199875019052100");
    // The exact quotient ends in 353.63 with a minus in front, so rounding down makes the last
    // digits 354.
    const MathQuestion quotient(-big, Integer(11), "÷");
    EXPECT_EQ(to_decimal(quotient.answer()), "-11223344455667788991021324354");
    EXPECT_EQ(quotient.get_question_text(), "-123456789012345678901234567890 ÷ 11 =");
}

}  // namespace
}  // namespace mathpractice
