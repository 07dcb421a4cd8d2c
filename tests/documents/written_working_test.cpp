// The arithmetic of the written column forms: carries, borrows, partial products and the steps
// of long division.
#include "documents/written_working.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mathpractice {
namespace {

using Steps = std::vector<DivisionStep>;

TEST(WrittenWorking, LongDivisionStepsFollowTheQuotientDigits) {
    struct Case {
        int dividend;
        int divisor;
        std::string quotient;
        Steps steps;
        std::string remainder;
    };
    const std::vector<Case> cases{
        // zeros inside the quotient take no step: their digits come down with the next one
        {4008, 4, "1002", {{{"4", 3}, {"8", 0}}, {{"8", 0}, {"0", 0}}}, "0"},
        {4001, 4, "1000", {{{"4", 3}, {"1", 0}}}, "1"},
        {96, 4, "24", {{{"8", 1}, {"16", 0}}, {{"16", 0}, {"0", 0}}}, "0"},
        // the quotient starts at the first part of the dividend that reaches the divisor
        {17, 5, "3", {{{"15", 0}, {"2", 0}}}, "2"},
        {100, 7, "14", {{{"7", 1}, {"30", 0}}, {{"28", 0}, {"2", 0}}}, "2"},
        {105, 5, "21", {{{"10", 1}, {"5", 0}}, {{"5", 0}, {"0", 0}}}, "0"},
        // a trailing 0 of the quotient: its digit is brought down to the last remainder
        {120, 4, "30", {{{"12", 1}, {"0", 0}}}, "0"},
        {7231,
         7,
         "1033",
         {{{"7", 3}, {"23", 1}}, {{"21", 1}, {"21", 0}}, {{"21", 0}, {"0", 0}}},
         "0"},
        // a dividend below the divisor: quotient 0, the whole dividend is the remainder
        {3, 5, "0", {{{"0", 0}, {"3", 0}}}, "3"},
        {0, 6, "0", {{{"0", 0}, {"0", 0}}}, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dividend) + " ÷ " + std::to_string(c.divisor));
        const auto working = written_working(c.dividend, "÷", c.divisor);
        ASSERT_TRUE(working);
        EXPECT_EQ(working->result, (ColumnNumber{c.quotient, 0}));
        EXPECT_EQ(working->steps, c.steps);
        EXPECT_EQ(working->remainder, c.remainder);
        EXPECT_EQ(working->columns(), static_cast<int>(std::to_string(c.dividend).size()));
    }
}

