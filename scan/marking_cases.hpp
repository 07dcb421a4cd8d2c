#pragma once
// Answers to check the reader with: what a pupil wrote and what the card expects, drawn at random
// the way worksheets ask them (whole numbers of one to four digits, some 商……余数 and decimals),
// about a quarter of them written wrong and a few boxes left empty.

#include <cstdint>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

namespace mathpractice::scan {

struct MarkingCase {
    std::string written;   // "" for an empty box
    std::string expected;  // never empty
    [[nodiscard]] bool is_right() const { return written == expected; }
};

// `count` cases from `seed`.
std::vector<MarkingCase> marking_cases(int count, std::uint32_t seed);

// The answer box size of the cases: 20 × 9 mm at 200 dpi.
inline const cv::Size marking_box(158, 72);

}  // namespace mathpractice::scan
