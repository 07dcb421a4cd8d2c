#include "test_answers.hpp"

#include <algorithm>

#include <opencv2/imgproc.hpp>

namespace mathpractice::testing {
namespace {

constexpr int ink_threshold = 128;
// Edges of the crop left out of the comparison: the box's own grey border and what a
// registration off by a pixel or two brings in.
constexpr int edge = 4;
constexpr int least_ink = 30;  // pixels: less is an empty box

cv::Mat ink_of(const cv::Mat& box) {
    cv::Mat ink;
    cv::threshold(box, ink, ink_threshold, 255, cv::THRESH_BINARY_INV);
    const cv::Rect inner(edge, edge, std::max(box.cols - 2 * edge, 1),
                         std::max(box.rows - 2 * edge, 1));
    cv::Mat kept = cv::Mat::zeros(ink.size(), ink.type());
    ink(inner).copyTo(kept(inner));
    return kept;
}

}  // namespace

void write_answer(cv::Mat box, const std::string& text) {
    const double scale = box.rows / 40.0;
    cv::putText(box, text, cv::Point(box.rows / 4, box.rows * 4 / 5), cv::FONT_HERSHEY_SIMPLEX,
                scale, cv::Scalar(20), std::max(2, box.rows / 16), cv::LINE_AA);
}

scan::AnswerReading RenderingReader::read(const cv::Mat& box, std::string_view expected) const {
    const cv::Mat ink = ink_of(box);
    if (cv::countNonZero(ink) < least_ink) return {std::nullopt, scan::Verdict::unsure, 0.5};
    cv::Mat written(box.size(), CV_8UC1, cv::Scalar(255));
    write_answer(written, std::string(expected));
    const cv::Mat wanted = ink_of(written);
    // Strokes a few pixels apart still count as the same strokes.
    const cv::Mat grow = cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(7, 7));
    cv::Mat ink_grown;
    cv::Mat wanted_grown;
    cv::dilate(ink, ink_grown, grow);
    cv::dilate(wanted, wanted_grown, grow);
    const double common = cv::countNonZero(ink_grown & wanted_grown);
    const double either = cv::countNonZero(ink_grown | wanted_grown);
    const double likeness = either > 0 ? common / either : 0;
    if (likeness > 0.7) return {std::string(expected), scan::Verdict::right, likeness};
    return {std::string("?"), scan::Verdict::wrong, 1 - likeness};
}

}  // namespace mathpractice::testing
