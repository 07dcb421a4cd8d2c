#pragma once
// The error of the documents: a layout that cannot be made or a PDF that cannot be written.

#include <stdexcept>
#include <string>

namespace mathpractice {

// A whole PDF file.
using PdfBytes = std::string;

// Raised for a layout that cannot be made (e.g. fewer than one column) or a failed write.
class DocumentError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace mathpractice
