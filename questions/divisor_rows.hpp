#pragma once
// The ÷ questions whose divisors come from a range of their own (除数范围), one row per divisor,
// each row a run of questions that can be counted and numbered without looking at them; so the
// count is exact and a draw uniform however wide the dividends' range.

#include "questions/math_question.hpp"
#include "questions/operand_ranges.hpp"
#include "questions/whole_number.hpp"

#include <string>
#include <utility>
#include <vector>

namespace mathpractice {

// exact: the usual rule, a divisor and a quotient of at most 20; table: divisor and quotient are
// drawn as multiplication draws its factors; remainder: any dividend, divisor from 2 to below
// it, the remainder never 0.
enum class DivisionRule { exact, table, remainder };

// The divisors a ÷ question may have, lo to hi.
struct DivisorRange {
    Integer lo;
    Integer hi;

    bool operator==(const DivisorRange&) const = default;
};

// The most divisors one space numbers row by row.
inline constexpr int max_divisor_rows = 100'000;

// Throws QuestionSettingsError, naming 除数范围, for a range that starts below 1 or is reversed.
void check_divisor_range(const DivisorRange& divisors);

// With a divisor range every divisor d lies in it, and
// exact: the dividend comes from `range` (and is at least 1), any multiple of d, so the quotient
// is whole; with `within` the quotient lies in `range` too; d is at least 2;
// table: `range` is the factors' range, d and the quotient come from it as without the divisor
// range (with `within`, their product in it as well);
// remainder: the dividend from `range` and at least 3, d from 2 to below it and not dividing
// it; with `within` the quotient is at least range.lo.
class DivisorRows {
  public:
    // Throws QuestionSettingsError when more than max_divisor_rows divisors can occur.
    DivisorRows(DivisionRule rule, bool within, const OperandRange& range,
                const DivisorRange& divisors);

    const Integer& count() const { return count_; }
    // The question of rank `index`, 0 <= index < count(), as (dividend, divisor); with the
    // remainder rule its answer is the quotient.
    MathQuestion unrank(const Integer& index) const;
    // Why there is no question, naming 除数范围.
    std::string why_empty() const;
    // The rows, one per divisor, and the ranks of row i: the first and how many.
    std::size_t rows() const { return ends_.size(); }
    std::pair<Integer, Integer> row_ranks(std::size_t i) const {
        const Integer before = i == 0 ? Integer(0) : ends_[i - 1];
        return {before, ends_[i] - before};
    }

  private:
    // The first row parameter of divisor d and how many there are: the quotients (exact,
    // table) or, with a remainder, the ranks among the numbers that d does not divide.
    std::pair<Integer, Integer> run(const Integer& d) const;

    DivisionRule rule_;
    bool within_;
    OperandRange range_;
    DivisorRange divisors_;
    Integer first_divisor_;
    std::vector<Integer> ends_;  // ends_[i]: the questions of the rows 0..i together
    Integer count_;
};

}  // namespace mathpractice
