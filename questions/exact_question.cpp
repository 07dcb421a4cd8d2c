/*
 * Builds the printed form of an exact question and computes its value: decimals become fractions
 * first, so one set of Fraction operators serves both kinds of number.
 */
#include "questions/exact_question.hpp"

#include "questions/integer_math.hpp"
#include "questions/math_question.hpp"

#include <stdexcept>

namespace mathpractice {

std::string ExactQuestion::text() const {
    return num1_text + " " + operator_ + " " + num2_text + " =";
}

Fraction to_fraction(const Decimal& value) {
    // 25 units at 2 places become 25/100, which the Fraction constructor reduces to 1/4.
    return Fraction(value.units(), power_of_ten(value.places()));
}

Fraction exact_result(const Fraction& num1, std::string_view operator_symbol,
                      const Fraction& num2) {
    if (operator_symbol == symbols::add) return num1 + num2;
    if (operator_symbol == symbols::subtract) return num1 - num2;
    if (operator_symbol == symbols::multiply) return num1 * num2;
    if (operator_symbol == symbols::divide) return num1 / num2;
    throw std::invalid_argument("未知的运算符号：" + std::string(operator_symbol));
}

}  // namespace mathpractice
