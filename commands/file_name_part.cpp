/*
 * Makes names fit for file names and keeps those of a class apart. file_name_part cleans one text
 * in a fixed order: replace or drop characters, trim, cut, then deal with empty results and device
 * names. file_name_parts numbers the repeats, while pupil_file_parts puts a pupil's number or
 * place in front. Names are compared case-folded, but the parts returned keep their own letters.
 */
#include "commands/file_name_part.hpp"

#include "commands/utf8_reader.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace mathpractice {
namespace {

constexpr std::string_view refused_by_windows = "<>:\"/\\|?*";

bool is_dot_or_space(char c) { return c == '.' || c == ' '; }

void trim_dots_and_spaces(std::string& text) {
    const auto first = std::find_if_not(text.begin(), text.end(), is_dot_or_space);
    // For a text of nothing but dots and spaces this erases everything, and the loop below has
    // nothing left to do.
    text.erase(text.begin(), first);
    while (!text.empty() && is_dot_or_space(text.back())) text.pop_back();
}

// Shortens UTF-8 text to at most `bytes`, never inside a character.
void cut_to(std::string& text, std::size_t bytes) {
    if (text.size() <= bytes) return;
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) --bytes;
    // `bytes` now stands at the start of a character. For 27 times "张" (81 bytes) and a limit of
    // 80, it steps back over two continuation bytes to 78, which keeps 26 whole characters.
    text.resize(bytes);
}

char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string ascii_upper(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return ascii_upper(c); });
    return upper;
}

// Windows opens a device for these names, with any extension and trailing spaces.
bool is_device_name(std::string_view part) {
    // Without a dot, find gives npos and the whole part is the base. "con .txt" gives "con ", then
    // "con", and matches as "CON".
    std::string_view base = part.substr(0, part.find('.'));
    while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
    const std::string upper = ascii_upper(base);
    static constexpr std::array<std::string_view, 6> plain = {"CON", "PRN",    "AUX",
                                                              "NUL", "CONIN$", "CONOUT$"};
    if (std::find(plain.begin(), plain.end(), upper) != plain.end()) return true;
    // COM and LPT with one digit, also the superscripts ¹ ² ³ that Windows counts as digits.
    for (const std::string_view port : {"COM", "LPT"}) {
        if (!upper.starts_with(port)) continue;
        // What follows the port name must be exactly one digit: "COM1" is a device name, "COM10"
        // and "COM" are not.
        const std::string_view number = std::string_view(upper).substr(port.size());
        if (number.size() == 1 && number[0] >= '0' && number[0] <= '9') return true;
        if (number == "\u00B9" || number == "\u00B2" || number == "\u00B3") return true;
    }
    return false;
}

// The text with every letter case-folded, as a file system that ignores case compares names.
std::string folded(std::string_view text) {
    std::string result;
    detail::Utf8Reader reader(text);
    while (const auto point = reader.next()) {
        // An ill-formed sequence has no code point to fold, so its bytes are copied unchanged.
        if (point->value < 0) {
            result += text.substr(point->begin, point->end - point->begin);
            continue;
        }
        std::array<std::uint8_t, U8_MAX_LENGTH> bytes{};
        std::size_t length = 0;
        // The macro checks no bounds; the buffer holds U8_MAX_LENGTH bytes, enough for any code
        // point. u_foldCase maps one code point to one, so "ß" does not become "ss".
        U8_APPEND_UNSAFE(bytes.data(), length, u_foldCase(point->value, U_FOLD_CASE_DEFAULT));
        result.append(reinterpret_cast<const char*>(bytes.data()), length);
    }
    return result;
}

}  // namespace

