#pragma once
// The single-step questions a ○ b of one operation under the rules of the question kinds:
// results within the range, division from the table or with a remainder, carrying and
// borrowing. Small spaces are listed whole, so their count is exact and their draws uniform;
// large ones are drawn uniformly by rejection from a tight superset.

#include "questions/column_pairs.hpp"
#include "questions/divisor_rows.hpp"
#include "questions/math_question.hpp"
#include "questions/operand_ranges.hpp"
#include "questions/operation.hpp"
#include "questions/question_space.hpp"
#include "questions/random_source.hpp"
#include "questions/whole_number.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace mathpractice {

struct StepRules {
    CarryRule carry = CarryRule::any;
    bool within = false;  // the result lies in the operand range as well
    DivisionRule division = DivisionRule::exact;
    std::optional<DivisorRange> divisors = std::nullopt;  // every ÷ divisor from this range

    bool operator==(const StepRules&) const = default;
};

// Whether a ○ b carries (addition) or borrows (subtraction) as the rule asks; true for the other
// operations and for CarryRule::any. Operands must not be negative.
bool meets_carry(Operation operation, const Integer& a, const Integer& b, CarryRule rule);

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
    // A uniform draw. Throws QuestionSettingsError when the rejection search of a large space
    // finds nothing in a very long time.
    MathQuestion draw(RandomSource& random) const;
    // Why there is no question, naming the setting.
    std::string why_empty() const;

  private:
    bool qualifies(const Integer& a, const Integer& b) const;
    // Visits the candidates row by row; stops when `visit` returns false or the budget is used.
    // Returns false when the budget ran out.
    template <typename Visit>
    bool for_each(std::size_t budget, Visit&& visit) const;
    MathQuestion make(Integer a, Integer b) const;

    Operation operation_;
    StepRules rules_;
    Integer lo_;  // the operand range
    Integer hi_;
    // Without the result rule and with exact division the generator's own spaces serve, counted
    // and numbered exactly however wide the range.
    std::optional<QuestionSpace> counted_;
    std::optional<DivisorRows> rows_;                 // ÷ with a divisor range
    std::optional<std::vector<MathQuestion>> small_;  // the whole space, when small
    // A large space of products within the range: rectangles that cover it, for its draws.
    struct Block {
        Integer a_first;
        Integer a_last;
        Integer b_last;
        Integer area;
    };
    std::vector<Block> blocks_;
    Integer blocks_total_;
};

}  // namespace mathpractice