TEST(WrittenWorking, CarriesAndBorrowsMarkTheirColumns) {
    struct Case {
        int a;
        const char* symbol;
        int b;
        std::string result;
        std::vector<int> marks;  // carries for "+", borrows for "-"
        int columns;
    };
    const std::vector<Case> cases{
        {23, "+", 45, "68", {}, 2},
        {56, "+", 78, "134", {1, 2}, 3},
        {999, "+", 1, "1000", {1, 2, 3}, 4},
        {5, "+", 0, "5", {}, 1},
        {68, "-", 23, "45", {}, 2},
        {52, "-", 18, "34", {1}, 2},
        // a borrow through a 0: both the 0 and the digit before it lend
        {100, "-", 1, "99", {1, 2}, 3},
        {1000, "-", 999, "1", {1, 2, 3}, 4},
        {7, "-", 7, "0", {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + c.symbol + std::to_string(c.b));
        const auto working = written_working(c.a, c.symbol, c.b);
        ASSERT_TRUE(working);
        EXPECT_EQ(working->result.digits, c.result);
        EXPECT_EQ(std::string(c.symbol) == "+" ? working->carries : working->borrows, c.marks);
        EXPECT_EQ(working->columns(), c.columns);
    }
}

TEST(WrittenWorking, ProductsListAPartialProductPerNonZeroDigit) {
    struct Case {
        int a;
        int b;
        std::string top;
        std::string bottom;
        std::vector<ColumnNumber> partials;
        std::string product;
    };
    const std::vector<Case> cases{
        {25, 36, "25", "36", {{"150", 0}, {"75", 1}}, "900"},
        // the factor with more digits goes on top
        {8, 125, "125", "8", {}, "1000"},
        // one non-zero digit: the product is written directly
        {12, 30, "12", "30", {}, "360"},
        {123, 105, "123", "105", {{"615", 0}, {"123", 2}}, "12915"},
        {0, 47, "47", "0", {}, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " × " + std::to_string(c.b));
        const auto working = written_working(c.a, "×", c.b);
        ASSERT_TRUE(working);
        EXPECT_EQ(working->top.digits, c.top);
        EXPECT_EQ(working->bottom.digits, c.bottom);
        EXPECT_EQ(working->partial_products, c.partials);
        EXPECT_EQ(working->result, (ColumnNumber{c.product, 0}));
    }
}

TEST(WrittenWorking, QuestionsWithoutAColumnFormHaveNone) {
    EXPECT_FALSE(written_working(-3, "+", 4));
    EXPECT_FALSE(written_working(3, "×", -4));
    EXPECT_FALSE(written_working(3, "-", 4));
    EXPECT_FALSE(written_working(3, "÷", 0));
    EXPECT_FALSE(written_working(3, "%", 4));
}

// Decimals: "+" and "-" line the points up (a number's point stands right of column
// shift + places), "×" works the digits as whole numbers and the product takes both places.
TEST(WrittenWorking, DecimalsLineUpTheirPointsOrAddUpTheirPlaces) {
    struct Case {
        const char* a;
        const char* symbol;
        const char* b;
        ColumnNumber top;
        ColumnNumber bottom;
        ColumnNumber result;
        std::vector<int> marks;  // carries for "+", borrows for "-"
    };
    const std::vector<Case> cases{
        {"3.5", "+", "12.25", {"35", 1, 1}, {"1225", 0, 2}, {"1575", 0, 2}, {}},
        // the sum without trailing zeros, the carries in the columns of both places
        {"1.25", "+", "0.75", {"125", 0, 2}, {"075", 0, 2}, {"2", 2, 0}, {1, 2}},
        {"3", "+", "5.3", {"3", 1, 0}, {"53", 0, 1}, {"83", 0, 1}, {}},
        // the upper number filled up with zeros: 5.00 - 1.25
        {"5", "-", "1.25", {"500", 0, 2}, {"125", 0, 2}, {"375", 0, 2}, {1, 2}},
        {"0.5", "-", "0.5", {"05", 0, 1}, {"05", 0, 1}, {"0", 1, 0}, {}},
        {"2.5", "\u00D7", "0.4", {"25", 0, 1}, {"04", 0, 1}, {"100", 0, 2}, {}},
        {"0.5", "\u00D7", "0.03", {"05", 0, 1}, {"003", 0, 2}, {"0015", 0, 3}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.symbol + " " + c.b);
        const auto working = written_decimal_working(c.a, c.symbol, c.b);
        ASSERT_TRUE(working);
        EXPECT_EQ(working->top, c.top);
        EXPECT_EQ(working->bottom, c.bottom);
        EXPECT_EQ(working->result, c.result);
        if (std::string(c.symbol) == "+") {
            EXPECT_EQ(working->carries, c.marks);
        } else if (std::string(c.symbol) == "-") {
            EXPECT_EQ(working->borrows, c.marks);
        }
    }
    EXPECT_FALSE(written_decimal_working("1.5", "-", "2"));
    EXPECT_FALSE(written_decimal_working("1.5", "\u00F7", "0.5"));
    EXPECT_FALSE(written_decimal_working("1/2", "+", "0.5"));
}

TEST(WrittenWorking, LongNumbersWorkDigitByDigit) {
    const Integer dividend("123456789012345678901234567890");
    const Integer divisor(97);
    const auto working = written_working(dividend, "÷", divisor);
    ASSERT_TRUE(working);
    EXPECT_EQ(working->result.digits, to_decimal(dividend / divisor));
    EXPECT_EQ(working->remainder, to_decimal(dividend % divisor));
    // Every step subtracts a multiple of the divisor that its part of the dividend holds.
    for (const DivisionStep& step : working->steps) {
        EXPECT_EQ(Integer(step.product.digits) % divisor, 0);
        EXPECT_LT(Integer(step.remainder.digits), divisor * 10);
    }
}

}  // namespace
}  // namespace mathpractice
