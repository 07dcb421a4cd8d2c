#pragma once
// The single-step questions a ○ b of one operation under the rules of the question kinds:
// results within the range, division from the table or with a remainder, carrying and
// borrowing. Each space keeps one of four strategies: counted by its shape, numbered by divisor
// rows, listed whole when small (its count exact, its draws uniform), or drawn uniformly by
// rejection from a tight superset when large; operands of their own sizes have their own rows.

#include "questions/even_rows.hpp"
#include "questions/listed_steps.hpp"
#include "questions/math_question.hpp"
#include "questions/numbered_steps.hpp"
#include "questions/operand_ranges.hpp"
#include "questions/operation.hpp"
#include "questions/random_source.hpp"
#include "questions/sampled_steps.hpp"
#include "questions/sized_steps.hpp"
#include "questions/step_rules.hpp"
#include "questions/whole_number.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace mathpractice {

class StepSpace {
  public:
    // Throws QuestionSettingsError for rules that need non-negative operands over a range with
    // negative numbers.
    StepSpace(Operation operation, const Integer& min_val, const Integer& max_val,
              DigitLimit digits, StepRules rules);

    Operation operation() const { return operation_; }
    // Every question, when there are at most `limit`; nothing when there are more or when
    // finding them all would take too long. ÷ records hold dividend and divisor; with the
    // remainder rule their answer is the quotient.
    std::optional<std::vector<MathQuestion>> list(std::size_t limit) const;
    // Whether the space holds no question at all (known from a short search).
    bool empty() const;
    // The exact count when the space is small or counted by its shape; nothing otherwise.
    std::optional<Integer> count() const;
    // A uniform draw. Throws QuestionSettingsError when the space is empty or when the
    // rejection search of a large space finds nothing in a very long time.
    MathQuestion draw(RandomSource& random) const;
    // Why there is no question, naming the setting.
    std::string why_empty() const;

  private:
    using Strategy = std::variant<CountedSteps, DivisorRowSteps, ListedSteps, SampledSteps,
                                  SizedSteps, EvenRows>;
    static Strategy strategy_for(Operation operation, const Integer& min_val,
                                 const Integer& max_val, DigitLimit digits, StepRules rules);

    Operation operation_;
    Strategy strategy_;
};

}  // namespace mathpractice
