#pragma once
// The answer reader the program marks with.

#include "scan/answer_reader.hpp"

#include <memory>

namespace mathpractice::scan {

std::unique_ptr<AnswerReader> make_answer_reader();

}  // namespace mathpractice::scan
