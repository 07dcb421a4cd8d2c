#include "scan/answer_layout.hpp"

#include "scan/handwriting.hpp"
#include "scan/marking_cases.hpp"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <string>
#include <vector>

namespace mathpractice::scan {
namespace {

std::vector<SignKind> kinds(const AnswerLayout& layout) {
    std::vector<SignKind> found;
    for (const SignPiece& piece : layout.pieces) found.push_back(piece.kind);
    return found;
}

constexpr SignKind d = SignKind::digit;

TEST(AnswerLayoutTest, FindsTheSignsOfWrittenAnswers) {
    const std::string ellipsis = "\xE2\x80\xA6\xE2\x80\xA6";
    struct Case {
        std::string written;
        std::vector<SignKind> signs;
    };
    const Case cases[] = {
        {"4", {d}},
        {"17", {d, d}},
        {"2026", {d, d, d, d}},
        {"3" + ellipsis + "2", {d, SignKind::remainder, d}},
        {"12" + ellipsis + "4", {d, d, SignKind::remainder, d}},
        {"0.5", {d, SignKind::point, d}},
        {"", {}},
    };
    for (const Case& c : cases) {
        for (std::uint32_t seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(c.written + " seed " + std::to_string(seed));
            EXPECT_EQ(kinds(answer_layout(handwritten_box(c.written, marking_box, seed))), c.signs);
        }
    }
}

// A box's printed border, even a dark one, is no answer.
TEST(AnswerLayoutTest, IgnoresTheBoxBorder) {
    cv::Mat box(marking_box, CV_8U, cv::Scalar(245));
    cv::rectangle(box, cv::Rect(cv::Point(), marking_box), cv::Scalar(60), 2);
    const AnswerLayout layout = answer_layout(box);
    EXPECT_TRUE(layout.pieces.empty());
}

// Two digits written touching each other are read as two.
TEST(AnswerLayoutTest, SplitsTouchingDigits) {
    cv::Mat box(marking_box, CV_8U, cv::Scalar(245));
    cv::ellipse(box, cv::Point(62, 36), cv::Size(12, 18), 0, 0, 360, cv::Scalar(30), 4);
    cv::line(box, cv::Point(74, 36), cv::Point(100, 36), cv::Scalar(30), 4);  // joins them
    cv::line(box, cv::Point(92, 18), cv::Point(92, 54), cv::Scalar(30), 4);
    const AnswerLayout layout = answer_layout(box);
    EXPECT_EQ(kinds(layout), (std::vector<SignKind>{d, d}));
}

}  // namespace
}  // namespace mathpractice::scan
