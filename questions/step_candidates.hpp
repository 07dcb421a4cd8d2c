#pragma once
// The candidates a ○ b of one operation under the step rules, walked row by row: a runs over
// its range and b over the bounds the rules leave for that a. They serve the spaces that are
// neither counted by their shape nor numbered by divisor rows: listed whole when small, drawn
// by rejection when large.

#include "questions/math_question.hpp"
#include "questions/operand_ranges.hpp"
#include "questions/operation.hpp"
#include "questions/question_space.hpp"
#include "questions/step_rules.hpp"
#include "questions/whole_number.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace mathpractice {

// Why the settings need operands of at least 0 over a range with negative numbers.
QuestionSettingsError negative_operands(Operation operation, const Integer& lo, const Integer& hi);

class StepCandidates {
  public:
    // The operand range of the operation, its fall-backs applied. Throws QuestionSettingsError
    // for rules that need non-negative operands over a range with negative numbers.
    StepCandidates(Operation operation, const Integer& min_val, const Integer& max_val,
                   DigitLimit digits, StepRules rules);

    Operation operation() const { return operation_; }
    const StepRules& rules() const { return rules_; }
    const Integer& lo() const { return lo_; }
    const Integer& hi() const { return hi_; }

    // Every question, when there are at most `limit`; nothing when there are more or when the
    // walk would look at too many candidates.
    std::optional<std::vector<MathQuestion>> list(std::size_t limit) const;
    // Whether a candidate keeps the carry rule (the other rules bound the rows).
    bool qualifies(const Integer& a, const Integer& b) const;
    // The question of a candidate: ÷ candidates are divisor a and quotient b (exact and table)
    // or dividend a and divisor b (remainder).
    MathQuestion make(Integer a, Integer b) const;
    // Why there is no question, naming the setting.
    std::string why_empty() const;

  private:
    // Visits the candidates row by row; stops when `visit` returns false or the budget is used.
    // Returns false when the budget ran out.
    template <typename Visit>
    bool for_each(std::size_t budget, Visit&& visit) const;

    Operation operation_;
    StepRules rules_;
    Integer lo_;  // the operand range
    Integer hi_;
};

}  // namespace mathpractice
