#pragma once
// Where the signs of a handwritten answer lie in its box: the ink found apart from the paper and
// the box's border, cut into digits (pieces of one digit joined, touching digits split) and the
// signs between them, a decimal point or the dots of 商……余数.

#include <string_view>
#include <vector>

#include <opencv2/core.hpp>

namespace mathpractice::scan {

enum class SignKind { digit, point, remainder };

// "." for a point, "……" for the sign between 商 and 余数; nothing for a digit.
std::string_view sign_text(SignKind kind);

struct SignPiece {
    SignKind kind = SignKind::digit;
    cv::Rect bounds;  // in the box
    cv::Mat ink;      // digits only: 8-bit, the digit's ink 255 on black, cropped to bounds
    double fill = 0;  // digits only: the share of its bounds (at least 0.6 as wide as high) inked
};

struct AnswerLayout {
    std::vector<SignPiece> pieces;  // left to right; none for an empty box
    // Ink that fits no sign, or a number of digits that is hard to tell.
    bool doubtful = false;
};

// box: 8-bit grey (or BGR), dark ink on light paper.
AnswerLayout answer_layout(const cv::Mat& box);

}  // namespace mathpractice::scan
