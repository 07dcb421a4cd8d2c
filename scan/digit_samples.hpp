#pragma once
// The handwritten digits the reader learns from and is checked against. OpenCV's documentation
// (Debian's opencv-doc) ships digits.png: 5,000 digits of 20 × 20, white on black, 500 of each
// digit in five rows of 100, the zeros first. The last 50 of each digit (the right half of its
// fifth row) are held out: never trained on, kept in the tree for tests and for filling test scans.

#include <array>
#include <filesystem>
#include <vector>

#include <opencv2/core.hpp>

namespace mathpractice::scan {

// The digits of each value, 0 … 9, each an 8-bit 20 × 20 cell, ink bright on black.
using DigitSamples = std::array<std::vector<cv::Mat>, 10>;

// How many digits of each value digits.png holds, and how many of them are held out.
inline constexpr int digits_per_value = 500;
inline constexpr int held_out_per_value = 50;

// The digits of digits.png (read as 8-bit grey), the trained ones (the first 450 of each) or the
// held-out ones (the last 50). Throws std::runtime_error on a picture of another size.
DigitSamples digit_sheet_samples(const cv::Mat& sheet, bool held_out);

// The samples laid out one value a row (ten rows), for a file of held-out digits; the inverse of
// digit_rows_samples.
cv::Mat digit_rows(const DigitSamples& samples);
DigitSamples digit_rows_samples(const cv::Mat& rows);

// The held-out digits of the tree (scan/testdata/held-out-digits.png), read once. Throws
// std::runtime_error when the file cannot be read.
const DigitSamples& held_out_digits();

}  // namespace mathpractice::scan
