#include "scan/digit_features.hpp"

#include <opencv2/imgproc.hpp>
#include <opencv2/objdetect.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace mathpractice::scan {

namespace {

// The side the longer side of a digit's ink is scaled to inside its cell.
constexpr int ink_side = 16;
// The coarse picture of the ink: the cell shrunk to this side.
constexpr int coarse_side = 10;

// Four 10 × 10 cells in 5-pixel steps over the 20 × 20 digit, nine signed orientations each.
const cv::HOGDescriptor& hog() {
    static const cv::HOGDescriptor descriptor(
        cv::Size(digit_cell, digit_cell), cv::Size(10, 10), cv::Size(5, 5), cv::Size(5, 5), 9, 1,
        -1, cv::HOGDescriptor::L2Hys, 0.2, false, cv::HOGDescriptor::DEFAULT_NLEVELS, true);
    return descriptor;
}

// Straightens a slanted digit by shearing it so that its second moments show no slant, as the
// digits sample of OpenCV does.
cv::Mat deskew(const cv::Mat& cell) {
    const cv::Moments m = cv::moments(cell, false);
    if (std::abs(m.mu02) < 1e-2) return cell.clone();
    const double skew = std::clamp(m.mu11 / m.mu02, -1.0, 1.0);
    const cv::Matx23d shear(1, skew, -0.5 * digit_cell * skew, 0, 1, 0);
    cv::Mat straight;
    cv::warpAffine(cell, straight, shear, cell.size(), cv::WARP_INVERSE_MAP | cv::INTER_LINEAR);
    return straight;
}

}  // namespace

cv::Mat normalise_digit(const cv::Mat& ink) {
    cv::Mat cell = cv::Mat::zeros(digit_cell, digit_cell, CV_8U);
    std::vector<cv::Point> points;
    cv::findNonZero(ink, points);
    if (points.empty()) return cell;
    const cv::Rect bounds = cv::boundingRect(points);
    const double scale = static_cast<double>(ink_side) / std::max(bounds.width, bounds.height);
    const cv::Size scaled(std::max(1, static_cast<int>(std::lround(bounds.width * scale))),
                          std::max(1, static_cast<int>(std::lround(bounds.height * scale))));
    cv::Mat small;
    cv::resize(ink(bounds), small, scaled, 0, 0, scale < 1.0 ? cv::INTER_AREA : cv::INTER_LINEAR);

    // Centre of mass to the cell's centre.
    const cv::Moments m = cv::moments(small, false);
    const double cx = m.m00 > 0 ? m.m10 / m.m00 : small.cols / 2.0;
    const double cy = m.m00 > 0 ? m.m01 / m.m00 : small.rows / 2.0;
    const cv::Matx23d move(1, 0, digit_cell / 2.0 - cx, 0, 1, digit_cell / 2.0 - cy);
    cv::warpAffine(small, cell, move, cell.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT);
    return deskew(cell);
}

int digit_feature_count() {
    return static_cast<int>(hog().getDescriptorSize()) + coarse_side * coarse_side;
}

cv::Mat digit_features(const cv::Mat& cell) {
    std::vector<float> gradients;
    hog().compute(cell, gradients);
    cv::Mat coarse;
    cv::resize(cell, coarse, cv::Size(coarse_side, coarse_side), 0, 0, cv::INTER_AREA);
    cv::Mat features(1, digit_feature_count(), CV_32F);
    std::copy(gradients.begin(), gradients.end(), features.ptr<float>());
    float* pixels = features.ptr<float>() + gradients.size();
    for (int i = 0; i < coarse_side * coarse_side; ++i) {
        pixels[i] = static_cast<float>(coarse.data[i]) / 255.0f;
    }
    return features;
}

}  // namespace mathpractice::scan
