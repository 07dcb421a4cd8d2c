#include "commands/class_list.hpp"

#include "commands/entry_text.hpp"
#include "commands/quoted_path.hpp"
#include "commands/small_file.hpp"
#include "commands/utf8_reader.hpp"
#include "commands/utf8_text.hpp"

#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <optional>

namespace mathpractice {

namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

bool is_control(UChar32 c) { return u_charType(c) == U_CONTROL_CHAR; }

bool is_invisible(UChar32 c) {
    return detail::is_white_space(c) || is_control(c) || u_charType(c) == U_FORMAT_CHAR ||
           u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

// Why a trimmed, non-empty line is no name, or nothing when it is one.
const char* refusal_of(std::string_view name) {
    bool visible = false;
    bool control = false;
    detail::Utf8Reader reader(name);
    while (const auto code_point = reader.next()) {
        visible = visible || !is_invisible(code_point->value);
        control = control || is_control(code_point->value);
    }
    if (!visible) return "只有看不见的字符（零宽空格、字节顺序标记、NUL 之类），不是名字";
    // NUL bytes between letters are text of another encoding, such as UTF-16 without its
    // byte-order mark, which UTF-8 never writes so.
    if (name.find('\0') != std::string_view::npos) return "不是有效的 UTF-8 文本";
    if (control) return "含有控制字符，不能用作名字";
    return nullptr;
}

std::string line_text(std::size_t line_number) {
    return "第 " + std::to_string(line_number) + " 行";
}

// --- Encodings ---

struct ConverterClose {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterClose>;

// `bytes` of the ICU converter `name` as UTF-8, or nothing when they do not decode.
std::optional<std::string> converted(std::string_view bytes, const char* name) {
    UErrorCode status = U_ZERO_ERROR;
    const Converter converter(ucnv_open(name, &status));
    if (U_FAILURE(status)) return std::nullopt;
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                        &status);
    if (U_FAILURE(status)) return std::nullopt;
    // One UTF-16 unit per byte at most for these encodings, and one more for the terminator.
    std::u16string units(bytes.size() + 1, u'\0');
    const std::int32_t length =
        ucnv_toUChars(converter.get(), units.data(), static_cast<std::int32_t>(units.size()),
                      bytes.data(), static_cast<std::int32_t>(bytes.size()), &status);
    if (U_FAILURE(status)) return std::nullopt;
    std::string text;
    icu::UnicodeString(units.data(), length).toUTF8String(text);
    return text;
}

enum class Utf16 { none, little_endian, big_endian };

// UTF-16 without a byte-order mark: Latin letters, digits and line ends have a NUL byte, at
// odd places in little-endian text and at even places in big-endian text, where names of
// UTF-8 or GBK text never hold a NUL.
Utf16 utf16_by_nul_bytes(std::string_view bytes) {
    if (bytes.size() % 2 != 0) return Utf16::none;
    std::array<std::size_t, 2> nuls{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\0') ++nuls[i % 2];
    }
    const std::size_t all = nuls[0] + nuls[1];
    if (all == 0) return Utf16::none;
    if (nuls[1] * 10 >= all * 9) return Utf16::little_endian;
    if (nuls[0] * 10 >= all * 9) return Utf16::big_endian;
    return Utf16::none;
}

// Whether text that is not UTF-8 throughout is still mostly UTF-8: more well-formed sequences
// of several bytes than ill-formed bytes. GBK text almost never forms such sequences.
bool mostly_utf8(std::string_view bytes) {
    std::size_t well_formed = 0;
    std::size_t ill_formed = 0;
    detail::Utf8Reader reader(bytes);
    while (const auto point = reader.next()) {
        if (point->value < 0) {
            ++ill_formed;
        } else if (point->end - point->begin > 1) {
            ++well_formed;
        }
    }
    return well_formed > ill_formed;
}

std::string utf16_text(std::string_view bytes, Utf16 order) {
    const auto text = converted(bytes, order == Utf16::little_endian ? "UTF-16LE" : "UTF-16BE");
    if (!text) throw NamesFileError("不是有效的 UTF-16 文本");
    if (text->starts_with(byte_order_mark)) return text->substr(byte_order_mark.size());
    return *text;
}

// GB18030 line by line, so that a line that does not decode is named: a line feed is never a
// part of a GB18030 character.
std::string gb18030_text(std::string_view bytes) {
    std::string text;
    std::size_t line_number = 0;
    while (!bytes.empty()) {
        ++line_number;
        const std::size_t end = bytes.find('\n');
        const std::string_view line = bytes.substr(0, end);
        const auto decoded = converted(line, "GB18030");
        if (!decoded) {
            throw NamesFileError(line_text(line_number) +
                                 "既不是有效的 UTF-8 文本，也不是 GBK 文本");
        }
        text += *decoded;
        if (end == std::string_view::npos) break;
        text += '\n';
        bytes.remove_prefix(end + 1);
    }
    return text;
}

// --- Tables ---

// The name columns' headings, in the order they are looked for.
constexpr std::array<std::string_view, 3> name_headings = {"姓名", "名字", "学生"};
constexpr std::string_view number_heading = "学号";

struct Row {
    std::vector<std::string> cells;
    std::size_t line_number;  // of the row's first line
};

// The rows of `text` with cells split at `separator`, quoted cells read as one.
class TableReader {
  public:
    TableReader(std::string_view text, char separator) : text_(text), separator_(separator) {}

    std::optional<Row> next() {
        if (at_ >= text_.size()) return std::nullopt;
        Row row{{std::string()}, line_};
        bool quoted = false;
        bool cell_start = true;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (quoted) {
                if (c == '"' && at_ < text_.size() && text_[at_] == '"') {
                    row.cells.back() += '"';
                    ++at_;
                } else if (c == '"') {
                    quoted = false;
                } else {
                    if (c == '\n') ++line_;
                    row.cells.back() += c;
                }
                continue;
            }
            if (c == '\n') {
                ++line_;
                break;
            }
            if (c == separator_) {
                row.cells.emplace_back();
                cell_start = true;
                continue;
            }
            if (c == '"' && cell_start) {
                quoted = true;
                cell_start = false;
                continue;
            }
            // White space before an opening quote still lets the quote open the cell.
            if (c != ' ' && c != '\t') cell_start = false;
            if (c == '\r' && at_ < text_.size() && text_[at_] == '\n') continue;
            row.cells.back() += c;
        }
        return row;
    }

  private:
    std::string_view text_;
    char separator_;
    std::size_t at_ = 0;
    std::size_t line_ = 1;
};

std::optional<std::size_t> column_of(const std::vector<std::string>& cells,
                                     std::string_view heading) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (trim_entry(cells[i]) == heading) return i;
    }
    return std::nullopt;
}

