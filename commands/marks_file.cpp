/*
 * Turns the bytes of a marks CSV into keys with their sorted wrong numbers. The bytes become UTF-8
 * text first, then lines and fields; the header line picks the two columns, and repeated keys are
 * merged only after the last line is parsed. Refusals are MarksFileError: parse_marks names the
 * line where there is one, and read_marks_file puts the path in front.
 */
#include "commands/marks_file.hpp"

#include "commands/entry_text.hpp"
#include "commands/small_file.hpp"
#include "commands/utf8_text.hpp"
#include "documents/utf8_path.hpp"

#include <unicode/ucnv.h>

#include <algorithm>
#include <map>
#include <memory>

namespace mathpractice {
namespace {

// Lets unique_ptr close the ICU converters on the throwing paths as well; a null pointer from a
// failed open never reaches it.
struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};

// GBK (as GB18030, its superset) to UTF-8; MarksFileError when it is neither.
std::string gbk_to_utf8(std::string_view bytes) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, ConverterCloser> from(ucnv_open("GB18030", &status));
    if (U_FAILURE(status)) throw MarksFileError("无法读取 GBK 编码的成绩文件");
    // ICU's default is to put a replacement character for bytes it cannot map; stopping instead
    // turns such bytes into a failure, so a file in another encoding is refused rather than read
    // with damaged names.
    ucnv_setToUCallBack(from.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    // The status is not checked here because ICU calls do nothing once it holds a failure: an
    // error from this open or the callback is still there at the check after the conversion.
    std::unique_ptr<UConverter, ConverterCloser> to(ucnv_open("UTF-8", &status));
    // Twice the input is enough: a two-byte GBK character takes three bytes in UTF-8, and a
    // four-byte GB18030 one takes at most four.
    std::string out(bytes.size() * 2 + 4, '\0');
    const char* source = bytes.data();
    char* target = out.data();
    // The two true flags reset both converters and mark the end of the input, so a character cut
    // off at the end of the file is an error. ICU also requires the latter when it is given no
    // pivot buffer.
    ucnv_convertEx(to.get(), from.get(), &target, out.data() + out.size(), &source,
                   bytes.data() + bytes.size(), nullptr, nullptr, nullptr, nullptr, true, true,
                   &status);
    if (U_FAILURE(status)) throw MarksFileError("成绩文件既不是 UTF-8 也不是 GBK 编码的文本");
    out.resize(static_cast<std::size_t>(target - out.data()));
    return out;
}

// The fields of one CSV line: commas separate them, a field in double quotes may hold commas
// and "" for a quote.
std::vector<std::string> fields_of(std::string_view line) {
    // Starting with one empty field makes n commas give n + 1 fields: "K7,,x" gives three, the
    // middle one empty, and an empty line gives one.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // Tested before the closing quote, or the pair would end and reopen the quoting and
            // lose its quote: "a""b" must give a"b.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                fields.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    for (std::string& field : fields) field = trim_entry(field);
    return fields;
}

std::string line_label(std::size_t line) { return "第 " + std::to_string(line) + " 行："; }

std::vector<int> wrong_numbers(const std::string& text, std::size_t line) {
    return parse_wrong_numbers(text, line_label(line));
}

}  // namespace

