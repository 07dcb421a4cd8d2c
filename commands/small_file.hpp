#pragma once
// Reading a small text file (a names file, a sheet file) whole, every problem named in the
// program's language: the caller puts its own words for the file in front.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace mathpractice {

enum class FileProblem {
    missing,     // nothing at the path
    not_a_file,  // a folder, a device, a pipe and the like
    too_big,     // more bytes than the caller takes
    unreadable,  // the system refused to open or read it; what() says why
};

class SmallFileError : public std::runtime_error {
  public:
    SmallFileError(FileProblem problem, const std::string& reason,
                   std::optional<std::uintmax_t> size = std::nullopt)
        : std::runtime_error(reason), problem_(problem), size_(size) {}

    FileProblem problem() const { return problem_; }
    // The file's size for too_big, when the system tells it.
    std::optional<std::uintmax_t> size() const { return size_; }

  private:
    FileProblem problem_;
    std::optional<std::uintmax_t> size_;
};

// The bytes of the regular file at `path`, at most `max_bytes` of them. Never waits on a pipe:
// a path that is no regular file is refused before anything is read. Throws SmallFileError.
std::string read_small_file(const std::filesystem::path& path, std::uintmax_t max_bytes);

// The system's reason for a failed open or read of a file, in the program's language.
std::string read_error_reason(int error_number);

}  // namespace mathpractice
