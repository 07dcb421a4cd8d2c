// The question kinds from arbitrary options and ranges: run_generate_with never throws and yields
// one outcome; a refusal is one of the fixed checks or a "生成题目失败：…" with a description; a
// success holds `count` records whose dictionaries match them, with texts in their kind's shape.

#include "commands/generate_command.hpp"
#include "questions/random_source.hpp"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace mathpractice;

// Ends the run through abort(), which libFuzzer records as a crash together with the input that
// led to it.
[[noreturn]] void fault(const std::string& what) {
    std::fprintf(stderr, "kinds_fuzzer: %s\n", what.c_str());
    std::abort();
}

void expect(bool condition, const std::string& what) {
    if (!condition) fault(what);
}

// A bound: mostly small, sometimes of many digits or negative.
std::string bound(FuzzedDataProvider& input) {
    // The two bounds are drawn independently of each other, so a minimum above the maximum comes
    // up as well.
    switch (input.ConsumeIntegralInRange<int>(0, 3)) {
        case 0:
            return std::to_string(input.ConsumeIntegralInRange<int>(-20, 120));
        case 1:
            return std::to_string(input.ConsumeIntegralInRange<std::int64_t>(-1000000, 100000000));
        case 2:
            // Joins two numbers as text, not as a sum: up to 20 digits followed by up to 10 make a
            // bound of up to 30 digits, more than 64 bits hold. A first part of 0 leaves a leading
            // zero, as in "05".
            return std::to_string(input.ConsumeIntegral<std::uint64_t>()) +
                   std::to_string(input.ConsumeIntegral<std::uint32_t>());
        default:
            return std::to_string(input.ConsumeIntegralInRange<int>(0, 10));
    }
}

// The casts cover the enum values 0 to 2 alone, so an enumerator with a higher number is not tried
// until its bound here is raised.
GenerationOptions options(FuzzedDataProvider& input) {
    GenerationOptions o;
    o.unique = input.ConsumeBool();
    o.carry = static_cast<CarryRule>(input.ConsumeIntegralInRange<int>(0, 2));
    o.within = input.ConsumeBool();
    o.division = static_cast<DivisionRule>(input.ConsumeIntegralInRange<int>(0, 2));
    o.plain = input.ConsumeBool();
    const int blank = input.ConsumeIntegralInRange<int>(0, 3);
    // The fourth value, 3, stands for no choice and leaves the field as GenerationOptions sets it.
    if (blank < 3) o.blank = static_cast<BlankPlace>(blank);
    o.steps = input.ConsumeIntegralInRange<int>(1, 2);
    o.brackets = static_cast<BracketRule>(input.ConsumeIntegralInRange<int>(0, 2));
    o.compare = input.ConsumeBool();
    // Operands of their own sizes, now and then reversed or empty.
    auto range = [&input]() -> std::optional<SizeRange> {
        if (!input.ConsumeBool()) return std::nullopt;
        const auto lo = input.ConsumeIntegralInRange<std::int64_t>(0, 2000);
        // The second number is an offset from the first: 10 with -5 gives the reversed range 10 to
        // 5, and 0 with -5 gives an upper bound below zero.
        return SizeRange{lo, lo + input.ConsumeIntegralInRange<std::int64_t>(-5, 1000)};
    };
    o.sizes.first = range();
    o.sizes.second = range();
    o.sizes.quotients = range();
    // The 1 stands twice, so two of the five indexes pick it; the 0 is there to show that such a
    // multiple makes nothing throw. The index range in the next lines must follow the length of
    // this array.
    const int multiples[] = {1, 1, 10, 100, 0};
    o.sizes.first_multiple = multiples[input.ConsumeIntegralInRange<int>(0, 4)];
    o.sizes.second_multiple = multiples[input.ConsumeIntegralInRange<int>(0, 4)];
    o.sizes.even = input.ConsumeBool();
    o.equation = input.ConsumeBool();
    o.simplify = input.ConsumeBool();
    return o;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    GenerateSettings settings;
    settings.add = input.ConsumeBool();
    settings.subtract = input.ConsumeBool();
    settings.multiply = input.ConsumeBool();
    settings.divide = input.ConsumeBool();
    settings.digits_choice = std::to_string(input.ConsumeIntegralInRange<int>(0, 3)) + "位数";
    settings.min_text = bound(input);
    settings.max_text = bound(input);
    // Kept as an int beside its text, so that the size of a successful list can be compared with
    // it without parsing the text again.
    const int count = input.ConsumeIntegralInRange<int>(1, 300);
    settings.count_text = std::to_string(count);
    const GenerationOptions chosen = options(input);
    RandomSource random(input.ConsumeIntegral<std::uint64_t>());

    std::optional<GenerateOutcome> outcome;
    try {
        outcome.emplace(run_generate_with(settings, chosen, random));
    } catch (const std::exception& error) {
        fault(std::string("run_generate_with threw: ") + error.what());
    } catch (...) {
        fault("run_generate_with threw a non-exception");
    }
    // Many mixtures of options and ranges may rightly be refused, so this does not predict which
    // ones are; it checks only that the message is not marked as a success and has a text.
    if (!outcome->generated) {
        const Message& m = outcome->message;
        expect(m.kind != MessageKind::information, "a refusal reported as a success");
        expect(!m.text.empty(), "a refusal without a text");
        return 0;
    }
    const GeneratedQuestions& generated = *outcome->generated;
    expect(generated.questions.size() == static_cast<std::size_t>(count),
           "list sizes differ from the count");
    for (std::size_t i = 0; i < generated.questions.size(); ++i) {
        const Question& q = generated.questions[i];
        const QuestionDict d = q.to_dict();
        expect(!q.text().empty() && !q.answer_text().empty(), "an empty text or answer");
        // Works in both directions: a plain question must leave the field empty, and a question of
        // another kind must fill it.
        expect(d.kind.has_value() == (q.kind() != QuestionKind::plain),
               "kind fields on a plain question or missing on another");
        if (q.kind() == QuestionKind::remainder) {
            // The second term is the divisor. For 17 divided by 5 the remainder 2 passes, as 0 < 2
            // < 5, while 0 or 5 would fail.
            expect(q.remainder() > 0 && q.remainder() < q.terms()[1].value,
                   "a remainder of 0 or not below the divisor");
        }
    }
    return 0;
}