std::string cell(const Row& row, std::optional<std::size_t> column) {
    if (!column || *column >= row.cells.size()) return {};
    return row.cells[*column];
}

std::string checked_cell(const std::string& text, std::size_t line_number) {
    if (!is_valid_utf8(text)) {
        throw NamesFileError(line_text(line_number) + "不是有效的 UTF-8 文本");
    }
    return trim_entry(text);
}

// The table of `text` when its first line that is not blank is a header row with a name column.
std::optional<ClassList> table_list(std::string_view text) {
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        if (!trim_entry(rest.substr(0, end)).empty()) break;
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    const std::string_view first_line = rest.substr(0, rest.find('\n'));
    const char separator = first_line.find('\t') != std::string_view::npos ? '\t' : ',';
    const std::size_t skipped_lines = static_cast<std::size_t>(std::count(
        text.begin(), text.begin() + static_cast<std::ptrdiff_t>(text.size() - rest.size()), '\n'));

    TableReader reader(rest, separator);
    const std::optional<Row> header = reader.next();
    if (!header) return std::nullopt;
    std::optional<std::size_t> name_column;
    for (const std::string_view heading : name_headings) {
        if ((name_column = column_of(header->cells, heading))) break;
    }
    if (!name_column) return std::nullopt;
    const std::optional<std::size_t> number_column = column_of(header->cells, number_heading);

    ClassList list;
    while (const std::optional<Row> row = reader.next()) {
        const std::size_t line_number = skipped_lines + row->line_number;
        std::string name = checked_cell(cell(*row, name_column), line_number);
        if (name.empty()) continue;
        if (const char* refusal = refusal_of(name)) {
            throw NamesFileError(line_text(line_number) + refusal);
        }
        list.names.push_back(std::move(name));
        if (number_column) {
            list.numbers.push_back(checked_cell(cell(*row, number_column), line_number));
        }
    }
    if (list.names.empty()) throw NamesFileError("没有任何名字");
    return list;
}

}  // namespace

