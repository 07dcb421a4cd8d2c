// Both documents of 10,000 questions in written column form (竖式), all four operations, with
// the font already chosen; the goal is under one second for the pair.
#include "bench/documents/question_list.hpp"
#include "documents/pdf_generator.hpp"
#include "documents/sectioned_sheet.hpp"

#include <benchmark/benchmark.h>

#include <sstream>

namespace {

using mathpractice::PDFGenerator;
using mathpractice::SectionedSheet;

void BM_ColumnFormDocuments(benchmark::State& state) {
    SectionedSheet sheet;
    sheet.sections.push_back(
        {"", mathpractice::bench::question_list(state.range(0)), {}, true, {}, false});
    std::ostringstream console;
    const PDFGenerator generator(console);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto worksheet = generator.generate_worksheet(sheet);
        const auto answers = generator.generate_answer_sheet(sheet);
        bytes = worksheet.size() + answers.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["pdf_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ColumnFormDocuments)->Arg(24)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
