// --mark over a class's scan: 40 coded worksheets of a preset, rendered at 200 dpi (each page's
// own QR code read), marked one page after another on one core. The time per page is the
// counter "per_page" (goal: at most 0.5 s with the reading).
#include "cli/cli_run.hpp"
#include "cli/mark_run.hpp"
#include "gradebook/gradebook.hpp"
#include "scan/scan_input.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace {

namespace fs = std::filesystem;
using namespace mathpractice;

constexpr int pupils = 40;

// The paths of one made-up class. Everything lies inside `folder`, which whoever calls make_scan()
// has to remove.
struct ClassScan {
    fs::path folder;
    fs::path gradebook;
    std::vector<fs::path> pages;
};

// Runs the command line once to make the class's worksheets and record them in a new gradebook,
// then renders the PDF and saves its pages as single images for run_mark.
ClassScan make_scan() {
    std::random_device device;
    ClassScan scan;
    // The random suffix keeps the folders of two runs apart.
    scan.folder = fs::temp_directory_path() / ("mp-scan-bench-" + std::to_string(device()));
    fs::create_directories(scan.folder);
    scan.gradebook = scan.folder / "gradebook.sqlite";
    const fs::path names = scan.folder / "names.txt";
    {
        // The inner block closes the stream, so the names are on disk before run_cli reads them.
        std::ofstream out(names);
        for (int i = 1; i <= pupils; ++i) out << "学生" << i << '\n';
    }
    const fs::path worksheets = scan.folder / "worksheets.pdf";
    std::ostringstream out;
    std::ostringstream err;
    cli::run_cli({"--names", names.string(), "--class", "三年级二班", "--preset",
                  "g1-up-1-add-sub-10", "--seed", "9", "--json", "--worksheet", worksheets.string(),
                  "--gradebook", scan.gradebook.string()},
                 out, err);
    const std::string json = out.str();
    std::vector<std::string> codes;
    // Matches only nine characters from 2-9 and A-Z, with one space after the colon, as the JSON
    // must write them.
    const std::regex code(R"re("code": "([2-9A-Z]{9})")re");
    for (std::sregex_iterator it(json.begin(), json.end(), code), end; it != end; ++it) {
        codes.push_back((*it)[1]);
    }
    std::vector<cv::Mat> pages = scan::read_scan_pages(worksheets);
    // The codes serve only as a count here: with 40 codes, pages after the 40th are not saved.
    for (std::size_t i = 0; i < pages.size() && i < codes.size(); ++i) {
        const fs::path path = scan.folder / ("page-" + std::to_string(i + 1) + ".png");
        cv::imwrite(path.string(), pages[i]);
        scan.pages.push_back(path);
    }
    return scan;
}

// Making the scan and opening the gradebook happen before the loop, so only run_mark is timed,
// over all pages in one call.
void MarkAClassScan(benchmark::State& state) {
    // Keeps OpenCV to one thread, so the time per page is that of one core.
    cv::setNumThreads(1);
    const ClassScan scan = make_scan();
    cli::CliOptions options;
    for (const fs::path& page : scan.pages) options.mark_files.push_back(page.string());
    options.json = true;
    Gradebook gradebook = Gradebook::open(scan.gradebook);
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        benchmark::DoNotOptimize(
            cli::run_mark(options, gradebook, "2026-01-05 08:00:00", out, err));
    }
    state.counters["pages"] = static_cast<double>(scan.pages.size());
    // The pages are multiplied by the passes, divided by the time and inverted: 40 pages in 12 s
    // give 0.3 s per page.
    state.counters["per_page"] = benchmark::Counter(
        static_cast<double>(scan.pages.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    fs::remove_all(scan.folder);
}
// Fixed at one pass; otherwise the library would choose the number of passes itself.
BENCHMARK(MarkAClassScan)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