std::string file_name_part(std::string_view name) {
    std::string part;
    detail::Utf8Reader reader(name);
    while (const auto point = reader.next()) {
        const UChar32 c = point->value;
        const auto type = c < 0 ? U_UNASSIGNED : static_cast<UCharCategory>(u_charType(c));
        // The test for c < 0x80 must come before the cast to char: U+012F would otherwise be
        // narrowed to 0x2F, which is "/", and be replaced.
        if (c < 0 || type == U_CONTROL_CHAR || type == U_LINE_SEPARATOR ||
            type == U_PARAGRAPH_SEPARATOR ||
            (c < 0x80 && refused_by_windows.find(static_cast<char>(c)) != std::string_view::npos)) {
            part += '_';
        } else if (type != U_FORMAT_CHAR) {
            part += name.substr(point->begin, point->end - point->begin);
        }
    }
    // Runs after the replacement, so in "../张三?" the dots go but the "_" made from the slash stays
    // and ends the trimming.
    trim_dots_and_spaces(part);
    if (part.size() > max_file_name_part_bytes) {
        cut_to(part, max_file_name_part_bytes);
        // The cut can leave a dot or space at the new end, so the ends are trimmed again.
        trim_dots_and_spaces(part);
    }
    if (part.empty()) return "学生";
    // Checked last, since trimming can uncover a device name: " CON" becomes "CON" and then
    // "_CON".
    if (is_device_name(part)) part = "_" + part;
    return part;
}

std::vector<std::string> file_name_parts(const std::vector<std::string>& names) {
    std::vector<std::string> parts;
    parts.reserve(names.size());
    std::set<std::string> taken;  // case-folded
    for (const std::string& name : names) {
        const std::string part = file_name_part(name);
        std::string chosen = part;
        // The insertion both tests and claims a name. "Anna", "anna", "Anna" give "Anna",
        // "anna_2", "Anna_3": the third finds "anna_2" already taken in folded form.
        for (int number = 2; !taken.insert(folded(chosen)).second; ++number) {
            // The number goes within the length of a part, after a shortened name if need be.
            std::string suffix = std::to_string(number);
            suffix.insert(suffix.begin(), '_');  // not "_" + …, which GCC 12 warns about falsely
            chosen = part;
            // Starts from the full part on each try, so suffixes do not pile up. With "_2", an
            // 80-byte name keeps at most 78 bytes.
            cut_to(chosen, max_file_name_part_bytes - suffix.size());
            chosen += suffix;
        }
        parts.push_back(std::move(chosen));
    }
    return parts;
}

namespace {

// The 学号 as parts of file names, or nothing when a pupil has none or two of them meet.
std::optional<std::vector<std::string>> number_parts(const std::vector<std::string>& numbers,
                                                     std::size_t pupils) {
    if (numbers.size() != pupils) return std::nullopt;
    std::vector<std::string> parts;
    std::set<std::string> taken;  // case-folded
    for (const std::string& number : numbers) {
        if (number.empty()) return std::nullopt;
        std::string part = file_name_part(number);
        // Compares the cleaned numbers, since different ones can meet: "1/2" and "1?2" both become
        // "1_2". One such pair, or one empty number, drops the numbers for the whole class, so the
        // two schemes are never mixed.
        if (!taken.insert(folded(part)).second) return std::nullopt;
        parts.push_back(std::move(part));
    }
    return parts;
}

std::vector<std::string> place_parts(std::size_t pupils) {
    const std::size_t width = std::max<std::size_t>(2, std::to_string(pupils).size());
    std::vector<std::string> parts;
    for (std::size_t place = 1; place <= pupils; ++place) {
        std::string part = std::to_string(place);
        // The width comes from the largest place, so the subtraction cannot go below zero.
        part.insert(0, width - part.size(), '0');
        parts.push_back(std::move(part));
    }
    return parts;
}

}  // namespace

std::vector<std::string> pupil_file_parts(const std::vector<std::string>& names,
                                          const std::vector<std::string>& numbers) {
    // Either list has one part for each name, which the indexing below relies on.
    std::vector<std::string> parts =
        number_parts(numbers, names.size()).value_or(place_parts(names.size()));
    for (std::size_t i = 0; i < names.size(); ++i) {
        parts[i] += '_';
        parts[i] += file_name_part(names[i]);
    }
    return parts;
}

}  // namespace mathpractice
