#pragma once
// What reading one answer box of a scanned page gives, and the reader that gives it. The page
// side (finding the sheet, registering the page, cropping each box) hands every box to an
// AnswerReader with the answer it expects; the reader compares and reads the handwriting.

#include <optional>
#include <string>
#include <string_view>

#include <opencv2/core.hpp>

namespace mathpractice::scan {

enum class Verdict { right, wrong, unsure };

// "right", "wrong", "unsure": the words of the JSON output.
std::string_view verdict_name(Verdict verdict);

struct AnswerReading {
    std::optional<std::string> read;  // the text read ("17", "3……2", "0.5"), none for an empty box
    Verdict verdict = Verdict::unsure;
    double confidence = 0.0;  // 0 … 1: how sure the reader is of its verdict
};

class AnswerReader {
  public:
    virtual ~AnswerReader() = default;
    // box: an 8-bit grey crop of one answer box at about 200 dpi, dark ink on a light ground, the
    // box's own light border at most a few pixels inside its edge. expected: the answer as the
    // answer card writes it ("17", "3……2" for 商……余数, "0.5").
    [[nodiscard]] virtual AnswerReading read(const cv::Mat& box,
                                             std::string_view expected) const = 0;
};

}  // namespace mathpractice::scan
