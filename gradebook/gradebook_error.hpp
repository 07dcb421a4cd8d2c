#pragma once
// The one error of the gradebook: its text says in Chinese what is wrong with the file or the
// request, ready to be shown.

#include <stdexcept>

namespace mathpractice {

class GradebookError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The file is locked by another connection beyond the busy timeout, or in a way SQLite does not
// wait for (while another run switches a new file to its journal mode).
class GradebookBusyError : public GradebookError {
  public:
    using GradebookError::GradebookError;
};

}  // namespace mathpractice
