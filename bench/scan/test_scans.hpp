#pragma once
// The project's own test scans: coded class sets of a few presets (口算 with blanks, 竖式,
// 有余数的除法 with its two lines, decimals, units with brackets), every answer filled by hand
// (mostly right answers, some wrong in one of their blanks, some left empty), half of them from
// the held-out digits of the data set and half from digits drawn as pen strokes, each page
// printed and scanned as a copier would (turned up to 3°, shifted, scaled up to 3 %, blurred,
// noisy, a shadow along one edge, saved as a JPEG of quality 50 to 80), and the truth of every
// answer. The same seed makes the same scans.

#include "commands/scan_marking.hpp"
#include "scan/handwriting.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace mathpractice::test_scans {

// One answer box of the scans.
struct Truth {
    std::size_t page = 0;  // of the scans, from 1
    std::string code;      // the sheet's 编号
    int number = 0;        // through the sheet
    std::string written;   // "" for an empty box
    std::string expected;  // the sheet's answer, its blanks joined as the reader joins them
    scan::Hand hand = scan::Hand::held_out;  // who wrote its digits
    std::string preset;                      // of its sheet

    bool right() const { return written == expected; }
};

struct Scans {
    std::filesystem::path gradebook;
    std::vector<std::filesystem::path> pages;  // one JPEG a page, in order
    std::vector<Truth> truth;
};

// The presets of the test scans.
const std::vector<std::string>& test_presets();

// Makes `pages` pages in `folder` from the sheets of `presets` (test_presets() when not given;
// a name ending in ".toml" is a sheet file, as --sheet reads it)
// taken in turn, with their gradebook, and writes the truth to folder/truth.csv
// (page,code,number,written,expected,hand,preset). Questions the reader cannot read (signs,
// fractions) are left empty and have no truth.
Scans make_scans(const std::filesystem::path& folder, std::size_t pages, std::uint32_t seed);
Scans make_scans(const std::filesystem::path& folder, std::size_t pages, std::uint32_t seed,
                 const std::vector<std::string>& presets);

// The scans marked by `reader` one page after another, recording in their gradebook (unsure
// answers counted as `unsure` says); `seconds` is set to the time the marking took.
std::vector<MarkedPage> mark_scans(const Scans& scans, const scan::AnswerReader& reader,
                                   UnsureAs unsure, double& seconds);

// How the marking of the scans went.
struct Accuracy {
    std::size_t answers = 0;
    std::size_t right_verdicts = 0;   // right for a right answer, wrong for a wrong one
    std::size_t wrong_unflagged = 0;  // the opposite verdict, not flagged unsure
    std::size_t unsure = 0;
    std::size_t faulty_pages = 0;  // pages not marked at all
    double seconds_per_page = 0;
    // written digit -> read digit -> count, over boxes whose read text is as long as the written
    std::map<char, std::map<char, std::size_t>> confusion;
};

// The truth against the marked pages: of the answers `counted` (all when not given).
Accuracy compare(const std::vector<Truth>& truth, const std::vector<MarkedPage>& marked,
                 double seconds, const std::function<bool(const Truth&)>& counted = {});

}  // namespace mathpractice::test_scans
