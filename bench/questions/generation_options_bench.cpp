// Cost of question lists with options, per question, at 24 and 100,000 questions; the plan (and
// its column tables) is built inside each list, as a command-line run builds it.
#include "questions/generation_options.hpp"

#include <benchmark/benchmark.h>

namespace {

using mathpractice::CarryRule;
using mathpractice::GenerationOptions;
using mathpractice::Integer;

void run(benchmark::State& state, const GenerationOptions& options,
         const std::vector<std::string>& operators, const Integer& min_val, const Integer& max_val,
         mathpractice::DigitLimit digits) {
    mathpractice::RandomSource random(2024);
    const auto count = state.range(0);
    for (auto _ : state) {
        auto questions = mathpractice::generate_questions_with(options, random, count, operators,
                                                               min_val, max_val, digits);
        benchmark::DoNotOptimize(questions.data());
    }
    state.counters["ns_per_question"] =
        benchmark::Counter(static_cast<double>(state.iterations() * count),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Distinct questions from a space about 25 times larger than 100,000 (rejection).
void BM_UniqueAllOperations(benchmark::State& state) {
    run(state, {.unique = true}, {"+", "-", "×", "÷"}, 1, 1000, std::nullopt);
}
// 100,000 of the 135,150 distinct questions of "+" and "-" over 0..299 (shuffle).
void BM_UniqueNearlyAll(benchmark::State& state) {
    run(state, {.unique = true}, {"+", "-"}, 0, 299, std::nullopt);
}
void BM_CarrySomeTwoDigits(benchmark::State& state) {
    run(state, {.carry = CarryRule::some}, {"+", "-"}, 1, 100, 2);
}
void BM_CarrySomeUniqueThreeDigits(benchmark::State& state) {
    run(state, {.unique = true, .carry = CarryRule::some}, {"+", "-"}, 1, 1000, 3);
}
// 30-digit operands where about one pair in 34 million carries nowhere.
void BM_CarryNoneThirtyDigits(benchmark::State& state) {
    const Integer four = 4 * boost::multiprecision::pow(Integer(10), 29);
    run(state, {.unique = true, .carry = CarryRule::none}, {"+", "-"}, four, four + four / 4,
        std::nullopt);
}

// The longest entries under a carry rule, at the bound of such a sheet: 200 questions of
// 1000 digits; the column table is built once per list.
void BM_CarrySomeThousandDigits(benchmark::State& state) {
    run(state, {.carry = CarryRule::some}, {"+", "-"}, 1,
        boost::multiprecision::pow(Integer(10), 1000) - 1, std::nullopt);
}

BENCHMARK(BM_UniqueAllOperations)->Arg(24)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UniqueNearlyAll)->Arg(24)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CarrySomeTwoDigits)->Arg(24)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CarrySomeUniqueThreeDigits)->Arg(24)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CarryNoneThirtyDigits)->Arg(24)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CarrySomeThousandDigits)->Arg(1)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
