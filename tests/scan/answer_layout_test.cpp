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
    // Of four writers at least three; a wide written digit is now and then taken for two.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        int found = 0;
        for (std::uint32_t seed = 1; seed <= 4; ++seed) {
            found += kinds(answer_layout(handwritten_box(c.written, marking_box, seed))) == c.signs
                         ? 1
                         : 0;
        }
        EXPECT_GE(found, 3);
    }
}

// A box's printed border, even a dark one, is no answer.
TEST(AnswerLayoutTest, IgnoresTheBoxBorder) {
    cv::Mat box(marking_box, CV_8U, cv::Scalar(245));
    cv::rectangle(box, cv::Rect(cv::Point(), marking_box), cv::Scalar(60), 2);
    const AnswerLayout layout = answer_layout(box);
    EXPECT_TRUE(layout.pieces.empty());
}

// A scan registered a pixel or two off leaves a flat remnant of the box's border inside the
// crop, near its top or foot: a decimal point beside it is still one point, not the dots of
// 商……余数, and a whole number gains no sign.
TEST(AnswerLayoutTest, BorderRemnantsAtTheEdgesAreNoSigns) {
    const cv::Size small(66, 58);  // a box of a sheet of sixty decimals, at 200 dpi
    struct Case {
        std::string written;
        std::vector<SignKind> signs;
    };
    const Case cases[] = {{"3.3", {d, SignKind::point, d}}, {"14", {d, d}}};
    for (const Case& c : cases) {
        for (const int y : {4, small.height - 6}) {
            SCOPED_TRACE(c.written + " remnant at " + std::to_string(y));
            int found = 0;
            for (std::uint32_t seed = 1; seed <= 4; ++seed) {
                cv::Mat box = handwritten_box(c.written, small, seed);
                cv::line(box, cv::Point(29, y), cv::Point(36, y), cv::Scalar(150), 2);
                found += kinds(answer_layout(box)) == c.signs ? 1 : 0;
            }
            EXPECT_GE(found, 3);
        }
    }
}

// Two digits written touching each other are read as two; a 5 whose bar reaches far to the right
// stays one.
TEST(AnswerLayoutTest, SplitsTouchingDigitsButNotWideOnes) {
    cv::Mat touching(marking_box, CV_8U, cv::Scalar(245));
    cv::ellipse(touching, cv::Point(60, 36), cv::Size(14, 16), 0, 0, 360, cv::Scalar(30), 4);
    cv::ellipse(touching, cv::Point(90, 36), cv::Size(14, 16), 0, 0, 360, cv::Scalar(30), 4);
    EXPECT_EQ(kinds(answer_layout(touching)), (std::vector<SignKind>{d, d}));

    cv::Mat five(marking_box, CV_8U, cv::Scalar(245));
    cv::ellipse(five, cv::Point(64, 44), cv::Size(12, 10), 0, -150, 160, cv::Scalar(30), 4);
    cv::line(five, cv::Point(54, 36), cv::Point(56, 18), cv::Scalar(30), 4);
    cv::line(five, cv::Point(56, 18), cv::Point(110, 18), cv::Scalar(30), 4);
    EXPECT_EQ(kinds(answer_layout(five)), (std::vector<SignKind>{d}));
}

}  // namespace
}  // namespace mathpractice::scan
