// Cost of drawing a question list with all four operations, per question, from 24 to 1,000,000.
#include "questions/math_generator.hpp"

#include <benchmark/benchmark.h>

namespace {

void BM_GenerateQuestions(benchmark::State& state) {
    // A fixed seed starts each run from the same state, which keeps results comparable. Source,
    // generator and operators are made outside the loop and are not timed.
    mathpractice::RandomSource random(2024);
    const mathpractice::MathQuestionGenerator generator(random);
    const std::vector<std::string> operators{"+", "-", "×", "÷"};
    const auto count = state.range(0);
    for (auto _ : state) {
        auto questions = generator.generate_questions(count, operators, 1, 100);
        benchmark::DoNotOptimize(questions.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
    // Seconds per question: 3 passes of 10,000 in 0.006 s are 5,000,000 a second, inverted
    // 0.0000002 s, which is 200 ns.
    state.counters["ns_per_question"] =
        benchmark::Counter(static_cast<double>(state.iterations() * count),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GenerateQuestions)->Arg(24)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace
