#pragma once
// A scanned page brought onto its sheet's page: the four corner marks found near where the page
// model puts them, and the scan warped so that they land exactly there, at scan_dpi.

#include "documents/scan_layout.hpp"
#include "scan/scan_input.hpp"

#include <opencv2/core.hpp>

namespace mathpractice::scan {

// The page, upright, as an image of the page's size at scan_dpi. Throws ScanError when the
// marks cannot be found.
cv::Mat register_page(const cv::Mat& upright, const ScanLayout& layout, const ScanPage& page);

// A point of the page model, in points, on such an image.
inline double to_pixels(double points) { return points * scan_dpi / 72.0; }

}  // namespace mathpractice::scan
