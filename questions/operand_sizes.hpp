#pragma once
// Operands of their own sizes: the first and the second number as written bounded apart from
// the section's range (两位数乘一位数, 三位数除以一位数), the quotient of "÷" bounded, the
// operands made multiples (整十数、整百数), and a section that asks for every second operand
// equally often.

#include "questions/whole_number.hpp"

#include <optional>

namespace mathpractice {

// An inclusive range of a setting, lo to hi.
struct SizeRange {
    Integer lo;
    Integer hi;

    bool operator==(const SizeRange&) const = default;
};

// Every field is off by default. `first` and `second` replace the section's range (and digit
// limit) for their operand only; the result rule keeps the section's range. For "÷" the first
// operand is the dividend and the second the divisor.
struct OperandSizes {
    std::optional<SizeRange> first = std::nullopt;
    std::optional<SizeRange> second = std::nullopt;
    std::optional<SizeRange> quotients = std::nullopt;  // the quotient of "÷", also with remainder
    Integer first_multiple = 1;                         // every first operand a multiple of this
    Integer second_multiple = 1;                        // every second operand a multiple of this
    // Each second operand (each divisor under a divisor range) equally likely, and each
    // question uniform among those of its second operand.
    bool even = false;

    // Whether the operands are drawn by their own sizes (`even` alone changes only the weights
    // of the divisor rows).
    bool active() const {
        return first || second || quotients || first_multiple != 1 || second_multiple != 1;
    }
    bool operator==(const OperandSizes&) const = default;
};

// Throws QuestionSettingsError, naming the setting, for a reversed range or a multiple below 1,
// and for `even` without a second operand's range or a divisor range to weigh.
void check_operand_sizes(const OperandSizes& sizes, bool divisor_range);

// Throws QuestionSettingsError when questions of more than one step would take operands of
// their own sizes: which of their numbers is the first or the second is not a matter of one step.
void check_sized_steps(const OperandSizes& sizes, int steps);

}  // namespace mathpractice
