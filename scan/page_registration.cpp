#include "scan/page_registration.hpp"

#include "scan/scan_error.hpp"
#include "scan/scan_input.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <opencv2/imgproc.hpp>

namespace mathpractice::scan {
namespace {

constexpr int ink_threshold = 128;
// How far from its place in the model, as the scan's width scales it, a mark may lie: room for
// a page laid on a larger scanner bed, shifted and a few degrees askew.
constexpr double search_radius_points = 30.0 * 72.0 / 25.4;
// A filled square: the share of its bounding box that is ink, far above a QR finder's ring.
constexpr double least_fill = 0.8;

// The centres of the filled squares of about `size` pixels in `ink`.
std::vector<cv::Point2f> find_squares(const cv::Mat& ink, double size) {
    std::vector<std::vector<cv::Point>> contours;
    cv::findContours(ink.clone(), contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
    std::vector<cv::Point2f> squares;
    for (const std::vector<cv::Point>& contour : contours) {
        const cv::Rect bounds = cv::boundingRect(contour);
        if (bounds.width < 0.5 * size || bounds.width > 2.0 * size) continue;
        const cv::RotatedRect box = cv::minAreaRect(contour);
        const double w = box.size.width;
        const double h = box.size.height;
        if (w < 0.6 * size || h < 0.6 * size || w > 1.5 * size || h > 1.5 * size) continue;
        if (std::abs(w - h) > 0.3 * std::max(w, h)) continue;
        // Ink counted, not the area inside the outline: a QR finder's ring holds a hole.
        if (cv::countNonZero(ink(bounds)) < least_fill * w * h) continue;
        const cv::Moments moments = cv::moments(contour);
        if (moments.m00 <= 0) continue;
        squares.emplace_back(static_cast<float>(moments.m10 / moments.m00),
                             static_cast<float>(moments.m01 / moments.m00));
    }
    return squares;
}

}  // namespace

cv::Mat register_page(const cv::Mat& upright, const ScanLayout& layout, const ScanPage& page) {
    // The scan's own pixels per point, from its width: the page fills the image near enough.
    const double scale = static_cast<double>(upright.cols) / layout.width;
    cv::Mat ink;
    cv::threshold(upright, ink, ink_threshold, 255, cv::THRESH_BINARY_INV);
    const std::vector<cv::Point2f> squares = find_squares(ink, page.marks[0].size * scale);
    std::array<cv::Point2f, 4> found;
    std::array<cv::Point2f, 4> wanted;
    for (std::size_t i = 0; i < page.marks.size(); ++i) {
        const layout::CornerMark& mark = page.marks[i];
        const double x = mark.x + mark.size / 2;
        const double y = mark.y + mark.size / 2;
        const cv::Point2f expected(static_cast<float>(x * scale), static_cast<float>(y * scale));
        const auto nearest = std::min_element(
            squares.begin(), squares.end(), [&](const cv::Point2f& a, const cv::Point2f& b) {
                return cv::norm(a - expected) < cv::norm(b - expected);
            });
        if (nearest == squares.end() ||
            cv::norm(*nearest - expected) > search_radius_points * scale) {
            throw ScanError("找不到页面四角的定位方块");
        }
        found[i] = *nearest;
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
