// Cost per question of 单位换算 at 1,000, 100,000 and 1,000,000 questions, with the plan built
// once beforehand: every kind of unit in whole numbers, and in decimals of two places.
#include "questions/generation_options.hpp"

#include <benchmark/benchmark.h>

namespace {

using mathpractice::GenerationOptions;
using mathpractice::QuestionPlan;
using mathpractice::UnitKind;

GenerationOptions all_units(int decimals) {
    GenerationOptions options;
    options.units = {UnitKind::length, UnitKind::mass, UnitKind::time,
                     UnitKind::money,  UnitKind::area, UnitKind::volume};
    options.numbers.decimals = decimals;
    return options;
}

void draws(benchmark::State& state, int decimals) {
    const QuestionPlan plan(all_units(decimals), {"+"}, 1, 100);
    mathpractice::RandomSource random(2026);
    const auto count = state.range(0);
    for (auto _ : state) {
        auto questions = plan.draw_questions(count, random);
        benchmark::DoNotOptimize(questions.data());
    }
    state.counters["ns_per_question"] =
        benchmark::Counter(static_cast<double>(state.iterations() * count),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Units(benchmark::State& s) { draws(s, 0); }
void BM_UnitsTwoDecimalPlaces(benchmark::State& s) { draws(s, 2); }

BENCHMARK(BM_Units)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnitsTwoDecimalPlaces)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
