#pragma once
// The answer reader the program marks with.

#include "scan/answer_reader.hpp"

#include <filesystem>
#include <memory>

namespace mathpractice::scan {

// The handwriting reader with the digit model found for programs in `executable_folder`;
// ScanError (in Chinese) when no model is there, so that a scan is never marked by guessing.
std::unique_ptr<AnswerReader> make_answer_reader(const std::filesystem::path& executable_folder);

}  // namespace mathpractice::scan
