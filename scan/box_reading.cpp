/*
 * Cuts the answer boxes out of a page and turns the reader's findings into verdicts. The first
 * function gives one entry per box, read or not; the second folds the readings of several blanks
 * into one and works on any list its caller gathers.
 */
#include "scan/box_reading.hpp"

#include "scan/page_registration.hpp"

#include <algorithm>
#include <cmath>

namespace mathpractice::scan {

std::vector<BoxReading> read_boxes(
    const cv::Mat& registered, const ScanPage& page,
    const std::function<std::optional<std::string>(const layout::AnswerBox&)>& expected,
    const AnswerReader& reader) {
    std::vector<BoxReading> readings;
    readings.reserve(page.boxes.size());
    const cv::Rect whole(0, 0, registered.cols, registered.rows);
    for (const layout::AnswerBox& box : page.boxes) {
        // Clipping to the page trims a box that runs over the edge: at x 90 and 20 wide on a page
        // 100 pixels wide, 10 columns remain. A box wholly outside becomes an empty rectangle.
        const cv::Rect crop = cv::Rect(static_cast<int>(std::lround(to_pixels(box.x))),
                                       static_cast<int>(std::lround(to_pixels(box.y))),
                                       static_cast<int>(std::lround(to_pixels(box.width))),
                                       static_cast<int>(std::lround(to_pixels(box.height)))) &
                              whole;
        BoxReading reading;
        reading.number = box.number;
        reading.blank = box.blank;
        reading.area = crop;
        reading.reading.confidence = 0;
        // An empty crop is neither looked up nor read, yet its entry is still added, so entry i
        // belongs to box i of the page.
        if (!crop.empty()) {
            reading.box = registered(crop);
            if (const std::optional<std::string> wanted = expected(box)) {
                reading.reading = reader.read(reading.box, *wanted);
            }
        }
        readings.push_back(std::move(reading));
    }
    return readings;
}

AnswerReading combined_reading(const std::vector<AnswerReading>& blanks, std::string_view joiner) {
    AnswerReading combined;
    // Without this return, all_of over no blanks would hold and the result would be right with
    // confidence 1.
    if (blanks.empty()) return combined;
    const auto is = [&](Verdict verdict) {
        return [verdict](const AnswerReading& r) { return r.verdict == verdict; };
    };
    bool any_read = false;
    std::string text;
    for (std::size_t i = 0; i < blanks.size(); ++i) {
        // The joiner goes in even beside an empty blank, so "3" and nothing give "3……". Two empty
        // blanks would leave the joiner alone, which is why the text counts only when any_read is
        // set.
        if (i > 0) text += joiner;
        if (blanks[i].read) {
            text += *blanks[i].read;
            any_read = true;
        }
    }
    if (any_read) combined.read = text;
    // Weighs just the blanks that hold the given verdict: an unsure question takes its confidence
    // from its unsure blanks, not from the right ones beside them.
    const auto least_sure = [&](Verdict verdict) {
        double least = 1.0;
        for (const AnswerReading& r : blanks) {
            if (r.verdict == verdict) least = std::min(least, r.confidence);
        }
        return least;
    };
    // Tested first, because one wrong blank settles the question whatever the others say: wrong
    // 0.6, wrong 0.9 and unsure 0.2 give wrong with 0.9.
    if (std::any_of(blanks.begin(), blanks.end(), is(Verdict::wrong))) {
        combined.verdict = Verdict::wrong;
        combined.confidence = 0;
        for (const AnswerReading& r : blanks) {
            if (r.verdict == Verdict::wrong) {
                combined.confidence = std::max(combined.confidence, r.confidence);
            }
        }
    } else if (std::all_of(blanks.begin(), blanks.end(), is(Verdict::right))) {
        combined.verdict = Verdict::right;
        combined.confidence = least_sure(Verdict::right);
    } else {
        combined.verdict = Verdict::unsure;
        combined.confidence = least_sure(Verdict::unsure);
    }
    return combined;
}

}  // namespace mathpractice::scan
