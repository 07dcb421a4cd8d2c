#pragma once
// 解方程: the simple equations of the textbook, each with a whole-number solution x. The worksheet
// writes the equation as the book does ("3x + 5 = 26", the coefficient before x without ×); the
// answer card solves it one step a line ("3x = 21", "x = 7") and answers "x = 7".

#include "questions/question.hpp"
#include "questions/whole_number.hpp"

#include <array>
#include <string_view>

namespace mathpractice {

// The forms, a, b and c the numbers written in them.
enum class EquationForm {
    add,              // x + a = b
    subtract,         // x - a = b
    subtract_from,    // a - x = b
    multiply,         // ax = b
    divide,           // x ÷ a = b
    multiply_add,     // ax + b = c
    multiply_bracket  // a(x + b) = c
};

inline constexpr std::array<EquationForm, 7> all_equation_forms{EquationForm::add,
                                                                EquationForm::subtract,
                                                                EquationForm::subtract_from,
                                                                EquationForm::multiply,
                                                                EquationForm::divide,
                                                                EquationForm::multiply_add,
                                                                EquationForm::multiply_bracket};

// The unknown as the texts write it.
inline constexpr std::string_view unknown_name = "x";

// The form with letters for its numbers: "ax + b = c".
std::string_view equation_form_text(EquationForm form);

// The equation of `form` whose solution is x, with the coefficient or number a and, in the
// forms of two steps, b: the last number is worked out from them. Throws std::invalid_argument
// when x or a number of the equation is below 1, or a coefficient or divisor below 2.
Question equation_question(EquationForm form, const Integer& x, const Integer& a,
                           const Integer& b = 0);

}  // namespace mathpractice
