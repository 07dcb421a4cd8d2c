// A class set of 40 pupils, each a classroom sheet of 100 questions packed to one page with
// numbers, both documents (the key laid out like the worksheet); beside it the usual documents
// of 10,000 questions, which the classroom pages must not slow. The goal is under 0.3 s and
// 150 MB for the class set (peak memory measured around the run, e.g. with /usr/bin/time -v).
#include "bench/documents/question_list.hpp"
#include "documents/pdf_generator.hpp"
#include "documents/sectioned_sheet.hpp"
#include "documents/sheet_writer.hpp"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using mathpractice::PDFGenerator;
using mathpractice::SectionedSheet;
using mathpractice::SheetKind;

constexpr int pupils = 40;

std::vector<SectionedSheet> class_set() {
    std::vector<SectionedSheet> sheets;
    for (int pupil = 0; pupil < pupils; ++pupil) {
        SectionedSheet sheet;
        sheet.student_name = "学生" + std::to_string(pupil + 1);
        mathpractice::SheetSectionContent section;
        section.questions =
            mathpractice::bench::question_list(100, 2024 + static_cast<std::uint64_t>(pupil));
        section.per_page = 100;
        sheet.sections.push_back(std::move(section));
        sheet.page.classroom = true;
        sheet.page.numbered = true;
        sheet.page.answers_in_place = true;
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

void BM_ClassSetOfHundredPerPage(benchmark::State& state) {
    const std::vector<SectionedSheet> sheets = class_set();
    std::ostringstream console;
    const PDFGenerator generator(console);
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const SheetKind kind : {SheetKind::worksheet, SheetKind::answer_card}) {
            const auto writer = generator.sheet_writer(kind, 4);
            for (const SectionedSheet& sheet : sheets) writer->add(sheet);
            bytes += writer->finish().size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * pupils * 100);
    state.counters["pdf_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ClassSetOfHundredPerPage)->Unit(benchmark::kMillisecond);

void BM_UsualDocumentsOfTenThousand(benchmark::State& state) {
    const auto questions = mathpractice::bench::question_list(10000);
    std::ostringstream console;
    const PDFGenerator generator(console);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto pair = generator.generate_both(questions);
        bytes = pair.worksheet.size() + pair.answer_card.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    state.counters["pdf_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_UsualDocumentsOfTenThousand)->Unit(benchmark::kMillisecond);

}  // namespace
