#pragma once
// Answers written into the boxes of a scanned page the way the tests write them, and a reader
// that knows that way: it renders the expected answer as the tests write it and compares.

#include "scan/answer_reader.hpp"

#include <string>

#include <opencv2/core.hpp>

namespace mathpractice::testing {

// Writes `text` into `box` (a crop of the page at 200 dpi): dark strokes a little in from its
// left edge, standing on a line near its foot.
void write_answer(cv::Mat box, const std::string& text);

// Right when the box's ink matches the expected answer written as write_answer writes it, wrong
// when it holds other ink (read as "?"), unsure with nothing read for an empty box.
class RenderingReader final : public scan::AnswerReader {
  public:
    scan::AnswerReading read(const cv::Mat& box, std::string_view expected) const override;
};

}  // namespace mathpractice::testing
