/*
 * Compares how many distinct questions the settings allow with how many are asked for, and words a
 * hint when there are too few. The settings pass check_generate_settings first, and the plan is
 * built from the checked values.
 */
#include "commands/few_questions_hint.hpp"

#include <algorithm>

namespace mathpractice {

std::optional<std::string> few_questions_hint(const GenerateSettings& settings,
                                              const GenerationOptions& options) {
    try {
        const auto checked = check_generate_settings(settings);
        const auto* valid = std::get_if<CheckedSettings>(&checked);
        if (valid == nullptr) return std::nullopt;
        const QuestionPlan plan(options, valid->operators, valid->min_val, valid->max_val,
                                valid->digits);
        // Equality is enough: 20 distinct questions for a count of 20 give no hint, 19 do.
        if (!plan.plain_only() || plan.distinct_count() >= valid->count) return std::nullopt;
        // One other operation beside "÷" is enough to switch to the advice about the range.
        const bool divisions = std::all_of(valid->operators.begin(), valid->operators.end(),
                                           [](const std::string& symbol) { return symbol == "÷"; });
        return "这组设置只能出 " + to_decimal(plan.distinct_count()) + " 种不同的题目：" +
               std::string(divisions ? few_divisions_advice : few_questions_advice);
    } catch (...) {
        // The generation reports its own failures; a hint that cannot be made is left out.
        return std::nullopt;
    }
}

}  // namespace mathpractice
