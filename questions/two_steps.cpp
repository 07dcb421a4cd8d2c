/*
 * Settles the form of a two-step question a ○ b ○ c before its numbers are drawn. brackets_matter
 * is the shared test: draw_shape uses it to pick a bracket placing, which in turn fixes the step
 * worked first, and drawable_pairs uses it to tell a request for useless brackets from settings
 * that yield no question. drawable_pairs makes trial draws, so unusable settings end in a
 * QuestionSettingsError that gives the reason.
 */
#include "questions/two_steps.hpp"

#include "questions/plan_probes.hpp"
#include "questions/question_space.hpp"

#include <string>

namespace mathpractice {

bool brackets_matter(Operation first, Operation second, Brackets brackets) {
    switch (brackets) {
        case Brackets::none:
            return true;
        case Brackets::first:
            // (a ○ b) ○ c changes the order only when the second binds first and the first not.
            return !binds_first(first) && binds_first(second);
        case Brackets::second:
            // a ○ (b ○ c): without brackets b ○ c comes first only when it binds first and
            // the first does not; on one level "+" and "×" give the same value either way.
            if (binds_first(second) && !binds_first(first)) return false;
            if (binds_first(first) == binds_first(second)) {
                // 9 - (5 - 2) is 6 while 9 - 5 - 2 is 2, but 9 + (5 - 2) and 9 + 5 - 2 are both 6.
                return first == Operation::subtract || first == Operation::divide;
            }
            return true;
    }
    return false;
}

std::optional<TwoStepShape> draw_shape(Operation first, Operation second, BracketRule rule,
                                       RandomSource& random) {
    std::vector<Brackets> placings;
    // When brackets are optional, + then × offers no brackets or (a + b) × c, half the time each.
    // Under the always rule, + then + leaves the list empty and no shape comes back.
    if (rule != BracketRule::always) placings.push_back(Brackets::none);
    if (rule != BracketRule::none) {
        for (const Brackets b : {Brackets::first, Brackets::second}) {
            if (brackets_matter(first, second, b)) placings.push_back(b);
        }
    }
    if (placings.empty()) return std::nullopt;
    const Brackets brackets = placings[random.index(placings.size())];
    const bool inner_left = left_step_first(first, second, brackets);
    return TwoStepShape{brackets, inner_left, inner_left ? first : second,
                        inner_left ? second : first};
}

std::vector<std::pair<Operation, Operation>> drawable_pairs(
    const std::vector<Operation>& operations, BracketRule rule, bool within,
    std::string_view numbers,
    const std::function<bool(Operation, Operation, RandomSource&)>& attempt) {
    // A separate source with a fixed seed keeps the trials repeatable and apart from the sequence
    // that draws the real questions.
    RandomSource probe(probe_seed);
    std::vector<std::pair<Operation, Operation>> pairs;
    bool bracketable = false;
    for (const Operation first : operations) {
        for (const Operation second : operations) {
            bracketable = bracketable || brackets_matter(first, second, Brackets::first) ||
                          brackets_matter(first, second, Brackets::second);
            for (int t = 0; t < probe_tries; ++t) {
                if (attempt(first, second, probe)) {
                    pairs.emplace_back(first, second);
                    break;
                }
            }
        }
    }
    // Tested before the empty list: draw_shape gives nothing for such pairs, so the general
    // message below would hide the real cause.
    if (rule == BracketRule::always && !bracketable) {
        throw QuestionSettingsError(
            "按这些设置出不了总带括号的两步混合运算题：所选运算怎么组合，括号都改变不了运算"
            "顺序（例如再选上 × 或 -）");
    }
    if (pairs.empty()) {
        throw QuestionSettingsError(
            "按这些设置出不了两步混合运算题：找不到每一步结果都是不为负数的" +
            std::string(numbers) + std::string(within ? "且在范围内" : "") + "的题");
    }
    return pairs;
}

void check_two_step_range(const Integer& lo, const Integer& hi) {
    // The low end alone decides, given lo <= hi; hi only completes the message.
    if (lo < 0) {
        throw QuestionSettingsError("两步混合运算的每一步都不能为负数，范围 " + to_decimal(lo) +
                                    " 到 " + to_decimal(hi) + " 却含有负数");
    }
}

}  // namespace mathpractice
