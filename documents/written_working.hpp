#pragma once
// The arithmetic of written column forms (竖式): what a pupil writes when adding, subtracting
// and multiplying in digit columns, and every step of a long division. Pure arithmetic: the
// layout decides where these numbers stand on the page.
//
// Columns are counted from the units column of the form, 0 for units, 1 for tens and so on,
// leftwards.

#include "questions/whole_number.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mathpractice {

// A number written in digit columns: its last digit stands `shift` columns left of the units
// column, so a partial product of the tens digit has shift 1.
struct ColumnNumber {
    std::string digits;
    int shift = 0;
    // Of a decimal: how many of the digits stand right of its decimal point (0: no point).
    int places = 0;

    // The column of the first (leftmost) digit.
    int left_column() const { return shift + static_cast<int>(digits.size()) - 1; }

    bool operator==(const ColumnNumber&) const = default;
};

// One step of a long division: the product of a quotient digit and the divisor, written under
// the part of the dividend it is taken from, and what is left after subtracting it, with the
// following digits of the dividend brought down up to the next step.
struct DivisionStep {
    ColumnNumber product;
    ColumnNumber remainder;

    bool operator==(const DivisionStep&) const = default;
};

enum class WrittenOperation { addition, subtraction, multiplication, division };

struct WrittenWorking {
    WrittenOperation operation = WrittenOperation::addition;
    std::string operator_symbol;
    // Addition, subtraction, multiplication: the upper and the lower number, right-aligned
    // (for a product the factor with more digits stands on top). Division: the dividend in
    // `top`, the divisor in `bottom`.
    ColumnNumber top;
    ColumnNumber bottom;
    // Addition: the columns that receive a carried 1.
    std::vector<int> carries;
    // Subtraction: the columns of the upper number that lend 1 to the column on their right.
    std::vector<int> borrows;
    // Multiplication by a number with two or more non-zero digits: one partial product per
    // non-zero digit, under that digit, from the units upwards. Empty otherwise, when the
    // product is written directly.
    std::vector<ColumnNumber> partial_products;
    // The sum, difference or product; for division the quotient, above the dividend.
    ColumnNumber result;
    // Division: the steps in order; quotient digits 0 take no step of their own, their digit
    // is brought down with the next one.
    std::vector<DivisionStep> steps;
    // Division: the remainder, "0" when the division is exact.
    std::string remainder;

    // How many digit columns the form uses (the operator and the divisor not counted).
    int columns() const;
};

// The written form of "a {symbol} b", or nothing when the question has none: a negative
// operand, a difference below 0, a divisor of 0, or an unknown operator.
// Example: 4008 ÷ 4 gives the quotient "1002", the steps {4 under the thousands, 8 brought
// down to the units}, {8 under the units, 0} and the remainder "0".
std::optional<WrittenWorking> written_working(const Integer& a, std::string_view symbol,
                                              const Integer& b);

// The written form of "a {symbol} b" over decimals printed the school way ("12.05", "0.5"), for
// "+", "-" and "×"; nothing for "÷", a text that is no such decimal, or a difference below 0.
// "+" and "-" line the decimal points up: the upper number of a difference is filled up with
// zeros to the places of the lower one, the sum or difference is written without trailing
// zeros. "×" right-aligns the digits as whole numbers and the product takes the places of both
// factors together, trailing zeros kept: 2.5 × 0.4 gives "1.00".
std::optional<WrittenWorking> written_decimal_working(std::string_view a, std::string_view symbol,
                                                      std::string_view b);

}  // namespace mathpractice
