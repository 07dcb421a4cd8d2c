#pragma once
// Answers written by hand for tests and test scans: the text drawn into an answer box from the
// held-out digits (digit_samples.hpp), never from digits the reader was trained on, or from
// digits drawn as pen strokes (pen_strokes.hpp).

#include <cstdint>
#include <string_view>

#include "scan/digit_samples.hpp"

#include <opencv2/core.hpp>

namespace mathpractice::scan {

// An 8-bit grey box of `box` pixels (about 200 dpi), light ground, a light border a pixel or two
// inside its edge, holding `text` written by hand: digits, "." and "…". Each digit is a held-out
// digit of a writer chosen at random, its size, baseline and spacing jittered and its strokes
// thinned or thickened; the same seed gives the same box. An empty text gives an empty box.
cv::Mat handwritten_box(std::string_view text, cv::Size box, std::uint32_t seed);

// The same from other digits: the training digits, written into boxes as the reader sees them.
cv::Mat handwritten_box(std::string_view text, cv::Size box, std::uint32_t seed,
                        const DigitSamples& digits);

// Who writes the digits: the held-out digits of the data set, or the pen stroke generator
// (pen_strokes.hpp), each digit a writer of its own.
enum class Hand { held_out, pen };

// handwritten_box's box with its digits written by `hand`; the same seed gives the same box.
cv::Mat handwritten_box(std::string_view text, cv::Size box, std::uint32_t seed, Hand hand);

// A box like handwritten_box's with a scribble over it: a crossed-out answer.
cv::Mat scribbled_box(std::string_view text, cv::Size box, std::uint32_t seed);

}  // namespace mathpractice::scan
