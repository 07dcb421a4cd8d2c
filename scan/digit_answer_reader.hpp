#pragma once
// The reader of handwritten answers: numbers, 商……余数 and decimals written in an answer box.

#include "scan/answer_reader.hpp"
#include "scan/digit_model.hpp"
#include "scan/digit_neighbours.hpp"

#include <filesystem>

namespace mathpractice::scan {

// When a reading is clear enough for a verdict.
struct ReaderThresholds {
    // Each digit's expected value is weighed against its likeliest other value. Every digit's
    // expected value at least right_odds times as likely as the likeliest other (below 1: close
    // behind it) makes the answer right, so a long answer is as sure as its least sure digit. Some
    // digit wrong_odds times likelier another value, which the nearest trained digits do not read
    // as the expected one either, makes it wrong; unsure between. The bars were weighed on boxes
    // written with trained digits kept out of a model's training (train_digits --calibrate).
    double right_odds = 0.3;
    double wrong_odds = 1000.0;
    // A reading with another number of digits or signs than expected is wrong when each of its
    // digits scores at least this, unsure otherwise.
    double sure_digit = 0.8;
    // A digit whose ink fills more of its bounds than this is a scribble or a crossing-out.
    double dense_ink = 0.85;
};

class DigitAnswerReader final : public AnswerReader {
  public:
    // Throws std::runtime_error when the model cannot be read.
    explicit DigitAnswerReader(const std::filesystem::path& model,
                               ReaderThresholds thresholds = {});

    [[nodiscard]] AnswerReading read(const cv::Mat& box, std::string_view expected) const override;

  private:
    DigitClassifier classifier_;
    DigitNeighbours neighbours_;
    ReaderThresholds thresholds_;
};

}  // namespace mathpractice::scan
