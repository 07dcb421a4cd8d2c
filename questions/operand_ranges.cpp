/*
 * Works out operand ranges by cutting the user's range to the digit window and then applying the
 * fall-back of the operation. An empty range is passed on as lo > hi, not as an error, so
 * addition, subtraction and multiplication repair it here while division hands it to its caller.
 */
#include "questions/operand_ranges.hpp"

#include <algorithm>
#include <utility>

namespace mathpractice {

std::optional<OperandRange> digit_window(DigitLimit digits) {
    if (!digits || *digits <= 0) return std::nullopt;
    const auto d = static_cast<unsigned>(*digits);
    Integer upper = boost::multiprecision::pow(Integer(10), d) - 1;
    // The power formula would start one digit at 10^0 = 1 and lose 0; three digits give 100 to
    // 999.
    Integer lower = d == 1 ? Integer(0) : boost::multiprecision::pow(Integer(10), d - 1);
    return OperandRange{std::move(lower), std::move(upper)};
}

OperandRange cut_by_window(const Integer& min_val, const Integer& max_val,
                           const std::optional<OperandRange>& window) {
    OperandRange range{min_val, max_val};
    if (window) {
        // A range outside the window comes out reversed: 1 to 50 with three digits gives 100 to
        // 50, which the callers take as empty.
        range.lo = std::max(range.lo, window->lo);
        range.hi = std::min(range.hi, window->hi);
    }
    return range;
}

OperandRange shared_operand_range(const Integer& min_val, const Integer& max_val,
                                  DigitLimit digits) {
    const auto window = digit_window(digits);
    OperandRange range = cut_by_window(min_val, max_val, window);
    // A single value fails this test too: without a limit 5 to 5 becomes 4 to 5, and a reversed 9
    // to 3 becomes 2 to 3.
    if (!(range.lo < range.hi)) {
        if (window) {
            range = *window;
        } else {
            range.lo = range.hi - 1;
        }
    }
    return range;
}

OperandRange multiplication_range(const Integer& min_val, const Integer& max_val,
                                  DigitLimit digits) {
    const auto window = digit_window(digits);
    OperandRange range = cut_by_window(min_val, max_val, window);
    if (!(range.lo < range.hi)) {
        // Without a limit 7 to 7 stays as it is, and so does a reversed range.
        range = window ? *window : OperandRange{min_val, max_val};
    }
    return range;
}

OperandRange division_range(const Integer& min_val, const Integer& max_val, DigitLimit digits) {
    return cut_by_window(min_val, max_val, digit_window(digits));
}

std::string range_text(const Integer& lo, const Integer& hi) {
    return to_decimal(lo) + " 到 " + to_decimal(hi);
}

std::string empty_division_message(const OperandRange& divisors) {
    return "无法出除法题：除数须不小于 2 且在 " + to_decimal(std::max(Integer(2), divisors.lo)) +
           " 到 " + to_decimal(divisors.hi) + " 之间，这个范围是空的";
}

}  // namespace mathpractice
