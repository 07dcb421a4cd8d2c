#include "questions/column_pairs.hpp"

#include <array>
#include <stdexcept>
#include <string>

namespace mathpractice {

namespace {

// Flags of a state: the digits chosen so far equal those of the bound, so the next digit is
// limited by it.
constexpr unsigned kALow = 1;
constexpr unsigned kAHigh = 2;
constexpr unsigned kBLow = 4;
constexpr unsigned kBHigh = 8;
constexpr unsigned kAllTight = kALow | kAHigh | kBLow | kBHigh;

// The decimal digits of a non-negative value, units first, padded with zeros to `width`.
std::vector<int> digits_of(const Integer& value, std::size_t width) {
    const std::string text = to_decimal(value);
    std::vector<int> digits(width, 0);
    for (std::size_t i = 0; i < text.size(); ++i) {
        digits[i] = text[text.size() - 1 - i] - '0';
    }
    return digits;
}

}  // namespace

ColumnPairs::ColumnPairs(ColumnOperation operation, const Integer& lo, const Integer& hi,
                         CarryRule rule)
    : operation_(operation), rule_(rule) {
    if (lo < 0) {
        throw std::invalid_argument("进位和退位只对非负数的各位有意义：下限 " + to_decimal(lo) +
                                    " 是负数");
    }
    if (lo > hi) return;  // no pair at all

    const std::size_t columns = to_decimal(hi).size();
    lo_digits_ = digits_of(lo, columns);
    hi_digits_ = digits_of(hi, columns);

    ways_.assign((columns + 1) * kStates, Integer(0));
    for (unsigned state = 0; state < kStates; ++state) {
        const bool seen = (state & kSeen) != 0;
        const bool accepted = rule_ == CarryRule::any || (rule_ == CarryRule::some) == seen;
        // Below the units column nothing can pass a carry up.
        if ((state & kNeed) == 0 && accepted) ways_[state] = 1;
    }
    for (std::size_t left = 1; left <= columns; ++left) {
        const std::size_t column = left - 1;
        for (unsigned state = 0; state < kStates; ++state) {
            // The moves lead to few states: a product per state, not a sum per move.
            std::array<unsigned, kStates> moves_to{};
            for (int a = digit_low(column, state, kALow); a <= digit_high(column, state, kAHigh);
                 ++a) {
                for_each_step(column, state, a, [&](const Step& step) { ++moves_to[step.next]; });
            }
            Integer& total = ways_[left * kStates + state];
            for (unsigned next = 0; next < kStates; ++next) {
                if (moves_to[next] != 0) total += moves_to[next] * ways(left - 1, next);
            }
        }
    }
    for (const unsigned top : top_states()) count_ += ways(columns, top);
}

int ColumnPairs::digit_low(std::size_t column, unsigned state, unsigned lo_flag) const {
    return (state & lo_flag) != 0 ? lo_digits_[column] : 0;
}

int ColumnPairs::digit_high(std::size_t column, unsigned state, unsigned hi_flag) const {
    return (state & hi_flag) != 0 ? hi_digits_[column] : 9;
}

template <typename Visit>
void ColumnPairs::for_each_step(std::size_t column, unsigned state, int a, Visit&& visit) const {
    const bool need = (state & kNeed) != 0;
    // The units column takes no carry; with "none" no column may pass one up.
    const int most_carry_in = column == 0 || rule_ == CarryRule::none ? 0 : 1;
    unsigned a_flags = 0;
    if ((state & kALow) != 0 && a == lo_digits_[column]) a_flags |= kALow;
    if ((state & kAHigh) != 0 && a == hi_digits_[column]) a_flags |= kAHigh;
    for (int b = digit_low(column, state, kBLow); b <= digit_high(column, state, kBHigh); ++b) {
        unsigned flags = a_flags;
        if ((state & kBLow) != 0 && b == lo_digits_[column]) flags |= kBLow;
        if ((state & kBHigh) != 0 && b == hi_digits_[column]) flags |= kBHigh;
        for (int carry_in = 0; carry_in <= most_carry_in; ++carry_in) {
            const bool passes_up =
                operation_ == ColumnOperation::add ? a + b + carry_in >= 10 : a - b - carry_in < 0;
            if (passes_up != need) continue;
            unsigned next = flags | (state & kSeen);
            if (carry_in != 0) next |= kNeed | kSeen;
            visit(Step{b, carry_in, next});
        }
    }
}

std::vector<unsigned> ColumnPairs::top_states() const {
    // The top column of a sum may carry out; a difference never borrows out of its top column,
    // which is exactly a >= b.
    std::vector<unsigned> tops{kAllTight};
    if (operation_ == ColumnOperation::add) tops.push_back(kAllTight | kNeed | kSeen);
    return tops;
}

std::pair<Integer, Integer> ColumnPairs::unrank(Integer index) const {
    if (index < 0 || index >= count_) {
        throw std::out_of_range("题目序号 " + to_decimal(index) + " 超出范围");
    }
    const std::size_t columns = hi_digits_.size();
    unsigned state = 0;
    for (const unsigned top : top_states()) {
        const Integer& part = ways(columns, top);
        if (index < part) {
            state = top;
            break;
        }
        index -= part;
    }
    Integer a = 0;
    Integer b = 0;
    for (std::size_t left = columns; left >= 1; --left) {
        const std::size_t column = left - 1;
        // a's digit first: the first digit whose completions hold the index. The moves of one
        // digit lead to few states, so its completions are a few products, not one sum a move.
        int a_digit = digit_low(column, state, kALow);
        for (; a_digit < digit_high(column, state, kAHigh); ++a_digit) {
            std::array<unsigned, kStates> moves_to{};
            for_each_step(column, state, a_digit, [&](const Step& step) { ++moves_to[step.next]; });
            Integer part = 0;
            for (unsigned next = 0; next < kStates; ++next) {
                if (moves_to[next] != 0) part += moves_to[next] * ways(left - 1, next);
            }
            if (index < part) break;
            index -= part;
        }
        int b_digit = 0;
        bool chosen = false;
        unsigned next_state = state;
        for_each_step(column, state, a_digit, [&](const Step& step) {
            if (chosen) return;
            const Integer& part = ways(left - 1, step.next);
            if (index < part) {
                chosen = true;
                b_digit = step.b;
                next_state = step.next;
            } else {
                index -= part;
            }
        });
        state = next_state;
        a = a * 10 + a_digit;
        b = b * 10 + b_digit;
    }
    return {std::move(a), std::move(b)};
}

}  // namespace mathpractice
