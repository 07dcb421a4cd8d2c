#pragma once
// Rules the question kinds follow alike over whole numbers and decimals: how often a kind is
// tried, where a blank stands, and the message of a kind the settings make too hard to draw.

#include "questions/generation_options.hpp"
#include "questions/operation.hpp"
#include "questions/question.hpp"
#include "questions/question_space.hpp"
#include "questions/random_source.hpp"

#include <cstddef>
#include <string>

namespace mathpractice {

// Tries of one question of a kind before the settings count as impossible.
inline constexpr int most_tries = 10'000;

// The kind as the messages name it: "填空题", "两步混合运算题", "比大小题"; "题目" for the rest.
std::string kind_name(QuestionKind kind);

// "按这些设置很难出填空题：试了 10000 次都不符合，请放宽范围或选项"
QuestionSettingsError too_hard_to_draw(QuestionKind kind);

// The operand a blank leaves out, 0 the left and 1 the right, drawn when the rule lets it be
// either.
std::size_t draw_blank_place(BlankPlace rule, RandomSource& random);

// Whether an equation of `operation` with one operand left out has one answer, `shown_zero`
// telling whether the operand left standing is 0: "□ × 0 = 0" has none.
inline bool blank_has_one_answer(Operation operation, bool shown_zero) {
    return !(operation == Operation::multiply && shown_zero);
}

}  // namespace mathpractice
