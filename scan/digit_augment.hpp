#pragma once
// Variations of one handwritten digit, as another hand or another pen might write it: shifted,
// turned a little, slanted, thinner or bolder, bent by an elastic distortion. Used to widen the
// training digits and to write test boxes from the held-out ones.

#include <opencv2/core.hpp>

namespace mathpractice::scan {

// The cell (8-bit, ink bright on black) enlarged `scale` times and varied at random from `rng`.
// stroke: −1 thins the strokes, +1 thickens them, 0 leaves them (at the enlarged size).
cv::Mat varied_digit(const cv::Mat& cell, int scale, int stroke, cv::RNG& rng);

// The cell enlarged `scale` times, smoothly, without any variation.
cv::Mat enlarged_digit(const cv::Mat& cell, int scale);

}  // namespace mathpractice::scan
