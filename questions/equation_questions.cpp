/*
 * Turns a form and its numbers into a finished equation question. equation_question first has
 * well_formed check the numbers, then takes the text, the written numbers and the solution steps
 * from worked_equation and places them in the terms and fields of the Question. Numbers that fail
 * the check throw before anything is built.
 */
#include "questions/equation_questions.hpp"

#include "questions/kind_fields.hpp"
#include "questions/worked_equation.hpp"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace mathpractice {
namespace {

std::string n(const Integer& value) { return to_decimal(value); }

const std::string x(unknown_name);

std::string solution_line(const Integer& value) { return x + " = " + n(value); }

// Whether the numbers of `form` make a textbook equation: every number at least 1, a
// coefficient or divisor at least 2, a quotient whole.
bool well_formed(EquationForm form, const Integer& value, const Integer& a, const Integer& b) {
    // Every form uses x and a, so both are tested here; b counts only in the two-step forms.
    if (value < 1 || a < 1) return false;
    switch (form) {
        case EquationForm::add:
            return true;
        case EquationForm::subtract:
            // x = 5 with a = 5 is refused, since the right side would be 0.
            return value - a >= 1;
        case EquationForm::subtract_from:
            return a - value >= 1;
        case EquationForm::multiply:
            return a >= 2;
        case EquationForm::divide:
            return a >= 2 && value % a == 0 && value / a >= 1;
        case EquationForm::multiply_add:
        case EquationForm::multiply_bracket:
            // The default b of 0 fails here, so these forms need b passed in.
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
    // For x ÷ a = b the caller's b is ignored and the quotient takes its place: x = 12 and a = 3
    // give 4. The check above ensured that nothing is left over.
    const Integer divisor_b = form == EquationForm::divide ? Integer(x_value / a) : b;
    WorkedEquation<Integer> w = worked_equation(form, x_value, a, divisor_b, n);
    std::vector<Term> terms;
    terms.reserve(w.numbers.size());
    for (const Integer& number : w.numbers) terms.push_back(term_of(number));
    KindFields fields;
    fields.kind = "equation";
    fields.answer_text = solution_line(x_value);
    fields.pieces.push_back(QuestionPiece{QuestionPiece::Type::text, w.text});
    // Copied, not moved, because w.steps is still needed for the field entries below; the terms
    // likewise had to be made before w.numbers is moved away.
    fields.steps = w.steps;
    fields.steps_are_lines = true;
    fields.fields = kind_entries(
        KindField{"kind", fields.kind}, KindField{"form", std::string(equation_form_text(form))},
        KindField{"numbers", std::move(w.numbers)}, KindField{"answer", x_value},
        KindField{"steps", std::move(w.steps)}, KindField{"answer_text", fields.answer_text},
        KindField{"text", w.text});
    return Question::made(QuestionKind::equation, std::move(terms), {}, x_value, std::move(w.text),
                          std::move(fields));
}

}  // namespace mathpractice
