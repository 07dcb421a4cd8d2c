#pragma once
// The ranges from which the generator draws its operands, after the digit window and the
// fall-backs. Shared by the generator's draws and by the counting of distinct questions, so the
// two always agree.

#include "questions/whole_number.hpp"

#include <optional>
#include <string>

namespace mathpractice {

// No limit, or a count of digits d whose window is 0..9 (d = 1) or 10^(d-1)..10^d - 1.
using DigitLimit = std::optional<int>;

// An inclusive range; empty when lo > hi.
struct OperandRange {
    Integer lo;
    Integer hi;
};

// 0..9 for one digit, 10^(d-1)..10^d - 1 otherwise; limits of 0 or below count as none.
std::optional<OperandRange> digit_window(DigitLimit digits);

// The user's range narrowed to the digit window, when there is one.
OperandRange cut_by_window(const Integer& min_val, const Integer& max_val,
                           const std::optional<OperandRange>& window);

// Both operands of "+" and "-": a range down to one value or none becomes the whole window
// with a limit, otherwise hi - 1..hi.
OperandRange shared_operand_range(const Integer& min_val, const Integer& max_val,
                                  DigitLimit digits);

// Both operands of "×": a range down to one value or none becomes the whole window with a
// limit, otherwise the user's range unchanged.
OperandRange multiplication_range(const Integer& min_val, const Integer& max_val,
                                  DigitLimit digits);

// The divisors' outer bounds of "÷": the cut range, with no fall-back.
OperandRange division_range(const Integer& min_val, const Integer& max_val, DigitLimit digits);

// "lo 到 hi", as the messages name a range.
std::string range_text(const Integer& lo, const Integer& hi);

// A division question's quotient runs from 1 to this cap (and to hi / divisor).
inline constexpr int max_quotient = 20;

// Why "÷" has no question when the divisors max(2, lo)..hi of `divisors` hold no value.
std::string empty_division_message(const OperandRange& divisors);

}  // namespace mathpractice
