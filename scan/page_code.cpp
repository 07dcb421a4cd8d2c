#include "scan/page_code.hpp"

#include "scan/scan_error.hpp"

#include <cmath>
#include <optional>
#include <string>

#include <opencv2/imgproc.hpp>
#include <opencv2/objdetect.hpp>

namespace mathpractice::scan {
namespace {

// A page with less ink than this share of its pixels holds nothing printed.
constexpr double least_ink_share = 0.001;
constexpr int ink_threshold = 128;

std::optional<std::string> read_code(const cv::Mat& grey) {
    cv::QRCodeDetector detector;
    // The code stands in the bottom-right corner: the corner alone is quicker and has no rival.
    const cv::Rect corner(grey.cols * 3 / 4, grey.rows * 3 / 4, grey.cols - grey.cols * 3 / 4,
                          grey.rows - grey.rows * 3 / 4);
    for (const cv::Mat& area : {grey(corner), grey}) {
        const std::string text = detector.detectAndDecode(area);
        if (!text.empty()) return text.substr(0, text.find('\n'));
    }
    return std::nullopt;
}

}  // namespace

FoundPage find_page_code(const cv::Mat& grey, double page_width_points) {
    const double dpi =
        static_cast<double>(std::min(grey.cols, grey.rows)) * 72.0 / page_width_points;
    if (dpi < least_scan_dpi) {
        throw ScanError("分辨率太低（约 " + std::to_string(static_cast<int>(std::lround(dpi))) +
                        " dpi），看不清答案：请用至少 " +
                        std::to_string(static_cast<int>(least_scan_dpi)) + " dpi 重新扫描");
    }
    cv::Mat ink;
    cv::threshold(grey, ink, ink_threshold, 255, cv::THRESH_BINARY_INV);
    if (static_cast<double>(cv::countNonZero(ink)) <
        least_ink_share * static_cast<double>(grey.total())) {
        throw ScanError("空白页");
    }
    if (std::optional<std::string> code = read_code(grey)) return {std::move(*code), grey};
    cv::Mat turned;
    cv::rotate(grey, turned, cv::ROTATE_180);
    if (std::optional<std::string> code = read_code(turned)) return {std::move(*code), turned};
    throw ScanError("找不到页面右下角的二维码");
}

}  // namespace mathpractice::scan
