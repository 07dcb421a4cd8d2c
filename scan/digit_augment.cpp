/*
 * Makes random variants of a digit by enlarging it, moving it with one affine map, bending it and,
 * on request, changing its stroke width. The random values all come from the caller's generator,
 * which each variant advances, so adding or reordering draws changes what a given seed yields.
 */
#include "scan/digit_augment.hpp"

#include <opencv2/imgproc.hpp>

namespace mathpractice::scan {

namespace {

// Moves every pixel by a random, smoothly varying offset of up to about `strength` pixels.
cv::Mat elastic(const cv::Mat& image, double strength, cv::RNG& rng) {
    cv::Mat dx(image.size(), CV_32F);
    cv::Mat dy(image.size(), CV_32F);
    rng.fill(dx, cv::RNG::UNIFORM, -1.0, 1.0);
    rng.fill(dy, cv::RNG::UNIFORM, -1.0, 1.0);
    // The blur makes neighbouring pixels move together; raw noise would scatter the ink. An
    // 80-pixel image gets a sigma of about 13.
    const double sigma = image.cols / 6.0;
    cv::GaussianBlur(dx, dx, cv::Size(), sigma);
    cv::GaussianBlur(dy, dy, cv::Size(), sigma);
    // Smoothing shrinks the offsets; bring their spread back to `strength`.
    cv::Scalar mean;
    cv::Scalar spread;
    cv::meanStdDev(dx, mean, spread);
    // Sets two standard deviations equal to strength: spread 0.05 and strength 3.6 give a gain of
    // 36. A field with almost no spread gets gain 0 instead of a division by nearly zero. dy is
    // drawn and blurred alike, so it shares the gain.
    const double gain = spread[0] > 1e-6 ? strength / (2.0 * spread[0]) : 0.0;
    cv::Mat map_x(image.size(), CV_32F);
    cv::Mat map_y(image.size(), CV_32F);
    for (int y = 0; y < image.rows; ++y) {
        for (int x = 0; x < image.cols; ++x) {
            // The maps hold source positions: the result at (x, y) is fetched from there, and
            // places outside the image come out black.
            map_x.at<float>(y, x) = static_cast<float>(x + gain * dx.at<float>(y, x));
            map_y.at<float>(y, x) = static_cast<float>(y + gain * dy.at<float>(y, x));
        }
    }
    cv::Mat bent;
    cv::remap(image, bent, map_x, map_y, cv::INTER_LINEAR, cv::BORDER_CONSTANT);
    return bent;
}

}  // namespace

cv::Mat enlarged_digit(const cv::Mat& cell, int scale) {
    cv::Mat large;
    cv::resize(cell, large, cv::Size(), scale, scale, cv::INTER_CUBIC);
    return large;
}

cv::Mat varied_digit(const cv::Mat& cell, int scale, int stroke, cv::RNG& rng) {
    cv::Mat large = enlarged_digit(cell, scale);
    // Turned, slanted, resized and shifted in one affine map about the centre.
    const cv::Point2f centre(large.cols / 2.0f, large.rows / 2.0f);
    cv::Mat turn =
        cv::getRotationMatrix2D(centre, rng.uniform(-12.0, 12.0), rng.uniform(0.85, 1.1));
    const double slant = rng.uniform(-0.2, 0.2);
    // Slanting moves each row by slant times y; taking off slant times centre.y below keeps the
    // middle row in place. With centre 40 and slant 0.2, row 40 stays and row 0 moves 8 pixels
    // left. The random shifts are in pixels of the small cell, hence the factor scale.
    turn.at<double>(0, 1) += slant;
    turn.at<double>(0, 2) += -slant * centre.y + rng.uniform(-1.5, 1.5) * scale;
    turn.at<double>(1, 2) += rng.uniform(-1.5, 1.5) * scale;
    cv::Mat moved;
    cv::warpAffine(large, moved, turn, large.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT);
    cv::Mat bent = elastic(moved, 0.9 * scale, rng);
    if (stroke != 0) {
        // An odd side gives the pen a centre pixel, so strokes change evenly on both sides: scale
        // 4 gives 5. Below 3 the pen would be a single pixel and change nothing.
        const int side = std::max(3, scale | 1);
        const cv::Mat pen = cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(side, side));
        if (stroke > 0) {
            cv::dilate(bent, bent, pen);
        } else {
            cv::erode(bent, bent, pen);
        }
    }
    return bent;
}

}  // namespace mathpractice::scan
