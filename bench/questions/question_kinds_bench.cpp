// Cost per question of every question kind, at 1,000, 100,000 and 1,000,000 questions, with the
// plan built once beforehand (as a class set draws many lists from one plan); the plan itself
// is timed apart.
#include "questions/generation_options.hpp"

#include <benchmark/benchmark.h>

namespace {

using mathpractice::BlankPlace;
using mathpractice::BracketRule;
using mathpractice::DivisionRule;
using mathpractice::DivisorRange;
using mathpractice::GenerationOptions;
using mathpractice::QuestionPlan;
using mathpractice::RatioForm;
using mathpractice::SizeRange;

// One row of the table in kinds(): the arguments of a QuestionPlan in the order its constructor
// takes them. The rows fill it by position, so a reordered field would need every row changed.
struct Kind {
    GenerationOptions options;
    std::vector<std::string> operators;
    // Plain int holds the largest bound in the table, 1,000,000,000, where int has 32 bits.
    int min_val;
    int max_val;
};

// The benchmarks below name a row by its position, counted from 0, so a new row belongs at the
// end; one put in the middle would shift every later benchmark to another kind without a compile
// error. The list is built at the first call, which both draws() and plan() make before their
// timed loop, and lives until the program ends, so references into it stay valid.
const std::vector<Kind>& kinds() {
    static const std::vector<Kind> list{
        {{.within = true}, {"+", "-", "×", "÷"}, 1, 100},
        {{.division = DivisionRule::table}, {"÷"}, 1, 9},
        {{.division = DivisionRule::remainder}, {"÷"}, 1, 100},
        {{.blank = BlankPlace::any}, {"+", "-", "×", "÷"}, 1, 100},
        {{.compare = true}, {"+", "-", "×", "÷"}, 1, 100},
        {{.steps = 2}, {"+", "-", "×", "÷"}, 1, 100},
        {{.within = true, .steps = 2, .brackets = BracketRule::always},
         {"+", "-", "×", "÷"},
         1,
         100},
        {{.plain = true, .blank = BlankPlace::any, .steps = 2, .compare = true},
         {"+", "-", "×", "÷"},
         1,
         100},
        {{.division = DivisionRule::remainder, .divisors = DivisorRange{2, 9}}, {"÷"}, 10, 99},
        // The most divisors a plan numbers row by row.
        {{.divisors = DivisorRange{2, 100001}}, {"÷"}, 1, 1000000000},
        {{.chain = true}, {"+", "-"}, 1, 100},
        {{.estimate = true}, {"+", "-", "×", "÷"}, 1, 1000},
        {{.ratio = RatioForm::simplify}, {"+"}, 1, 100},
        {{.percent = true}, {"+"}, 1, 100},
        // Operands of their own sizes.
        {{.sizes = {.first = SizeRange{10, 99}, .second = SizeRange{2, 9}}}, {"×"}, 1, 100},
        {{.sizes = {.first = SizeRange{100, 999},
                    .second = SizeRange{2, 9},
                    .quotients = SizeRange{10, 99},
                    .even = true}},
         {"÷"},
         1,
         100},
        {{.division = DivisionRule::remainder,
          .sizes = {.first = SizeRange{100, 999}, .second = SizeRange{2, 9}}},
         {"÷"},
         1,
         100},
        {{.carry = mathpractice::CarryRule::some,
          .sizes = {.first = SizeRange{10, 99}, .second = SizeRange{1, 9}}},
         {"+", "-"},
         1,
         100},
        {{.sizes = {.first_multiple = 10, .second_multiple = 10}}, {"+", "-"}, 10, 90},
        // The most second operands a plan numbers row by row.
        {{.sizes = {.first = SizeRange{1, 1000000000}, .second = SizeRange{2, 100001}}},
         {"÷"},
         1,
         100},
        // Fractions as grades 3 and 5 have them.
        {{.within = true,
          .numbers = {.fractions = mathpractice::FractionKind::same, .unreduced = true}},
         {"+", "-"},
         1,
         100},
        {{.reduce = true}, {"+"}, 1, 100},
        {{.common_denominator = true}, {"+"}, 1, 100},
        {{.equation = true}, {"+", "-", "×", "÷"}, 1, 100},
        {{.equation = true}, {"+", "-", "×", "÷"}, 1, 1000000000},
        {{.simplify = true}, {"+"}, 1, 1000},
        {{.numbers = {.decimals = 2}, .simplify = true}, {"+"}, 1, 100},
    };
    return list;
}

// Times drawing alone: the row's plan and the random source are made before the loop, and each
// pass draws one list of state.range(0) questions. `kind` is not checked and must be a position in
// kinds(), 0 to 26.
void draws(benchmark::State& state, std::size_t kind) {
    const Kind& k = kinds()[kind];
    const QuestionPlan plan(k.options, k.operators, k.min_val, k.max_val);
    // The fixed seed starts every benchmark from the same sequence. The source is not reset
    // between passes, so later passes draw from where the earlier ones stopped and the time is an
    // average over different lists.
    mathpractice::RandomSource random(2026);
    const auto count = state.range(0);
    for (auto _ : state) {
        auto questions = plan.draw_questions(count, random);
        // Makes the list count as used, so the compiler cannot drop the drawing. Freeing the list
        // falls inside the timed pass too.
        benchmark::DoNotOptimize(questions.data());
    }
    // A rate turned over gives time per question, held in seconds: 50 passes of 1,000 questions in
    // 0.01 s are 5,000,000 questions a second, inverted 0.0000002 s, which the console shows with
    // its own suffix as about 200n.
    state.counters["ns_per_question"] =
        benchmark::Counter(static_cast<double>(state.iterations() * count),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Times building a row's plan, and destroying it, with no question drawn. It takes no list length,
// so its benchmarks are registered without Arg.
void plan(benchmark::State& state, std::size_t kind) {
    const Kind& k = kinds()[kind];
    for (auto _ : state) {
        const QuestionPlan built(k.options, k.operators, k.min_val, k.max_val);
        benchmark::DoNotOptimize(&built);
    }
}

// Each number from here on is a row of kinds(): 14, for instance, is the first row with sizes, 10
// to 99 times 2 to 9.
void BM_Within(benchmark::State& s) { draws(s, 0); }
void BM_TableDivision(benchmark::State& s) { draws(s, 1); }
void BM_RemainderDivision(benchmark::State& s) { draws(s, 2); }
void BM_Blank(benchmark::State& s) { draws(s, 3); }
void BM_Compare(benchmark::State& s) { draws(s, 4); }
void BM_TwoSteps(benchmark::State& s) { draws(s, 5); }
void BM_TwoStepsWithinBracketsAlways(benchmark::State& s) { draws(s, 6); }
void BM_MixOfAllKinds(benchmark::State& s) { draws(s, 7); }
void BM_RemainderDivisorRange(benchmark::State& s) { draws(s, 8); }
// Divisors 2 to 100001 are 100,000 values; row 19 has second operands of the same width, so the
// two can be set side by side.
void BM_WidestDivisorRange(benchmark::State& s) { draws(s, 9); }
void BM_Chain(benchmark::State& s) { draws(s, 10); }
void BM_Estimate(benchmark::State& s) { draws(s, 11); }
void BM_Ratio(benchmark::State& s) { draws(s, 12); }
void BM_Percent(benchmark::State& s) { draws(s, 13); }
void BM_TwoDigitsTimesOneDigit(benchmark::State& s) { draws(s, 14); }
void BM_QuotientsEvenDivisors(benchmark::State& s) { draws(s, 15); }
void BM_SizedRemainder(benchmark::State& s) { draws(s, 16); }
void BM_SizedCarry(benchmark::State& s) { draws(s, 17); }
void BM_MultiplesOfTen(benchmark::State& s) { draws(s, 18); }
void BM_WidestSecondOperands(benchmark::State& s) { draws(s, 19); }
void BM_UnreducedFractions(benchmark::State& s) { draws(s, 20); }
void BM_Reduce(benchmark::State& s) { draws(s, 21); }
void BM_CommonDenominator(benchmark::State& s) { draws(s, 22); }
void BM_Equation(benchmark::State& s) { draws(s, 23); }
// Row 24 differs from row 23 only in its upper bound, 1,000,000,000 instead of 100, so the gap
// between the two times is the cost of the wider range.
void BM_EquationWideRange(benchmark::State& s) { draws(s, 24); }
void BM_Simplify(benchmark::State& s) { draws(s, 25); }
void BM_SimplifyDecimals(benchmark::State& s) { draws(s, 26); }
// The plan benchmarks reuse rows 0, 5, 7, 9 and 19, which are also drawn from above, so the cost
// of building can be weighed against the cost of drawing for the same kind.
void BM_PlanWithin(benchmark::State& s) { plan(s, 0); }
void BM_PlanTwoSteps(benchmark::State& s) { plan(s, 5); }
void BM_PlanMix(benchmark::State& s) { plan(s, 7); }
void BM_PlanWidestDivisorRange(benchmark::State& s) { plan(s, 9); }
void BM_PlanWidestSecondOperands(benchmark::State& s) { plan(s, 19); }

// Starts with a bare Arg because it is written after "->" in each registration. Each Arg becomes
// state.range(0) in draws(), so a kind is run once per list length.
#define KIND_SIZES Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_Within)->KIND_SIZES;
BENCHMARK(BM_TableDivision)->KIND_SIZES;
BENCHMARK(BM_RemainderDivision)->KIND_SIZES;
BENCHMARK(BM_Blank)->KIND_SIZES;
BENCHMARK(BM_Compare)->KIND_SIZES;
BENCHMARK(BM_TwoSteps)->KIND_SIZES;
BENCHMARK(BM_TwoStepsWithinBracketsAlways)->KIND_SIZES;
BENCHMARK(BM_MixOfAllKinds)->KIND_SIZES;
BENCHMARK(BM_RemainderDivisorRange)->KIND_SIZES;
BENCHMARK(BM_WidestDivisorRange)->KIND_SIZES;
BENCHMARK(BM_Chain)->KIND_SIZES;
BENCHMARK(BM_Estimate)->KIND_SIZES;
BENCHMARK(BM_Ratio)->KIND_SIZES;
BENCHMARK(BM_Percent)->KIND_SIZES;
BENCHMARK(BM_TwoDigitsTimesOneDigit)->KIND_SIZES;
BENCHMARK(BM_QuotientsEvenDivisors)->KIND_SIZES;
BENCHMARK(BM_SizedRemainder)->KIND_SIZES;
BENCHMARK(BM_SizedCarry)->KIND_SIZES;
BENCHMARK(BM_MultiplesOfTen)->KIND_SIZES;
BENCHMARK(BM_WidestSecondOperands)->KIND_SIZES;
BENCHMARK(BM_UnreducedFractions)->KIND_SIZES;
BENCHMARK(BM_Reduce)->KIND_SIZES;
BENCHMARK(BM_CommonDenominator)->KIND_SIZES;
BENCHMARK(BM_Equation)->KIND_SIZES;
BENCHMARK(BM_EquationWideRange)->KIND_SIZES;
BENCHMARK(BM_Simplify)->KIND_SIZES;
BENCHMARK(BM_SimplifyDecimals)->KIND_SIZES;
BENCHMARK(BM_PlanWithin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanTwoSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanMix)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanWidestDivisorRange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanWidestSecondOperands)->Unit(benchmark::kMillisecond);

}  // namespace
