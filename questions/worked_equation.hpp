#pragma once
// The text of an equation of one of the textbook's forms and the lines that solve it, over
// whole numbers and exact decimals alike: the forms are one rule whatever the number type.

#include "questions/equation_questions.hpp"

#include <stdexcept>
#include <string>
#include <vector>

namespace mathpractice {

// The equation's text, the numbers written in it in order and the lines that solve it.
template <class Number>
struct WorkedEquation {
    std::string text;
    std::vector<Number> numbers;
    std::vector<std::string> steps;
};

// The equation of `form` whose solution is `value`: a is the number beside x, b the second
// number of the two-step forms and, for x ÷ a = b, the quotient. `n` writes a number.
template <class Number, class Write>
WorkedEquation<Number> worked_equation(EquationForm form, const Number& value, const Number& a,
                                       const Number& b, Write n) {
    const std::string x(unknown_name);
    const std::string solution = x + " = " + n(value);
    switch (form) {
        case EquationForm::add: {
            const Number sum = value + a;
            return {x + " + " + n(a) + " = " + n(sum),
                    {a, sum},
                    {x + " = " + n(sum) + " - " + n(a), solution}};
        }
        case EquationForm::subtract: {
            const Number difference = value - a;
            return {x + " - " + n(a) + " = " + n(difference),
                    {a, difference},
                    {x + " = " + n(difference) + " + " + n(a), solution}};
        }
        case EquationForm::subtract_from: {
            const Number difference = a - value;
            return {n(a) + " - " + x + " = " + n(difference),
                    {a, difference},
                    {x + " = " + n(a) + " - " + n(difference), solution}};
        }
        case EquationForm::multiply: {
            const Number product = a * value;
            return {n(a) + x + " = " + n(product),
                    {a, product},
                    {x + " = " + n(product) + " ÷ " + n(a), solution}};
        }
        case EquationForm::divide:
            return {x + " ÷ " + n(a) + " = " + n(b),
                    {a, b},
                    {x + " = " + n(b) + " × " + n(a), solution}};
        case EquationForm::multiply_add: {
            const Number product = a * value;
            return {n(a) + x + " + " + n(b) + " = " + n(product + b),
                    {a, b, product + b},
                    {n(a) + x + " = " + n(product), solution}};
        }
        case EquationForm::multiply_bracket: {
            const Number sum = value + b;
            return {n(a) + "(" + x + " + " + n(b) + ") = " + n(a * sum),
                    {a, b, a * sum},
                    {x + " + " + n(b) + " = " + n(sum), solution}};
        }
    }
    throw std::invalid_argument("没有这种方程");
}

}  // namespace mathpractice
