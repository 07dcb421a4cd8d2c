#pragma once
// 解方程 over decimals: the forms of the whole-number equations with every number and the
// solution a decimal of at most so many places (x + 1.5 = 4.2, answered x = 2.7; 0.5x = 2,
// answered x = 4), worked out exactly in tenths, hundredths, ...

#include "questions/decimal_number.hpp"
#include "questions/equation_questions.hpp"
#include "questions/operation.hpp"
#include "questions/question.hpp"
#include "questions/random_source.hpp"
#include "questions/whole_number.hpp"

#include <vector>

namespace mathpractice {

// The equation of `form` whose solution is x, written and solved as the whole-number one.
// Throws std::invalid_argument when x or a number is not above 0 or a coefficient or divisor
// is 1.
Question decimal_equation_question(EquationForm form, const Decimal& x, const Decimal& a,
                                   const Decimal& b = Decimal(0, 0));

class DecimalEquationDraws {
  public:
    // Every number written and the solution lie in lo..hi, above 0, with at most `places`
    // places. Throws QuestionSettingsError, naming the form and the range, when a form of
    // `operations` finds no equation there.
    DecimalEquationDraws(const std::vector<Operation>& operations, int places, const Integer& lo,
                         const Integer& hi);

    Question draw(RandomSource& random) const;

  private:
    // One try of `form`: nothing when the drawn numbers leave the range or the places.
    std::optional<Question> try_form(EquationForm form, RandomSource& random) const;

    std::vector<EquationForm> forms_;
    int places_;
    Integer scale_;  // 10^places
    Integer lo_;     // in units of 10^-places, at least 1
    Integer hi_;
};

}  // namespace mathpractice
