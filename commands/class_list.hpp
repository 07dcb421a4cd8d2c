#pragma once
// Reading a class list as teachers keep one: plain text of one name a line or a CSV/TSV table
// with a 姓名 column, saved by Notepad, WPS or Excel in UTF-8, GBK/GB18030 or UTF-16.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace mathpractice {

// The largest names file read: far more than the names of the largest class set.
inline constexpr std::uintmax_t max_names_file_bytes = 1 << 20;

// Raised for a names file that is missing, unreadable, of an unknown encoding or without a name.
class NamesFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The pupils of a class list in the list's order, with their 学号 when the list has a 学号
// column (then one for every name, empty where a row leaves it blank; otherwise no numbers).
struct ClassList {
    std::vector<std::string> names;
    std::vector<std::string> numbers;
};

// The bytes of a names file as UTF-8 text without a byte-order mark. The encoding is chosen by
// a small rule, in this order: a byte-order mark (UTF-8, UTF-16 LE or BE); NUL bytes nearly all
// at odd places (UTF-16 LE) or at even places (UTF-16 BE); text that is UTF-8 throughout, or
// mostly UTF-8 with a broken line (kept as UTF-8 so that the line is named); else GB18030,
// which also reads GBK and GB2312. Throws NamesFileError for UTF-16 that does not decode
// and naming the first line that GB18030 does not decode either.
std::string names_file_text(std::string_view bytes);

// The names of UTF-8 text, one pupil a line, in order: each line trimmed of white space at both
// ends, blank lines skipped, a leading byte-order mark ignored. Throws NamesFileError naming the
// first line that is not UTF-8, holds only invisible characters (zero-width spaces, byte-order
// marks, NUL bytes and the like) or holds a control character, or when no name is left.
// Example: parse_names("\xEF\xBB\xBF张三\r\n\n  李四 \n") == {"张三", "李四"}.
std::vector<std::string> parse_names(std::string_view text);

// The pupils of UTF-8 text. When its first line that is not blank is a header row (cells split
// by tabs when it holds one, else by commas) with a cell 姓名, 名字 or 学生, the text is a table:
// that column gives the names, a 学号 column the numbers, other columns are ignored; cells may
// be quoted ("王""小""明" is 王"小"明, a quoted cell may hold the separator or a line break),
// rows end in LF or CRLF, rows without a name are skipped. Otherwise the text is parse_names's
// list of one name a line. Names are checked as by parse_names; throws NamesFileError.
// Example: parse_class_list("学号,姓名,性别\r\n2023015,张三,男\r\n") ==
// {{"张三"}, {"2023015"}}.
ClassList parse_class_list(std::string_view text);

// parse_class_list of the file's names_file_text; NamesFileError (naming the file) when it is
// missing, unreadable, larger than max_names_file_bytes or refused.
ClassList read_class_list(const std::filesystem::path& path);

}  // namespace mathpractice
