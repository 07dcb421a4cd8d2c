#include "scan/page_registration.hpp"

#include "scan/scan_error.hpp"
#include "scan/scan_input.hpp"

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include <opencv2/imgproc.hpp>

namespace mathpractice::scan {
namespace {

constexpr int ink_threshold = 128;
// How far from its place in the model a mark is looked for: room for a page put in askew.
constexpr double search_radius_points = 15.0 * 72.0 / 25.4;
// A filled square: the share of its bounding box that is ink, far above a QR finder's ring.
constexpr double least_fill = 0.8;

// The centre of the filled square of about `size` pixels nearest `expected` in `ink`.
std::optional<cv::Point2f> find_mark(const cv::Mat& ink, cv::Point2f expected, double size,
                                     double radius) {
    const cv::Rect area =
        cv::Rect(
            cv::Point(static_cast<int>(expected.x - radius), static_cast<int>(expected.y - radius)),
            cv::Size(static_cast<int>(2 * radius), static_cast<int>(2 * radius))) &
        cv::Rect(0, 0, ink.cols, ink.rows);
    if (area.empty()) return std::nullopt;
    const cv::Mat part = ink(area).clone();
    std::vector<std::vector<cv::Point>> contours;
    cv::findContours(part, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
    std::optional<cv::Point2f> best;
    double best_distance = std::numeric_limits<double>::max();
    for (const std::vector<cv::Point>& contour : contours) {
        const cv::RotatedRect box = cv::minAreaRect(contour);
        const double w = box.size.width;
        const double h = box.size.height;
        if (w < 0.6 * size || h < 0.6 * size || w > 1.5 * size || h > 1.5 * size) continue;
        if (std::abs(w - h) > 0.3 * std::max(w, h)) continue;
        const double area_filled = cv::contourArea(contour);
        if (area_filled < least_fill * w * h) continue;
        const cv::Moments moments = cv::moments(contour);
        if (moments.m00 <= 0) continue;
        const cv::Point2f centre(
            static_cast<float>(moments.m10 / moments.m00) + static_cast<float>(area.x),
            static_cast<float>(moments.m01 / moments.m00) + static_cast<float>(area.y));
        const double distance = cv::norm(centre - expected);
        if (distance < best_distance) {
            best = centre;
            best_distance = distance;
        }
    }
    return best;
}

}  // namespace

cv::Mat register_page(const cv::Mat& upright, const ScanLayout& layout, const ScanPage& page) {
    // The scan's own pixels per point, from its width: the page fills the image near enough.
    const double scale = static_cast<double>(upright.cols) / layout.width;
    cv::Mat ink;
    cv::threshold(upright, ink, ink_threshold, 255, cv::THRESH_BINARY_INV);
    std::array<cv::Point2f, 4> found;
    std::array<cv::Point2f, 4> wanted;
    for (std::size_t i = 0; i < page.marks.size(); ++i) {
        const layout::CornerMark& mark = page.marks[i];
        const double x = mark.x + mark.size / 2;
        const double y = mark.y + mark.size / 2;
        const std::optional<cv::Point2f> at = find_mark(
            ink, cv::Point2f(static_cast<float>(x * scale), static_cast<float>(y * scale)),
            mark.size * scale, search_radius_points * scale);
        if (!at) throw ScanError("找不到页面四角的定位方块");
        found[i] = *at;
        wanted[i] = cv::Point2f(static_cast<float>(to_pixels(x)), static_cast<float>(to_pixels(y)));
    }
    const cv::Mat transform = cv::getPerspectiveTransform(found.data(), wanted.data());
    cv::Mat registered;
    cv::warpPerspective(upright, registered, transform,
                        cv::Size(static_cast<int>(std::lround(to_pixels(layout.width))),
                                 static_cast<int>(std::lround(to_pixels(layout.height)))),
                        cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar(255));
    return registered;
}

}  // namespace mathpractice::scan
