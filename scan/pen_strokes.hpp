#pragma once
// Digits drawn as a pen draws them, for test boxes beside the held-out digits of the data set:
// each digit a few strokes through the points of its shape, smoothed into curves (or kept
// sharp at corners), every writer's own way: the points jittered, the digit slanted, narrowed
// or widened, written with a thinner or bolder pen, and some digits in one of their common
// forms (a 1 with or without its flag and foot, a 4 open or closed, a 7 with or without its
// bar, a 9 with a straight or a curved tail).

#include <opencv2/core.hpp>

namespace mathpractice::scan {

// One writer's way with the pen, kept over all the digits of an answer.
struct PenWriter {
    double width = 0.6;    // of a digit, to its height
    double slant = 0;      // the tangent of the lean of its upright strokes, right for positive
    double pen = 0.1;      // the pen's width, to the digit's height
    double wobble = 0.03;  // how far the points of a shape stray, to the digit's height
};

// A writer at random.
PenWriter pen_writer(cv::RNG& rng);

// `digit` (0 to 9) drawn by `writer` `height` pixels high: 8-bit, its ink bright on black,
// cropped to the ink. The same state of `rng` gives the same digit.
cv::Mat pen_digit(int digit, int height, const PenWriter& writer, cv::RNG& rng);

}  // namespace mathpractice::scan
