#pragma once
// Pairs of non-negative operands counted and ranked by whether their decimal columns carry
// (addition) or borrow (subtraction), by a digit DP over the columns.

#include "questions/whole_number.hpp"

#include <utility>
#include <vector>

namespace mathpractice {

// Carrying in written addition, borrowing in written subtraction: any question; none, where no
// column carries or borrows; some, where at least one column does.
enum class CarryRule { any, none, some };

enum class ColumnOperation { add, subtract };

// The ordered pairs (a, b) with lo <= a, b <= hi, and a >= b for subtraction, whose columns meet
// the rule. Column i (0 = units) of an addition carries when a_i + b_i + carry_in >= 10; of a
// subtraction it borrows when a_i - b_i - borrow_in < 0.
// Example: ColumnPairs(add, 10, 19, none) holds 11 + 13 but not 15 + 16 (5 + 6 carries).
class ColumnPairs {
  public:
    // Throws std::invalid_argument when lo is negative; lo > hi gives an empty set.
    ColumnPairs(ColumnOperation operation, const Integer& lo, const Integer& hi, CarryRule rule);

    const Integer& count() const { return count_; }
    // The pair of rank `index` (0 <= index < count(), else std::out_of_range). Ranks follow the
    // digits of a, then b, from the most significant column down.
    std::pair<Integer, Integer> unrank(Integer index) const;

  private:
    // Which carry the columns above expect from this one, and whether any column above carried.
    static constexpr unsigned kNeed = 16;
    static constexpr unsigned kSeen = 32;
    static constexpr unsigned kStates = 64;  // four tight-bound flags, need, seen

    struct Step {
        int b;
        int carry_in;
        unsigned next;
    };
    // The moves of column `column` from `state` once a's digit is `a`.
    template <typename Visit>
    void for_each_step(std::size_t column, unsigned state, int a, Visit&& visit) const;
    int digit_low(std::size_t column, unsigned state, unsigned lo_flag) const;
    int digit_high(std::size_t column, unsigned state, unsigned hi_flag) const;

    const Integer& ways(std::size_t columns_left, unsigned state) const {
        return ways_[columns_left * kStates + state];
    }
    std::vector<unsigned> top_states() const;

    ColumnOperation operation_;
    CarryRule rule_;
    std::vector<int> lo_digits_;  // units first, padded to the width of hi
    std::vector<int> hi_digits_;
    // ways_[k][s]: completions of the k lowest columns from state s; the one table, so memory
    // grows with the columns times the digits of the counts (and an entry is at most 1000
    // digits long, see the generate command).
    std::vector<Integer> ways_;
    Integer count_;
};

}  // namespace mathpractice
