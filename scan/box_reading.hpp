#pragma once
// The answer boxes of a registered page, each cropped and handed to the reader with the answer
// it expects.

#include "documents/scan_layout.hpp"
#include "scan/answer_reader.hpp"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

namespace mathpractice::scan {

struct BoxReading {
    std::size_t number = 0;  // of the question, through the sheet from 1
    AnswerReading reading;
    cv::Mat box;  // the crop the reader read (a view into the registered page)
};

// `registered`: the page at scan_dpi (see register_page); `expected(number)`: the answer of
// question `number` as the card writes it. In the order of the page's boxes.
std::vector<BoxReading> read_boxes(const cv::Mat& registered, const ScanPage& page,
                                   const std::function<std::string(std::size_t)>& expected,
                                   const AnswerReader& reader);

}  // namespace mathpractice::scan
