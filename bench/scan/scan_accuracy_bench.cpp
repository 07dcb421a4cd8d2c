// How well --mark marks the project's own test scans (bench/scan/test_scans.hpp) with the
// program's handwriting reader: the share of answers given the right verdict, of those given
// the opposite verdict without being flagged unsure, of unsure ones and the digits confused, for
// the answers written with the held-out digits, with the pen strokes and for all; the time per
// page. Usage: scan_accuracy_bench [FOLDER [PAGES [SEED]]]; the scans and their
// truth.csv stay in FOLDER (a temporary folder, removed, when none is given).
#include "bench/scan/test_scans.hpp"

#include "commands/executable_path.hpp"
#include "scan/answer_reader_factory.hpp"

#include <cstdio>
#include <exception>
#include <functional>
#include <iostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <opencv2/core.hpp>

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    using namespace mathpractice;
    try {
        cv::setNumThreads(1);
        const bool kept = argc > 1;
        const fs::path folder =
            kept ? fs::path(argv[1])
                 : fs::temp_directory_path() /
                       ("mp-test-scans-" + std::to_string(std::random_device()()));
        const std::size_t pages = argc > 2 ? std::stoul(argv[2]) : 24;
        const auto seed = static_cast<std::uint32_t>(argc > 3 ? std::stoul(argv[3]) : 2026);
        fs::remove_all(folder);
        const test_scans::Scans scans = test_scans::make_scans(folder, pages, seed);
        const auto reader =
            scan::make_answer_reader(executable_directory().value_or(fs::current_path()));
        double seconds = 0;
        const std::vector<MarkedPage> marked =
            test_scans::mark_scans(scans, *reader, UnsureAs::unconfirmed, seconds);
        const test_scans::Accuracy a = test_scans::compare(scans.truth, marked, seconds);
        std::printf("pages: %zu (%zu not marked), answers: %zu, per page: %.3f s\n",
                    scans.pages.size(), a.faulty_pages, a.answers, a.seconds_per_page);
        using Counted = std::function<bool(const test_scans::Truth&)>;
        const auto by_hand = [](scan::Hand hand) {
            return Counted([hand](const test_scans::Truth& t) { return t.hand == hand; });
        };
        std::vector<std::pair<std::string, Counted>> parts{
            {"held-out digits", by_hand(scan::Hand::held_out)},
            {"pen strokes", by_hand(scan::Hand::pen)},
            {"together", Counted()}};
        for (const std::string& preset : test_scans::test_presets()) {
            parts.emplace_back("  " + preset,
                               [preset](const test_scans::Truth& t) { return t.preset == preset; });
        }
        for (const auto& [name, counted] : parts) {
            const test_scans::Accuracy part =
                test_scans::compare(scans.truth, marked, seconds, counted);
            const auto share = [&part](std::size_t n) {
                return 100.0 * static_cast<double>(n) /
                       static_cast<double>(std::max<std::size_t>(1, part.answers));
            };
            std::printf(
                "%s: %zu answers, right verdicts %.1f %%, wrong not flagged unsure "
                "%.1f %%, unsure %.1f %%\n",
                name.c_str(), part.answers, share(part.right_verdicts), share(part.wrong_unflagged),
                share(part.unsure));
            std::printf("  digits confused (written -> read: count):");
            for (const auto& [written, reads] : part.confusion) {
                for (const auto& [read, count] : reads) {
                    if (read != written) std::printf(" %c->%c:%zu", written, read, count);
                }
            }
            std::printf("\n");
        }
        for (const MarkedPage& page : marked) {
            if (!page.fault.empty()) std::printf("page %zu: %s\n", page.page, page.fault.c_str());
        }
        if (!kept) fs::remove_all(folder);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
