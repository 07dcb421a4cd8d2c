// 100,000 decimal or fraction questions: drawing them and building both documents, as one run
// of the program does (the font already chosen; the two documents written side by side, as the
// program writes those of a big sheet); the goal is under two seconds for fractions.
//   BM_FractionRun (different denominators), BM_MixedNumberRun, BM_DecimalRun (two places): the
//   draw, the dictionaries and both documents.
//   BM_FractionDocuments: both documents of mixed-number questions drawn beforehand.
#include "documents/pdf_generator.hpp"
#include "questions/generation_options.hpp"

#include <benchmark/benchmark.h>

#include <sstream>

namespace {

using mathpractice::ExactNumberOptions;
using mathpractice::FractionKind;
using mathpractice::GenerationOptions;
using mathpractice::PDFGenerator;
using mathpractice::Question;

GenerationOptions fractions(FractionKind kind) {
    GenerationOptions options;
    options.numbers.fractions = kind;
    return options;
}

GenerationOptions decimals() {
    GenerationOptions options;
    options.numbers.decimals = 2;
    return options;
}

std::vector<Question> draw(const GenerationOptions& options, std::int64_t count) {
    mathpractice::RandomSource random(2024);
    const mathpractice::QuestionPlan plan(options, {"+", "-", "×", "÷"}, 1, 5);
    std::vector<Question> questions;
    questions.reserve(static_cast<std::size_t>(count));
    for (const auto& question : plan.draw_questions(count, random)) {
        questions.push_back(question);
    }
    return questions;
}

std::size_t both_documents(const PDFGenerator& generator, const std::vector<Question>& questions) {
    const mathpractice::DocumentPair both =
        generator.generate_both(questions, "测试学生", "五年级二班");
    return both.worksheet.size() + both.answer_card.size();
}

void count_questions(benchmark::State& state, std::size_t bytes) {
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["pdf_bytes"] = static_cast<double>(bytes);
}

void run(benchmark::State& state, const GenerationOptions& options) {
    std::ostringstream console;
    const PDFGenerator generator(console);
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = both_documents(generator, draw(options, state.range(0)));
        benchmark::DoNotOptimize(bytes);
    }
    count_questions(state, bytes);
}

void BM_FractionRun(benchmark::State& state) { run(state, fractions(FractionKind::different)); }
void BM_MixedNumberRun(benchmark::State& state) { run(state, fractions(FractionKind::mixed)); }
void BM_DecimalRun(benchmark::State& state) { run(state, decimals()); }

void BM_FractionDocuments(benchmark::State& state) {
    const auto questions = draw(fractions(FractionKind::mixed), state.range(0));
    std::ostringstream console;
    const PDFGenerator generator(console);
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = both_documents(generator, questions);
        benchmark::DoNotOptimize(bytes);
    }
    count_questions(state, bytes);
}

BENCHMARK(BM_FractionRun)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixedNumberRun)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecimalRun)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FractionDocuments)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
