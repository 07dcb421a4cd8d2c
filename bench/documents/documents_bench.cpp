// Building both documents, per question, at 24, 1,000, 10,000 and 100,000 questions.
//   BM_WholeRun: what a run of the program pays: the font search, then both documents.
//   BM_Worksheet / BM_AnswerCard: one document with the font already chosen.
#include "bench/documents/question_list.hpp"
#include "documents/pdf_generator.hpp"

#include <benchmark/benchmark.h>

#include <sstream>

namespace {

using mathpractice::PDFGenerator;

// Called after the timing loop, when the iteration count is final. `bytes` is the size from the
// last pass, so pdf_bytes is reported as it is, neither summed nor averaged over the passes.
void count_questions(benchmark::State& state, std::size_t bytes) {
    const auto count = state.range(0);
    state.SetItemsProcessed(state.iterations() * count);
    // The rate divides the questions by the measured time and the inversion turns that into
    // seconds per question. Two passes of 1,000 questions in 4 s give 500 a second, inverted 0.002
    // s.
    state.counters["per_question"] =
        benchmark::Counter(static_cast<double>(state.iterations() * count),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["pdf_bytes"] = static_cast<double>(bytes);
}

void BM_WholeRun(benchmark::State& state) {
    const auto questions = mathpractice::bench::question_list(state.range(0));
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Console and generator are made anew in each pass, so the generator's set-up counts in
        // the time; the two benchmarks below make theirs before the loop.
        std::ostringstream console;
        const PDFGenerator generator(console);
        const auto worksheet = generator.generate_worksheet(questions, "测试学生", "三年级二班");
        const auto answers = generator.generate_answer_sheet(questions);
        bytes = worksheet.size() + answers.size();
        benchmark::DoNotOptimize(bytes);
    }
    count_questions(state, bytes);
}

void BM_Worksheet(benchmark::State& state) {
    // Drawn before the loop, so the cost of making up questions stays out of the figure.
    const auto questions = mathpractice::bench::question_list(state.range(0));
    std::ostringstream console;
    const PDFGenerator generator(console);
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = generator.generate_worksheet(questions, "测试学生", "三年级二班").size();
        // Gives the size a visible use, so the compiler may not drop the work behind it.
        benchmark::DoNotOptimize(bytes);
    }
    count_questions(state, bytes);
}

void BM_AnswerCard(benchmark::State& state) {
    const auto questions = mathpractice::bench::question_list(state.range(0));
    std::ostringstream console;
    const PDFGenerator generator(console);
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = generator.generate_answer_sheet(questions).size();
        benchmark::DoNotOptimize(bytes);
    }
    count_questions(state, bytes);
}

void question_counts(benchmark::internal::Benchmark* bench) {
    bench->Arg(24)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_WholeRun)->Apply(question_counts);
BENCHMARK(BM_Worksheet)->Apply(question_counts);
BENCHMARK(BM_AnswerCard)->Apply(question_counts);

}  // namespace
