#include "commands/generate_with_options.hpp"

#include "commands/whole_number_syntax.hpp"

#include <stdexcept>

namespace mathpractice {

namespace {

Message error_message(std::string text) {
    return Message{MessageKind::error, "错误", std::move(text)};
}

}  // namespace

std::variant<CheckedSettings, Message> check_generate_settings(const GenerateSettings& settings) {
    CheckedSettings checked;
    checked.operators = operator_list(settings);
    if (checked.operators.empty()) {
        return Message{MessageKind::warning, "提示", "请至少选择一种运算类型！"};
    }
    const std::optional<Integer> min_val = parse_whole_number(settings.min_text);
    const std::optional<Integer> max_val =
        min_val ? parse_whole_number(settings.max_text) : std::nullopt;
    if (!min_val || !max_val) return error_message("数字范围必须是整数！");
    if (*min_val >= *max_val) return error_message("最小值必须小于最大值！");
    const std::optional<Integer> count = parse_whole_number(settings.count_text);
    if (!count) return error_message("题目数量必须是整数！");
    if (*count < 1) return error_message("题目数量必须至少为 1！");
    if (*count > max_question_count) {
        return error_message("生成题目失败：题目数量 " + to_decimal(*count) + " 超过上限 " +
                             std::to_string(max_question_count) + " 道");
    }
    checked.min_val = *min_val;
    checked.max_val = *max_val;
    checked.count = *count;
    checked.digits = get_digits(settings.digits_choice);
    return checked;
}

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
        const QuestionPlan plan(options, s.operators, s.min_val, s.max_val, s.digits);
        GeneratedQuestions generated;
        generated.questions = plan.draw(s.count, random);
        generated.data.reserve(generated.questions.size());
        for (const MathQuestion& question : generated.questions) {
            generated.data.push_back(question.to_dict());
        }
        generated.count = s.count;
        Message success{MessageKind::information, "成功",
                        "成功生成 " + to_decimal(s.count) + " 道练习题！"};
        return GenerateOutcome{std::move(generated), std::move(success)};
    } catch (const std::exception& error) {
        return GenerateOutcome{std::nullopt,
                               error_message(std::string("生成题目失败：") + error.what())};
    } catch (...) {
        return GenerateOutcome{std::nullopt, error_message("生成题目失败：未知错误")};
    }
}

}  // namespace mathpractice
