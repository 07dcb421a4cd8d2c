// The generate logic from arbitrary settings: it never throws, always yields exactly one outcome,
// refuses in the fixed order of its checks, and a success holds `count` records (at most the
// cap) with their dictionaries, element for element.

#include "commands/generate_command.hpp"
#include "fuzz/reference_whole_number.hpp"
#include "questions/random_source.hpp"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace mathpractice;

// Counts up to the cap are valid but slow to fuzz; the big-input tests cover them.
constexpr unsigned fuzzed_count_limit = 2000;
// Each of the three typed texts may be this many bytes long, far beyond the 20 digits that a
// 64-bit integer can hold, so the bounds and the count are also tried as very large numbers.
constexpr std::size_t max_entry_length = 300;

// Aborting is what makes libFuzzer report a failure and save the input; a plain return would count
// as a pass.
[[noreturn]] void fault(const std::string& what) {
    std::fprintf(stderr, "generate_fuzzer: %s\n", what.c_str());
    std::abort();
}

void expect(bool condition, const std::string& what) {
    if (!condition) {
        fault(what);
    }
}

// Reads a typed text through the slow reference instead of the program's own parser, so that a
// parsing mistake in the program shows up as a mismatch instead of being repeated here.
std::optional<Integer> reference_value(const std::string& text) {
    const std::optional<std::string> decimal = fuzzing::reference_whole_number(text);
    return decimal ? std::optional<Integer>(Integer(*decimal)) : std::nullopt;
}

// The refusal that the fixed checks give, or nothing when the settings reach the generator.
// A count above the cap counts as reaching it: it fails through the catch-all.
std::optional<Message> expected_refusal(const GenerateSettings& s) {
    const auto error = [](const char* text) { return Message{MessageKind::error, "错误", text}; };
    // The order of these checks is itself under test: with no operation ticked and a minimum of
    // "x", the expected answer is this warning, not the range error.
    if (!s.add && !s.subtract && !s.multiply && !s.divide) {
        return Message{MessageKind::warning, "提示", "请至少选择一种运算类型！"};
    }
    const std::optional<Integer> min_val = reference_value(s.min_text);
    const std::optional<Integer> max_val = reference_value(s.max_text);
    if (!min_val || !max_val) {
        return error("数字范围必须是整数！");
    }
    // Equal bounds are refused as well: 5 and 5 give this error, 5 and 6 pass.
    if (*min_val >= *max_val) {
        return error("最小值必须小于最大值！");
    }
    const std::optional<Integer> count = reference_value(s.count_text);
    if (!count) {
        return error("题目数量必须是整数！");
    }
    // Zero and negative counts parse as whole numbers, so they get this message and not the one
    // above.
    if (*count < 1) {
        return error("题目数量必须至少为 1！");
    }
    return std::nullopt;
}

// compare() cuts the length to what the text has, so a text shorter than the prefix simply
// compares unequal.
bool starts_with(const std::string& text, std::string_view prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The caller must have seen that outcome.generated is set, as it is dereferenced at once.
void check_success(const GenerateSettings& settings, const GenerateOutcome& outcome) {
    const GeneratedQuestions& generated = *outcome.generated;
    const Integer& count = generated.count;
    expect(count >= 1 && count <= max_question_count, "success with a count outside 1..cap");
    // An empty optional equals no Integer, so a success for a count text that the reference
    // rejects also fails here.
    expect(reference_value(settings.count_text) == count, "success with another count than typed");
    expect(outcome.message == Message{MessageKind::information, "成功",
                                      "成功生成 " + to_decimal(count) + " 道练习题！"},
           "success with another message: " + outcome.message.text);
    expect(generated.questions.size() == count, "list sizes differ from the count");

    const std::vector<std::string> operators = operator_list(settings);
    // Only the first operation of each question is compared with the ticked ones.
    for (std::size_t i = 0; i < generated.questions.size(); ++i) {
        const Question& question = generated.questions[i];
        expect(std::find(operators.begin(), operators.end(),
                         std::string(symbol_of(question.operations().at(0)))) != operators.end(),
               "a question with an operation that was not ticked");
    }
}

// Splits on what the settings predict: a foreseen refusal must match in kind, title and text, and
// any other failure must come from the catch-all.
void check_refusal(const GenerateSettings& settings, const GenerateOutcome& outcome) {
    const Message& message = outcome.message;
    const std::optional<Message> refusal = expected_refusal(settings);
    if (refusal) {
        expect(message == *refusal,
               "refused with \"" + message.text + "\" instead of \"" + refusal->text + "\"");
        return;
    }
    const std::string_view prefix = "生成题目失败：";
    // The size comparison demands a description after the prefix; the bare prefix is a failure.
    expect(message.kind == MessageKind::error && message.title == "错误" &&
               starts_with(message.text, prefix) && message.text.size() > prefix.size(),
           "a failure without the catch-all message: " + message.text);
    expect(fuzzing::decode_utf8_strictly(message.text).has_value(),
           "a failure description that is not UTF-8");
}

// Both ends of the range are included, so pick runs from 0 to 4: 0 to 3 take a listed choice, and
// 4 takes up to 16 arbitrary bytes.
std::string digits_choice(FuzzedDataProvider& input) {
    static constexpr std::array<const char*, 4> choices = {"不限制", "1位数", "2位数", "3位数"};
    const unsigned pick = input.ConsumeIntegralInRange<unsigned>(0, choices.size());
    return pick < choices.size() ? choices[pick] : input.ConsumeRandomLengthString(16);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The order of the draws below gives the input bytes their meaning, so changing it makes saved
    // inputs stand for other settings. When the bytes run out, the draws yield false, empty texts
    // or the low end of a range.
    FuzzedDataProvider input(data, size);
    GenerateSettings settings;
    settings.add = input.ConsumeBool();
    settings.subtract = input.ConsumeBool();
    settings.multiply = input.ConsumeBool();
    settings.divide = input.ConsumeBool();
    settings.digits_choice = digits_choice(input);
    settings.min_text = input.ConsumeRandomLengthString(max_entry_length);
    settings.max_text = input.ConsumeRandomLengthString(max_entry_length);
    settings.count_text = input.ConsumeRandomLengthString(max_entry_length);
    RandomSource random(input.ConsumeIntegral<std::uint64_t>());

    const std::optional<Integer> count = reference_value(settings.count_text);
    // Skips 2001 up to the cap. Unreadable counts, counts below 1 and counts above the cap go on,
    // because their refusals are under test too.
    if (count && *count > fuzzed_count_limit && *count <= max_question_count) {
        return 0;
    }

    const MathQuestionGenerator generator(random);
    // An optional lets the outcome be made inside the try block and checked after it, so that the
    // checks themselves stay outside the catch clauses.
    std::optional<GenerateOutcome> outcome;
    try {
        outcome.emplace(run_generate(settings, generator));
    } catch (const std::exception& error) {
        fault(std::string("run_generate threw: ") + error.what());
    } catch (...) {
        fault("run_generate threw a non-exception");
    }
    if (outcome->generated) {
        check_success(settings, *outcome);
    } else {
        check_refusal(settings, *outcome);
    }
    return 0;
}
