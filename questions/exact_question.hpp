#pragma once
// A question over decimals or fractions: every number held as an exact value beside the text it
// is printed as, so that nothing is ever rounded.

#include "questions/decimal_number.hpp"
#include "questions/fraction.hpp"

#include <string>

namespace mathpractice {

enum class NumberKind { decimal, fraction };

struct ExactQuestion {
    NumberKind kind = NumberKind::decimal;
    Fraction num1;
    Fraction num2;
    std::string operator_;  // "+", "-", "×" or "÷"
    Fraction answer;
    std::string num1_text;
    std::string num2_text;
    std::string answer_text;

    // "{num1} {operator} {num2} =", e.g. "1 1/2 + 3/4 =" or "0.5 × 0.3 =".
    std::string text() const;
    bool operator==(const ExactQuestion&) const = default;
};

// The exact value of a decimal.
Fraction to_fraction(const Decimal& value);

// The answer of num1 operator num2 (DivisionByZeroError for "÷" by 0, std::invalid_argument
// for any other symbol).
Fraction exact_result(const Fraction& num1, std::string_view operator_symbol, const Fraction& num2);

}  // namespace mathpractice