std::string names_file_text(std::string_view bytes) {
    if (bytes.starts_with(byte_order_mark))
        return std::string(bytes.substr(byte_order_mark.size()));
    if (bytes.starts_with("\xFF\xFE")) return utf16_text(bytes.substr(2), Utf16::little_endian);
    if (bytes.starts_with("\xFE\xFF")) return utf16_text(bytes.substr(2), Utf16::big_endian);
    if (const Utf16 order = utf16_by_nul_bytes(bytes); order != Utf16::none) {
        return utf16_text(bytes, order);
    }
    if (is_valid_utf8(bytes) || mostly_utf8(bytes)) return std::string(bytes);
    return gb18030_text(bytes);
}

std::vector<std::string> parse_names(std::string_view text) {
    if (text.starts_with(byte_order_mark)) text.remove_prefix(byte_order_mark.size());
    std::vector<std::string> names;
    std::size_t line_number = 0;
    while (!text.empty()) {
        ++line_number;
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!is_valid_utf8(line)) {
            throw NamesFileError(line_text(line_number) + "不是有效的 UTF-8 文本");
        }
        std::string name = trim_entry(line);  // also drops the "\r" of Windows line ends
        if (name.empty()) continue;
        if (const char* refusal = refusal_of(name)) {
            throw NamesFileError(line_text(line_number) + refusal);
        }
        names.push_back(std::move(name));
    }
    if (names.empty()) throw NamesFileError("没有任何名字");
    return names;
}

ClassList parse_class_list(std::string_view text) {
    if (text.starts_with(byte_order_mark)) text.remove_prefix(byte_order_mark.size());
    if (std::optional<ClassList> table = table_list(text)) return std::move(*table);
    return ClassList{parse_names(text), {}};
}

ClassList read_class_list(const std::filesystem::path& path) {
    std::string bytes;
    try {
        bytes = read_small_file(path, max_names_file_bytes);
    } catch (const SmallFileError& failure) {
        switch (failure.problem()) {
            case FileProblem::missing:
                throw NamesFileError("找不到名单文件" + quoted(path));
            case FileProblem::not_a_file:
                throw NamesFileError("名单" + quoted(path) + "不是文件");
            case FileProblem::too_big:
                throw NamesFileError(
                    "名单文件" + quoted(path) + "太大：" +
                    (failure.size() ? std::to_string(*failure.size()) + " 字节，" : std::string()) +
                    "最多 " + std::to_string(max_names_file_bytes) + " 字节");
            case FileProblem::unreadable:
                break;
        }
        throw NamesFileError("无法读取名单文件" + quoted(path) + "：" + failure.what());
    }
    try {
        return parse_class_list(names_file_text(bytes));
    } catch (const NamesFileError& refusal) {
        throw NamesFileError("名单文件" + quoted(path) + refusal.what());
    }
}

}  // namespace mathpractice
