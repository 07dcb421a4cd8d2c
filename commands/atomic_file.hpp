#pragma once
// Safe writing of a whole file.

#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace mathpractice {

// Raised when the document cannot be written; the text says what failed and where.
class ExportError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Writes all bytes to a temporary file in the target's folder, flushes it and moves it over the
// target, so a failure leaves no partial file and an existing file keeps its old content.
// A symbolic link at the target is written through. Throws ExportError.
void write_file_atomically(const std::filesystem::path& target, std::string_view bytes);

}  // namespace mathpractice
