// The reader of a build without a handwriting reader: it reads nothing and is sure of nothing,
// so that every answer is left for the teacher to confirm.
#include "scan/answer_reader_factory.hpp"

namespace mathpractice::scan {
namespace {

class UnsureReader final : public AnswerReader {
  public:
    AnswerReading read(const cv::Mat&, std::string_view) const override { return {}; }
};

}  // namespace

std::unique_ptr<AnswerReader> make_answer_reader() { return std::make_unique<UnsureReader>(); }

}  // namespace mathpractice::scan
