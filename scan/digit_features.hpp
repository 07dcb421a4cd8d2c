#pragma once
// One handwritten digit made ready for the classifier, the same way at training and at reading:
// cropped to its ink, scaled into a 20 × 20 cell (as in the digits of OpenCV's samples), centred
// by its mass, deskewed, then described by gradient histograms and a coarse picture of the ink.

#include <opencv2/core.hpp>

namespace mathpractice::scan {

// The side of a normalised digit, in pixels.
inline constexpr int digit_cell = 20;

// ink: 8-bit, ink bright (255) on a black ground, holding one digit and nothing else. Gives the
// 20 × 20 8-bit cell of the digit: the longer side of its ink 16 pixels, the shorter scaled alike.
// An image without ink gives a black cell.
cv::Mat normalise_digit(const cv::Mat& ink);

// The number of features of a digit.
int digit_feature_count();

// The features of a normalised cell as one row of 32-bit floats.
cv::Mat digit_features(const cv::Mat& cell);

}  // namespace mathpractice::scan