// Works in two passes: full-width spaces become plain ones, then each word is checked and
// converted. "12 3 3" gives {3, 12}. The order matters beyond this file: the check against a
// sheet's questions looks at the last number only, as the largest.
std::vector<int> parse_wrong_numbers(std::string_view text, const std::string& at) {
    // Built afresh rather than replaced in place: a full-width space becomes one plain space.
    std::string spaced;
    constexpr std::string_view wide_space = "\xE3\x80\x80";
    for (std::size_t i = 0; i < text.size();) {
        // Comparing all three bytes cannot match inside another character, since E3 only ever
        // starts one in valid UTF-8.
        if (text.compare(i, wide_space.size(), wide_space) == 0) {
            spaced += ' ';
            i += wide_space.size();
        } else {
            spaced += text[i++];
        }
    }
    std::vector<int> numbers;
    std::size_t i = 0;
    while (i < spaced.size()) {
        if (spaced[i] == ' ' || spaced[i] == '\t') {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < spaced.size() && spaced[end] != ' ' && spaced[end] != '\t') ++end;
        const std::string word = spaced.substr(i, end - i);
        // The length is tested first and the digits next, so std::stoi sees at most 999999 and
        // cannot throw. "007" passes as 7; "0", "-3" and "3,7" are refused.
        if (word.size() > 6 ||
            !std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
            std::stoi(word) < 1) {
            throw MarksFileError(at + "错题号“" + shortened(word) + "”不是从 1 起的题号");
        }
        numbers.push_back(std::stoi(word));
        i = end;
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

MarksFile parse_marks(std::string_view bytes) {
    std::string text;
    // A byte-order mark settles the encoding, so bad bytes after it are refused and not tried as
    // GBK. It is cut off because it would otherwise stick to the first column's title and hide it.
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        text = bytes.substr(3);
        if (!is_valid_utf8(text)) throw MarksFileError("成绩文件不是有效的 UTF-8 文本");
    } else if (is_valid_utf8(bytes)) {
        text = bytes;
    } else {
        text = gbk_to_utf8(bytes);
    }
    MarksFile file;
    // Points into `lines`, which is why the duplicates are looked for in a second loop, once that
    // vector has stopped growing.
    std::map<std::string, const MarksLine*> seen;
    std::vector<MarksLine> lines;
    std::size_t key_column = 0;
    std::size_t wrong_column = 0;
    bool header = false;
    std::size_t number = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        if (line.ends_with('\r')) line.remove_suffix(1);
        // Counted before blank lines are skipped, so the number in a refusal is the line's place
        // in the file.
        ++number;
        start = end + 1;
        const std::vector<std::string> fields = fields_of(line);
        // Rows of nothing but commas count as blank too, before the header as well as after it.
        if (std::all_of(fields.begin(), fields.end(), [](const auto& f) { return f.empty(); })) {
            continue;
        }
        if (!header) {
            const auto column = [&fields](std::string_view name) {
                return static_cast<std::size_t>(std::find(fields.begin(), fields.end(), name) -
                                                fields.begin());
            };
            const std::size_t code = column("编号");
            const std::size_t name = column("姓名");
            wrong_column = column("错题");
            if ((code == fields.size() && name == fields.size()) || wrong_column == fields.size()) {
                throw MarksFileError(line_label(number) +
                                     "第一行应当是表头“编号,错题”或“姓名,错题”");
            }
            // 编号 wins when the header has both columns; the names are then ignored.
            file.by_name = code == fields.size();
            key_column = file.by_name ? name : code;
            header = true;
            continue;
        }
        MarksLine marks;
        marks.line = number;
        marks.key = key_column < fields.size() ? fields[key_column] : std::string();
        if (marks.key.empty()) {
            throw MarksFileError(line_label(number) + (file.by_name ? "没有姓名" : "没有编号"));
        }
        // A row too short to reach the 错题 column means no wrong numbers, just as an empty field
        // does, while a missing key is refused above.
        marks.wrong =
            wrong_numbers(wrong_column < fields.size() ? fields[wrong_column] : "", number);
        lines.push_back(std::move(marks));
    }
    if (!header) throw MarksFileError("成绩文件是空的，应当以表头“编号,错题”或“姓名,错题”开头");
    // Keeps the first line of each key, in file order. Since the numbers are sorted and unique, "3
    // 7" and "7 3 3" count as the same marks.
    for (MarksLine& marks : lines) {
        const auto found = seen.find(marks.key);
        if (found == seen.end()) {
            seen.emplace(marks.key, &marks);
            file.lines.push_back(marks);
        } else if (found->second->wrong != marks.wrong) {
            throw MarksFileError(line_label(marks.line) + "“" + shortened(marks.key) + "”在第 " +
                                 std::to_string(found->second->line) + " 行已经有不同的错题");
        }
    }
    return file;
}

MarksFile read_marks_file(const std::filesystem::path& path) {
    std::string bytes;
    try {
        bytes = read_small_file(path, max_marks_file_bytes);
    } catch (const SmallFileError& error) {
        throw MarksFileError("无法读取成绩文件“" + path_to_utf8(path) + "”：" + error.what());
    }
    try {
        return parse_marks(bytes);
    } catch (const MarksFileError& error) {
        throw MarksFileError("成绩文件“" + path_to_utf8(path) + "”" + error.what());
    }
}

}  // namespace mathpractice
