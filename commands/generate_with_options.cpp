/*
 * Turns settings and list options into one outcome, either the generated lists or a single
 * message. Default options go straight to run_generate; otherwise the settings are checked first,
 * and only then is a QuestionPlan built and drawn from.
 */
#include "commands/generate_with_options.hpp"

#include <stdexcept>

namespace mathpractice {

namespace {

Message error_message(std::string text) {
    return Message{MessageKind::error, "错误", std::move(text)};
}

}  // namespace

GenerateOutcome run_generate_with(const GenerateSettings& settings,
                                  const GenerationOptions& options, RandomSource& random) {
    if (options == GenerationOptions{}) {
        return run_generate(settings, MathQuestionGenerator(random));
    }
    auto checked = check_generate_settings(settings);
    if (auto* refusal = std::get_if<Message>(&checked)) {
        return GenerateOutcome{std::nullopt, std::move(*refusal)};
    }
    const CheckedSettings& s = std::get<CheckedSettings>(checked);
    try {
        // Building the plan and drawing from it share one try block, so refused options and a
        // failed draw both end as the same kind of message.
        const QuestionPlan plan(options, s.operators, s.min_val, s.max_val, s.digits);
        return generated_outcome(plan.draw(s.count, random), s.count);
    } catch (const std::exception& error) {
        return GenerateOutcome{std::nullopt,
                               error_message(std::string("生成题目失败：") + error.what())};
    } catch (...) {
        return GenerateOutcome{std::nullopt, error_message("生成题目失败：未知错误")};
    }
}

}  // namespace mathpractice
