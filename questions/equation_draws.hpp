#pragma once
// The draws of 解方程: the forms that the chosen operations call for, each question picking its
// form uniformly and then its numbers, every number written and the solution within the range.

#include "questions/equation_questions.hpp"
#include "questions/operation.hpp"
#include "questions/product_pairs.hpp"
#include "questions/question.hpp"
#include "questions/random_source.hpp"
#include "questions/whole_number.hpp"

#include <vector>

namespace mathpractice {

// The forms of `operations`: + x + a = b; - x - a = b and a - x = b; × ax = b; ÷ x ÷ a = b; ×
// with + also ax + b = c and a(x + b) = c.
std::vector<EquationForm> equation_forms(const std::vector<Operation>& operations);

class EquationDraws {
  public:
    // Every number of an equation and its solution lie in lo..hi (raised to 1). Throws
    // QuestionSettingsError, naming the form and the range, when a form of `operations` has no
    // equation there.
    EquationDraws(const std::vector<Operation>& operations, const Integer& lo, const Integer& hi);

    Question draw(RandomSource& random) const;

  private:
    Question draw_form(EquationForm form, RandomSource& random) const;

    std::vector<EquationForm> forms_;
    Integer lo_;
    Integer hi_;
    Integer least_factor_;  // the least coefficient or divisor: 2, or lo when above it
    // The coefficient (or divisor) with the solution (or quotient) of ax = b and x ÷ a = b, of
    // ax + b = c (room left for b) and with x + b of a(x + b) = c.
    ProductPairs one_step_;
    ProductPairs with_addend_;
    ProductPairs with_bracket_;
};

}  // namespace mathpractice
