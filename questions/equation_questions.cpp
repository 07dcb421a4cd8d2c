#include "questions/equation_questions.hpp"

#include "questions/kind_fields.hpp"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace mathpractice {
namespace {

// The equation's text, the numbers written in it in order and the lines that solve it.
struct Worked {
    std::string text;
    std::vector<Integer> numbers;
    std::vector<std::string> steps;
};

std::string n(const Integer& value) { return to_decimal(value); }

const std::string x(unknown_name);

std::string solution_line(const Integer& value) { return x + " = " + n(value); }

Worked worked(EquationForm form, const Integer& value, const Integer& a, const Integer& b) {
    switch (form) {
        case EquationForm::add: {
            const Integer sum = value + a;
            return {x + " + " + n(a) + " = " + n(sum),
                    {a, sum},
                    {x + " = " + n(sum) + " - " + n(a), solution_line(value)}};
        }
        case EquationForm::subtract: {
            const Integer difference = value - a;
            return {x + " - " + n(a) + " = " + n(difference),
                    {a, difference},
                    {x + " = " + n(difference) + " + " + n(a), solution_line(value)}};
        }
        case EquationForm::subtract_from: {
            const Integer difference = a - value;
            return {n(a) + " - " + x + " = " + n(difference),
                    {a, difference},
                    {x + " = " + n(a) + " - " + n(difference), solution_line(value)}};
        }
        case EquationForm::multiply: {
            const Integer product = a * value;
            return {n(a) + x + " = " + n(product),
                    {a, product},
                    {x + " = " + n(product) + " ÷ " + n(a), solution_line(value)}};
        }
        case EquationForm::divide: {
            const Integer quotient = value / a;
            return {x + " ÷ " + n(a) + " = " + n(quotient),
                    {a, quotient},
                    {x + " = " + n(quotient) + " × " + n(a), solution_line(value)}};
        }
        case EquationForm::multiply_add: {
            const Integer product = a * value;
            return {n(a) + x + " + " + n(b) + " = " + n(product + b),
                    {a, b, product + b},
                    {n(a) + x + " = " + n(product), solution_line(value)}};
        }
        case EquationForm::multiply_bracket: {
            const Integer sum = value + b;
            return {n(a) + "(" + x + " + " + n(b) + ") = " + n(a * sum),
                    {a, b, a * sum},
                    {x + " + " + n(b) + " = " + n(sum), solution_line(value)}};
        }
    }
    throw std::invalid_argument("没有这种方程");
}

// Whether the numbers of `form` make a textbook equation: every number at least 1, a
// coefficient or divisor at least 2, a quotient whole.
bool well_formed(EquationForm form, const Integer& value, const Integer& a, const Integer& b) {
    if (value < 1 || a < 1) return false;
    switch (form) {
        case EquationForm::add:
            return true;
        case EquationForm::subtract:
            return value - a >= 1;
        case EquationForm::subtract_from:
            return a - value >= 1;
        case EquationForm::multiply:
            return a >= 2;
        case EquationForm::divide:
            return a >= 2 && value % a == 0 && value / a >= 1;
        case EquationForm::multiply_add:
        case EquationForm::multiply_bracket:
            return a >= 2 && b >= 1;
    }
    return false;
}

}  // namespace

std::string_view equation_form_text(EquationForm form) {
    switch (form) {
        case EquationForm::add:
            return "x + a = b";
        case EquationForm::subtract:
            return "x - a = b";
        case EquationForm::subtract_from:
            return "a - x = b";
        case EquationForm::multiply:
            return "ax = b";
        case EquationForm::divide:
            return "x ÷ a = b";
        case EquationForm::multiply_add:
            return "ax + b = c";
        case EquationForm::multiply_bracket:
            return "a(x + b) = c";
    }
    return "";
}

Question equation_question(EquationForm form, const Integer& x_value, const Integer& a,
                           const Integer& b) {
    if (!well_formed(form, x_value, a, b)) {
        throw std::invalid_argument("这些数写不成 " + std::string(equation_form_text(form)) +
                                    " 的方程：x = " + n(x_value) + "，a = " + n(a) +
                                    "，b = " + n(b));
    }
    Worked w = worked(form, x_value, a, b);
    KindFields fields;
    fields.kind = "equation";
    fields.answer_text = solution_line(x_value);
    fields.pieces = {QuestionPiece{QuestionPiece::Type::text, w.text}};
    fields.steps = w.steps;
    fields.steps_are_lines = true;
    fields.fields = {{"kind", fields.kind},  {"form", std::string(equation_form_text(form))},
                     {"numbers", w.numbers}, {"answer", x_value},
                     {"steps", w.steps},     {"answer_text", fields.answer_text},
                     {"text", w.text}};
    std::vector<Term> terms;
    for (const Integer& number : w.numbers) terms.push_back(term_of(number));
    return Question::made(QuestionKind::equation, std::move(terms), {}, x_value, w.text,
                          std::move(fields));
}

}  // namespace mathpractice
