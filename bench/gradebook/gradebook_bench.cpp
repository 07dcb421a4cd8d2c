// The gradebook's costs at a class of 50: recording a class set (goal 50 ms), recording its
// marks (goal 20 ms), and the class report of a school year, 50 pupils × 200 sheets of 100
// questions, computed and drawn (goal 1 s).
#include "bench/gradebook/school_year.hpp"
#include "commands/class_report.hpp"
#include "documents/pdf_generator.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using mathpractice::Gradebook;
using mathpractice::bench::SchoolYear;

constexpr int pupils = 50;
constexpr int questions = 100;

// A gradebook file of its own under the temporary folder, removed at the end.
struct ScratchFile {
    fs::path path;
    explicit ScratchFile(const std::string& name)
        : path(fs::temp_directory_path() / ("mp-bench-" + name + ".sqlite")) {
        remove();
    }
    ~ScratchFile() { remove(); }
    void remove() const {
        std::error_code ignored;
        for (const char* end : {"", "-wal", "-shm"})
            fs::remove(fs::path(path).concat(end), ignored);
    }
};

void record_class_set(benchmark::State& state) {
    const ScratchFile file("record");
    Gradebook gradebook = Gradebook::open(file.path);
    SchoolYear year(gradebook, "三年级二班", pupils, questions);
    int round = 0;
    for (auto _ : state) benchmark::DoNotOptimize(year.record_round(round++));
    state.counters["sheets"] = pupils;
}
BENCHMARK(record_class_set)->Unit(benchmark::kMillisecond);

void record_marks(benchmark::State& state) {
    const ScratchFile file("marks");
    Gradebook gradebook = Gradebook::open(file.path);
    SchoolYear year(gradebook, "三年级二班", pupils, questions);
    const std::vector<std::int64_t> sheets = year.record_round(0);
    for (auto _ : state) year.mark_round(sheets);
}
BENCHMARK(record_marks)->Unit(benchmark::kMillisecond);

// The school year is made once, for every run of the report's benchmarks.
class SchoolYearFixture : public benchmark::Fixture {
  public:
    void SetUp(const benchmark::State&) override {
        if (file) return;
        file = std::make_unique<ScratchFile>("report");
        Gradebook gradebook = Gradebook::open(file->path);
        SchoolYear year(gradebook, "三年级二班", pupils, questions);
        for (int round = 0; round < 200; ++round) year.mark_round(year.record_round(round));
    }
    static inline std::unique_ptr<ScratchFile> file;
};

BENCHMARK_DEFINE_F(SchoolYearFixture, report_figures)(benchmark::State& state) {
    const Gradebook gradebook = Gradebook::open(file->path);
    const std::int64_t class_id = *gradebook.find_class("三年级二班");
    for (auto _ : state) {
        benchmark::DoNotOptimize(mathpractice::class_report(gradebook, class_id, "三年级二班"));
    }
}
BENCHMARK_REGISTER_F(SchoolYearFixture, report_figures)->Unit(benchmark::kMillisecond);

BENCHMARK_DEFINE_F(SchoolYearFixture, report_pdf)(benchmark::State& state) {
    const Gradebook gradebook = Gradebook::open(file->path);
    std::ostringstream console;
    const mathpractice::PDFGenerator generator(console);
    for (auto _ : state) {
        const auto reports = mathpractice::class_reports(gradebook, std::string("三年级二班"));
        benchmark::DoNotOptimize(generator.generate_report(reports));
    }
}
BENCHMARK_REGISTER_F(SchoolYearFixture, report_pdf)->Unit(benchmark::kMillisecond);

}  // namespace
