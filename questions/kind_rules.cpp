/*
 * Turns question kinds into message wording, builds the error for a kind whose tries ran out, and
 * settles which operand a blank replaces.
 */
#include "questions/kind_rules.hpp"

namespace mathpractice {

std::string kind_name(QuestionKind kind) {
    switch (kind) {
        case QuestionKind::blank:
            return "填空题";
        case QuestionKind::two_step:
            return "两步混合运算题";
        case QuestionKind::three_step:
            return "三步混合运算题";
        case QuestionKind::compare:
            return "比大小题";
        case QuestionKind::chain:
            return "连加连减题";
        case QuestionKind::estimate:
            return "估算题";
        case QuestionKind::ratio:
            return "比的题";
        case QuestionKind::percent:
            return "百分数题";
        case QuestionKind::reduce:
            return "约分题";
        case QuestionKind::common_denominator:
            return "通分题";
        case QuestionKind::units:
            return "单位换算题";
        case QuestionKind::equation:
            return "解方程题";
        case QuestionKind::simplify:
            return "简便运算题";
        // Listed by name instead of under a default, so that a compiler which checks switches over
        // enums can point out a newly added kind.
        case QuestionKind::plain:
        case QuestionKind::remainder:
        case QuestionKind::decimal:
        case QuestionKind::fraction:
            break;
    }
    return "题目";
}

QuestionSettingsError too_hard_to_draw(QuestionKind kind) {
    // The error is returned, not thrown, so the caller has to throw it. The count is read from
    // most_tries and follows that constant.
    return QuestionSettingsError("按这些设置很难出" + kind_name(kind) + "：试了 " +
                                 std::to_string(most_tries) + " 次都不符合，请放宽范围或选项");
}

std::size_t draw_blank_place(BlankPlace rule, RandomSource& random) {
    // Only this rule takes a number from the source; under a fixed side the source stays where it
    // was, so the draws after it see a different sequence.
    if (rule == BlankPlace::any) return random.index(2);
    return rule == BlankPlace::right ? 1 : 0;
}

}  // namespace mathpractice
