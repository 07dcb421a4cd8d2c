#pragma once
// The one error of the gradebook: its text says in Chinese what is wrong with the file or the
// request, ready to be shown.

#include <stdexcept>

namespace mathpractice {

class GradebookError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace mathpractice
