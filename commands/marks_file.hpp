#pragma once
// Marks files: CSV text with a header of "编号,错题" (one sheet a line) or "姓名,错题" (one pupil
// of a class a line), the wrong numbers separated by spaces and empty for none. UTF-8 with or
// without a byte-order mark, or GBK as spreadsheet programs in China save it; CRLF or LF; more
// columns than these two are passed over, and a line repeated word for word counts once.

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace mathpractice {

// A marks file that cannot be used; the text names the file or the line.
class MarksFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct MarksLine {
    std::size_t line = 0;  // in the file, from 1
    std::string key;       // the 编号 or the name, trimmed
    std::vector<int> wrong;
};

struct MarksFile {
    bool by_name = false;  // "姓名" in place of "编号"
    std::vector<MarksLine> lines;
};

// The largest marks file read.
inline constexpr std::uintmax_t max_marks_file_bytes = 4 << 20;

// Throws MarksFileError ("第 3 行：…") for a missing column, a wrong number that is not a whole
// number from 1, and one key given twice with different numbers.
MarksFile parse_marks(std::string_view bytes);
MarksFile read_marks_file(const std::filesystem::path& path);

// "3 7 12" → {3, 7, 12}, sorted and each once; spaces, full-width spaces and tabs separate the
// numbers. Throws MarksFileError, its text starting with `at`, for a word that is not a whole
// number from 1.
std::vector<int> parse_wrong_numbers(std::string_view text, const std::string& at);

}  // namespace mathpractice
