#pragma once
// The pages of a scan as grey images: a PDF's pages rendered at scan_dpi, or one page per JPEG or
// PNG image. Files are told by their first bytes, not by their names.

#include <cstdint>
#include <filesystem>
#include <vector>

#include <opencv2/core.hpp>

namespace mathpractice::scan {

inline constexpr double scan_dpi = 200.0;
// Larger files are refused before they are read: a class's scan at 200 dpi stays far below.
inline constexpr std::uintmax_t largest_scan_bytes = 200ULL * 1024 * 1024;

// The pages of the file, each 8-bit grey. Throws ScanError naming the file when it cannot be
// read, is larger than `limit` bytes, or is neither a PDF nor a JPEG or PNG image.
std::vector<cv::Mat> read_scan_pages(const std::filesystem::path& file,
                                     std::uintmax_t limit = largest_scan_bytes);

}  // namespace mathpractice::scan
