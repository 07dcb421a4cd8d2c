#pragma once
// A page or file that cannot be marked, with its description in Chinese for the teacher.

#include <stdexcept>
#include <string>

namespace mathpractice::scan {

class ScanError : public std::runtime_error {
  public:
    explicit ScanError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace mathpractice::scan
