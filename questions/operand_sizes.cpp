/*
 * Checks the operand size settings and throws at the first one that breaks a rule, quoting the
 * values received where a range or multiple is wrong.
 */
#include "questions/operand_sizes.hpp"

#include "questions/operand_ranges.hpp"
#include "questions/question_space.hpp"

#include <string>

namespace mathpractice {
namespace {

void check_range(const std::optional<SizeRange>& range, const char* name) {
    // An unset range passes, and so does one with equal ends, which fixes the operand to one
    // value.
    if (range && range->lo > range->hi) {
        throw QuestionSettingsError(std::string(name) + "的最小数不能大于最大数：收到 " +
                                    range_text(range->lo, range->hi));
    }
}

}  // namespace

void check_operand_sizes(const OperandSizes& sizes, bool divisor_range) {
    check_range(sizes.first, "第一个数范围");
    check_range(sizes.second, "第二个数范围");
    check_range(sizes.quotients, "商的范围");
    if (sizes.first_multiple < 1 || sizes.second_multiple < 1) {
        throw QuestionSettingsError(
            "倍数须是 1 或更大的整数：收到 " +
            to_decimal(sizes.first_multiple < 1 ? sizes.first_multiple : sizes.second_multiple));
    }
    if (sizes.even && !sizes.second && !divisor_range) {
        throw QuestionSettingsError(
            "每个除数一样多（even）要和第二个数范围或除数范围一起选：没有它们，就没有要一样多的数");
    }
}

void check_sized_steps(const OperandSizes& sizes, int steps) {
    // `even` alone passes for several steps, since active() leaves it out.
    if (steps != 1 && sizes.active()) {
        throw QuestionSettingsError(
            "两步混合运算不能与第一个数范围、第二个数范围、商的范围或倍数一起选：这些只用于一步的"
            "算式");
    }
}

}  // namespace mathpractice
