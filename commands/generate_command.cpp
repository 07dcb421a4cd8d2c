#include "commands/generate_command.hpp"

#include "commands/whole_number_syntax.hpp"

#include <stdexcept>
#include <utility>

namespace mathpractice {
namespace {

Message error_message(std::string text) {
    return Message{MessageKind::error, "错误", std::move(text)};
}

GenerateOutcome refusal(Message message) {
    return GenerateOutcome{std::nullopt, std::move(message)};
}

}  // namespace

DigitLimit get_digits(std::string_view digits_choice) {
    if (digits_choice == "1位数") {
        return 1;
    }
    if (digits_choice == "2位数") {
        return 2;
    }
    if (digits_choice == "3位数") {
        return 3;
    }
    return std::nullopt;  // "不限制" and every other text
}

std::vector<std::string> operator_list(const GenerateSettings& settings) {
    std::vector<std::string> operators;
    if (settings.add) {
        operators.emplace_back(symbols::add);
    }
    if (settings.subtract) {
        operators.emplace_back(symbols::subtract);
    }
    if (settings.multiply) {
        operators.emplace_back(symbols::multiply);
    }
    if (settings.divide) {
        operators.emplace_back(symbols::divide);
    }
    return operators;
}

std::variant<CheckedSettings, Message> check_generate_settings(const GenerateSettings& settings) {
    CheckedSettings checked;
    checked.operators = operator_list(settings);
    if (checked.operators.empty()) {
        return Message{MessageKind::warning, "提示", "请至少选择一种运算类型！"};
    }

    const std::optional<Integer> min_val = parse_whole_number(settings.min_text);
    // The maximum is not looked at once the minimum has failed.
    const std::optional<Integer> max_val =
        min_val ? parse_whole_number(settings.max_text) : std::nullopt;
    if (!min_val || !max_val) {
        return error_message("数字范围必须是整数！");
    }
    if (*min_val >= *max_val) {
        return error_message("最小值必须小于最大值！");
    }

    const std::optional<Integer> count = parse_whole_number(settings.count_text);
    if (!count) {
        return error_message("题目数量必须是整数！");
    }
    if (*count < 1) {
        return error_message("题目数量必须至少为 1！");
    }
    if (*count > max_question_count) {
        // A huge count would freeze the window or exhaust memory; it is refused as a failure.
        return error_message("生成题目失败：题目数量 " + to_decimal(*count) + " 超过上限 " +
                             std::to_string(max_question_count) + " 道");
    }

    checked.min_val = *min_val;
    checked.max_val = *max_val;
    checked.count = *count;
    checked.digits = get_digits(settings.digits_choice);
    return checked;
}

GenerateOutcome generated_outcome(std::vector<MathQuestion> questions, const Integer& count) {
    GeneratedQuestions generated;
    generated.questions = std::move(questions);
    generated.data.reserve(generated.questions.size());
    for (const MathQuestion& question : generated.questions) {
        generated.data.push_back(question.to_dict());
    }
    generated.count = count;
    Message success{MessageKind::information, "成功",
                    "成功生成 " + to_decimal(count) + " 道练习题！"};
    return GenerateOutcome{std::move(generated), std::move(success)};
}

GenerateOutcome run_generate_with(const GenerateSettings& settings,
                                  const GenerationOptions& options, RandomSource& random) {
    try {
        auto checked = check_generate_settings(settings);
        if (auto* refused = std::get_if<Message>(&checked)) {
            return refusal(std::move(*refused));
        }
        const CheckedSettings& s = std::get<CheckedSettings>(checked);
        const QuestionPlan plan(options, s.operators, s.min_val, s.max_val, s.digits);
        return generated_outcome(plan.draw(s.count, random), s.count);
    } catch (const std::exception& error) {
        return refusal(error_message(std::string("生成题目失败：") + error.what()));
    } catch (...) {
        return refusal(error_message("生成题目失败：未知错误"));
    }
}

GenerateOutcome run_generate(const GenerateSettings& settings,
                             const MathQuestionGenerator& generator) {
    return run_generate_with(settings, {}, generator.random_source());
}

}  // namespace mathpractice
