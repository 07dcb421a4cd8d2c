#pragma once
// The first look at a scanned page: large enough to read, not blank, and its sheet's 编号 from
// the QR code in its bottom-right corner (the first line of the code's text), the page turned
// upright when it was scanned upside down.

#include <string>

#include <opencv2/core.hpp>

namespace mathpractice::scan {

// Below this the boxes' handwriting is too small to read.
inline constexpr double least_scan_dpi = 150.0;

struct FoundPage {
    std::string code;  // as the QR code gives it
    cv::Mat upright;   // the page, turned when it lay upside down
};

// Throws ScanError with the page's fault: too small (its resolution on A4 named), blank, or no
// QR code readable either way up.
FoundPage find_page_code(const cv::Mat& grey, double page_width_points);

}  // namespace mathpractice::scan
