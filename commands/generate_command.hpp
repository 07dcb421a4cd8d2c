#pragma once
// The logic of the generate button: raw settings in, exactly one outcome out.

#include "commands/message.hpp"
#include "questions/generation_options.hpp"
#include "questions/math_generator.hpp"
#include "questions/question.hpp"
#include "questions/random_source.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace mathpractice {

// The settings as the widgets hold them, defaults as a fresh window shows them.
struct GenerateSettings {
    bool add = true;
    bool subtract = true;
    bool multiply = false;
    bool divide = false;
    std::string digits_choice = "不限制";
    std::string min_text = "1";
    std::string max_text = "100";
    std::string count_text = "24";
};

// Above this count the command refuses through its catch-all message, so that a huge count
// can neither freeze the program nor exhaust memory.
inline constexpr std::size_t max_question_count = 100000;
// The longest minimum or maximum, in decimal digits: longer numbers are no practice for a pupil,
// and their products and answers would grow the documents without bound.
inline constexpr std::size_t max_entry_digits = 1000;
// The work of one sheet: the count times the digits of the longer of minimum and maximum. The
// largest count of 200-digit numbers fits; 1000-digit numbers allow 20,000 questions.
inline constexpr std::size_t max_sheet_digits = 20000000;
// Under a carry rule each question is found column by column through counts as long as the
// numbers, so its cost grows with the square of the digits: the count times that square is
// bounded (100,000 questions of 44 digits, 200 of 1000 digits).
inline constexpr std::size_t max_carry_sheet_work = 200000000;

struct GeneratedQuestions {
    std::vector<Question> questions;
    Integer count;
};

// On success `generated` holds the new lists and `message` the success notice; otherwise
// `generated` is empty and `message` is the one refusal or failure.
struct GenerateOutcome {
    std::optional<GeneratedQuestions> generated;
    Message message;
};

// "不限制" → none, "1位数" → 1, "2位数" → 2, "3位数" → 3, anything else → none.
DigitLimit get_digits(std::string_view digits_choice);

// The symbols of the ticked boxes in the order "+", "-", "×", "÷".
std::vector<std::string> operator_list(const GenerateSettings& settings);

// The settings once they have passed the checks.
struct CheckedSettings {
    std::vector<std::string> operators;
    Integer min_val;
    Integer max_val;
    Integer count;
    DigitLimit digits;
};

// The checks in their fixed order, with nothing drawn: either the parsed settings or the one
// refusal. A count above max_question_count, an entry longer than max_entry_digits and a sheet
// beyond max_sheet_digits come as the catch-all "生成题目失败：…". Never throws.
std::variant<CheckedSettings, Message> check_generate_settings(const GenerateSettings& settings);

// The catch-all failure of a generation: "生成题目失败：{reason}", as an error.
Message generation_failure(std::string_view reason);
// Inside a catch block: the same with the caught error's description (current_failure_description).
Message current_generation_failure();

// The bound that the options add to the checked settings (max_carry_sheet_work), as the
// catch-all "生成题目失败：…"; nothing when the sheet is within it. Never throws.
std::optional<Message> options_refusal(const GenerationOptions& options,
                                       const CheckedSettings& checked);

// The success outcome of a drawn list: its dictionaries and "成功生成 {count} 道练习题！".
GenerateOutcome generated_outcome(std::vector<Question> questions, const Integer& count);

// The one way to a question list: the checks in their fixed order, then a QuestionPlan of the
// options, then its draws from `random`. A refusal of the options (too few distinct questions,
// a carry rule that no question meets) and every failure of the draw come as "生成题目失败：
// {description}". Never throws.
GenerateOutcome run_generate_with(const GenerateSettings& settings,
                                  const GenerationOptions& options, RandomSource& random);

// The window's button: run_generate_with without options, drawing from the generator's source.
GenerateOutcome run_generate(const GenerateSettings& settings,
                             const MathQuestionGenerator& generator);

}  // namespace mathpractice
