#include "scan/box_reading.hpp"

#include "scan/page_registration.hpp"

#include <cmath>

namespace mathpractice::scan {

std::vector<BoxReading> read_boxes(const cv::Mat& registered, const ScanPage& page,
                                   const std::function<std::string(std::size_t)>& expected,
                                   const AnswerReader& reader) {
    std::vector<BoxReading> readings;
    readings.reserve(page.boxes.size());
    const cv::Rect whole(0, 0, registered.cols, registered.rows);
    for (const layout::AnswerBox& box : page.boxes) {
        const cv::Rect crop = cv::Rect(static_cast<int>(std::lround(to_pixels(box.x))),
                                       static_cast<int>(std::lround(to_pixels(box.y))),
                                       static_cast<int>(std::lround(to_pixels(box.width))),
                                       static_cast<int>(std::lround(to_pixels(box.height)))) &
                              whole;
        BoxReading reading{box.number, {}, {}};
        if (!crop.empty()) {
            reading.box = registered(crop);
            reading.reading = reader.read(reading.box, expected(box.number));
        }
        readings.push_back(std::move(reading));
    }
    return readings;
}

}  // namespace mathpractice::scan
