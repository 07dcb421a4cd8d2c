/*
 * Draws equations at random from the forms that the chosen operations allow. The constructor fixes
 * the forms and the bounds and refuses settings under which one of the forms has no equation; draw
 * then picks a form and draw_form its numbers. Because of that check draw_form needs no retries:
 * it starts from a total or a product that fits the range and gives the remaining numbers what
 * room is left.
 */
#include "questions/equation_draws.hpp"

#include "questions/question_space.hpp"

#include <algorithm>
#include <string>

namespace mathpractice {
namespace {

bool chosen(const std::vector<Operation>& operations, Operation operation) {
    return std::find(operations.begin(), operations.end(), operation) != operations.end();
}

// The forms with two steps need both operations; + or × alone does not bring them in.
bool called_for(EquationForm form, const std::vector<Operation>& operations) {
    switch (form) {
        case EquationForm::add:
            return chosen(operations, Operation::add);
        case EquationForm::subtract:
        case EquationForm::subtract_from:
            return chosen(operations, Operation::subtract);
        case EquationForm::multiply:
            return chosen(operations, Operation::multiply);
        case EquationForm::divide:
            return chosen(operations, Operation::divide);
        case EquationForm::multiply_add:
        case EquationForm::multiply_bracket:
            return chosen(operations, Operation::multiply) && chosen(operations, Operation::add);
    }
    return false;
}

}  // namespace

std::vector<EquationForm> equation_forms(const std::vector<Operation>& operations) {
    std::vector<EquationForm> forms;
    // The result follows the order of all_equation_forms, and an operation listed twice adds
    // nothing.
    for (const EquationForm form : all_equation_forms) {
        if (called_for(form, operations)) forms.push_back(form);
    }
    return forms;
}

// Members are initialised in the order of their declaration, so lo_ and least_factor_ are ready
// for the pairs. The product in ax + b = c is limited to hi - lo, leaving b at least lo; x + b
// starts at 2 × lo, as both parts are at least lo.
EquationDraws::EquationDraws(const std::vector<Operation>& operations, const Integer& lo,
                             const Integer& hi)
    : forms_(equation_forms(operations)),
      lo_(std::max(lo, Integer(1))),
      hi_(hi),
      least_factor_(std::max(lo_, Integer(2))),
      one_step_(least_factor_, lo_, hi_),
      with_addend_(least_factor_, lo_, hi_ - lo_),
      with_bracket_(least_factor_, 2 * lo_, hi_) {
    for (const EquationForm form : forms_) {
        // The smallest equation of each form: every number and the solution at their least.
        Integer smallest;
        switch (form) {
            case EquationForm::add:
            case EquationForm::subtract:
            case EquationForm::subtract_from:
                smallest = 2 * lo_;
                break;
            case EquationForm::multiply:
            case EquationForm::divide:
                smallest = least_factor_ * lo_;
                break;
            case EquationForm::multiply_add:
                smallest = least_factor_ * lo_ + lo_;
                break;
            case EquationForm::multiply_bracket:
                smallest = least_factor_ * 2 * lo_;
                break;
        }
        // One form that does not fit is enough to throw. With lo 3 and hi 10, ax = b needs 3 × 3 =
        // 9 and fits, but ax + b = c needs 9 + 3 = 12.
        if (smallest > hi_) {
            throw QuestionSettingsError(
                "按这些设置出不了解方程题：" + std::string(equation_form_text(form)) +
                " 的每个数和解 x 都要在最小值到最大值之间（" + to_decimal(lo_) + " 到 " +
                to_decimal(hi_) + "），最大值至少要 " + to_decimal(smallest));
        }
    }
}

Question EquationDraws::draw(RandomSource& random) const {
    return draw_form(forms_.size() == 1 ? forms_.front() : random.pick(forms_), random);
}

// Each form picks its numbers from the bounds left by those before; the products are pairs drawn
// evenly. The constructor made sure every bound holds a number.
Question EquationDraws::draw_form(EquationForm form, RandomSource& random) const {
    const Integer& lo = lo_;
    const Integer& hi = hi_;
    switch (form) {
        case EquationForm::add: {
            // Both parts stay at least lo: with 1 to 20 and a sum of 12, x lies in 1 to 11. The
            // sums are equally likely, so 2 with its single split comes up as often as 20.
            const Integer sum = random.uniform(2 * lo, hi);
            const Integer x = random.uniform(lo, sum - lo);
            return equation_question(form, x, sum - x);
        }
        case EquationForm::subtract: {
            const Integer x = random.uniform(2 * lo, hi);
            return equation_question(form, x, random.uniform(lo, x - lo));
        }
        case EquationForm::subtract_from: {
            const Integer a = random.uniform(2 * lo, hi);
            return equation_question(form, random.uniform(lo, a - lo), a);
        }
        case EquationForm::multiply: {
            const auto [a, x] = one_step_.draw(random);
            return equation_question(form, x, a);
        }
        case EquationForm::divide: {
            const auto [a, quotient] = one_step_.draw(random);
            // The solution here is the dividend, built from the quotient so that a divides it.
            return equation_question(form, a * quotient, a);
        }
        case EquationForm::multiply_add: {
            const auto [a, x] = with_addend_.draw(random);
            return equation_question(form, x, a, random.uniform(lo, hi - a * x));
        }
        case EquationForm::multiply_bracket: {
            const auto [a, sum] = with_bracket_.draw(random);
            const Integer x = random.uniform(lo, sum - lo);
            return equation_question(form, x, a, sum - x);
        }
    }
    // Reached only by a value that is no enumerator, since every case above returns.
    return equation_question(EquationForm::add, lo, lo);
}

}  // namespace mathpractice
