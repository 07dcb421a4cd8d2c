#pragma once
// The answer boxes of a registered page, each cropped and handed to the reader with the answer
// it expects.

#include "documents/scan_layout.hpp"
#include "scan/answer_reader.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

namespace mathpractice::scan {

struct BoxReading {
    std::size_t number = 0;  // of the question, through the sheet from 1
    std::size_t blank = 0;   // of the question's blanks, from 0; 0 for a box after the question
    AnswerReading reading;
    cv::Mat box;    // the crop the reader read (a view into the registered page)
    cv::Rect area;  // where the crop lies in the registered page, pixels
};

// `registered`: the page at scan_dpi (see register_page); `expected(box)`: what the box holds as
// the card writes it ("17", "3", "0.5"), or none for a box the reader cannot read (a sign or a
// fraction), which is cropped but not read: nothing read, unsure, confidence 0. In the order of
// the page's boxes.
std::vector<BoxReading> read_boxes(
    const cv::Mat& registered, const ScanPage& page,
    const std::function<std::optional<std::string>(const layout::AnswerBox&)>& expected,
    const AnswerReader& reader);

// One verdict over the blanks of a question, read one by one: right when every blank is right,
// wrong when one is wrong for sure, unsure otherwise. The text read is the blanks' texts with
// `joiner` between them ("3……2"), an empty blank as nothing; none when no blank holds anything.
// The confidence is that of its least sure blank, or for wrong that of its surest wrong blank.
AnswerReading combined_reading(const std::vector<AnswerReading>& blanks, std::string_view joiner);

}  // namespace mathpractice::scan
