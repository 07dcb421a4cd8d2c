/*
 * Turns the texts of the settings into either a drawn question list with its success notice or one
 * message of refusal. run_generate_with is the whole path: check_generate_settings parses and
 * bounds the entries, options_refusal adds the bound that a carry rule needs, and only then is a
 * QuestionPlan built and drawn from. The checks stop at the first one that fails, so their order
 * decides which message the user sees. Whatever is thrown on the way ends in the catch block there
 * and takes the same form as the size refusals.
 */
#include "commands/generate_command.hpp"

#include "commands/failure_text.hpp"
#include "commands/whole_number_syntax.hpp"

#include <algorithm>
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

// The decimal digits of |value|, for values below 10^max_entry_digits.
std::size_t digit_count(const Integer& value) {
    // The sign is dropped, so -12 counts as 2 digits. Integer(-value) also gives both arms of the
    // conditional the same type.
    return to_decimal(value < 0 ? Integer(-value) : value).size();
}

// Either end can be the longer one: from -1000 to 5 the minimum decides, with 4 digits.
std::size_t longer_digits(const Integer& min_val, const Integer& max_val) {
    return std::max(digit_count(min_val), digit_count(max_val));
}

// The bounds on the size of the numbers and of the sheet, tested before anything is drawn.
std::optional<Message> size_refusal(const Integer& min_val, const Integer& max_val,
                                    const Integer& count) {
    // Ten to the power max_entry_digits is the smallest number with one digit too many, hence the
    // >= below. It is computed once, on the first call.
    static const Integer too_long = boost::multiprecision::pow(Integer(10), max_entry_digits);
    const auto beyond = [&](const Integer& value) {
        return value >= too_long || -value >= too_long;
    };
    // Tested before longer_digits, so that only numbers of bounded length are written out in
    // decimal there. When both entries are too long, the message names the minimum.
    if (beyond(min_val) || beyond(max_val)) {
        return generation_failure(std::string(beyond(min_val) ? "最小值" : "最大值") + "超过 " +
                                  std::to_string(max_entry_digits) + " 位，数字最多 " +
                                  std::to_string(max_entry_digits) + " 位");
    }
    const std::size_t digits = longer_digits(min_val, max_val);
    // A product equal to the limit still passes: 50,000 questions of 400 digits make exactly
    // 20,000,000, and one question more is refused.
    if (count * digits > max_sheet_digits) {
        return generation_failure(to_decimal(count) + " 道 " + std::to_string(digits) +
                                  " 位数的题目超过一份练习题的上限（题目数量 × 位数最多 " +
                                  std::to_string(max_sheet_digits) + "）");
    }
    return std::nullopt;
}

}  // namespace

Message generation_failure(std::string_view reason) {
    return error_message("生成题目失败：" + std::string(reason));
}

Message current_generation_failure() { return generation_failure(current_failure_description()); }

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

    // The range is settled before the count is parsed, so with both wrong the user is told about
    // the range first.
    const std::optional<Integer> min_val = parse_whole_number(settings.min_text);
    // The maximum is not looked at once the minimum has failed.
    const std::optional<Integer> max_val =
        min_val ? parse_whole_number(settings.max_text) : std::nullopt;
    if (!min_val || !max_val) {
        return error_message("数字范围必须是整数！");
    }
    // Equal ends are refused as well: a range from 5 to 5 does not pass.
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
        return generation_failure("题目数量 " + echoed_number(*count) + " 超过上限 " +
                                  std::to_string(max_question_count) + " 道");
    }

    // Comes last because it needs all three numbers; the count is already known to lie between 1
    // and max_question_count.
    if (auto refused = size_refusal(*min_val, *max_val, *count)) {
        return *refused;
    }
    checked.min_val = *min_val;
    checked.max_val = *max_val;
    checked.count = *count;
    checked.digits = get_digits(settings.digits_choice);
    return checked;
}

GenerateOutcome generated_outcome(std::vector<Question> questions, const Integer& count) {
    GeneratedQuestions generated;
    generated.questions = std::move(questions);
    generated.count = count;
    Message success{MessageKind::information, "成功",
                    "成功生成 " + to_decimal(count) + " 道练习题！"};
    return GenerateOutcome{std::move(generated), std::move(success)};
}

std::optional<Message> options_refusal(const GenerationOptions& options,
                                       const CheckedSettings& checked) {
    // Without a carry rule the squared bound does not apply, and the one in size_refusal is the
    // only limit on the sheet's size.
    if (options.carry == CarryRule::any) return std::nullopt;
    const std::size_t digits = longer_digits(checked.min_val, checked.max_val);
    // For 2,000 questions, 316 digits give 199,712,000 and pass, while 317 digits give 200,978,000
    // and are refused.
    if (checked.count * digits * digits > max_carry_sheet_work) {
        return generation_failure(to_decimal(checked.count) + " 道 " + std::to_string(digits) +
                                  " 位数的进位题超过一份练习题的上限（题目数量 × 位数 × 位数最多 " +
                                  std::to_string(max_carry_sheet_work) + "）");
    }
    return std::nullopt;
}

GenerateOutcome run_generate_with(const GenerateSettings& settings,
                                  const GenerationOptions& options, RandomSource& random) {
    try {
        auto checked = check_generate_settings(settings);
        // get_if yields null when the settings passed, so the std::get below finds
        // CheckedSettings. `checked` is not const so that the message can be moved out.
        if (auto* refused = std::get_if<Message>(&checked)) {
            return refusal(std::move(*refused));
        }
        const CheckedSettings& s = std::get<CheckedSettings>(checked);
        if (auto refused = options_refusal(options, s)) {
            return refusal(std::move(*refused));
        }
        // The plan is built inside the try block because options that cannot be met are reported
        // by throwing, as are failures of the draw.
        const QuestionPlan plan(options, s.operators, s.min_val, s.max_val, s.digits);
        return generated_outcome(plan.draw_questions(s.count, random), s.count);
    } catch (...) {
        // Must be called within the handler, since the description is taken from the exception
        // being handled.
        return refusal(current_generation_failure());
    }
}

GenerateOutcome run_generate(const GenerateSettings& settings,
                             const MathQuestionGenerator& generator) {
    return run_generate_with(settings, {}, generator.random_source());
}

}  // namespace mathpractice
