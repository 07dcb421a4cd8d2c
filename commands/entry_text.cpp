#include "commands/entry_text.hpp"

#include "commands/utf8_reader.hpp"

namespace mathpractice {
namespace {

// The information separators U+001C..U+001F are trimmed from entries as well, though they are
// not Unicode white space.
bool is_trimmed(UChar32 c) { return detail::is_white_space(c) || (c >= 0x1C && c <= 0x1F); }

}  // namespace

std::string trim_entry(std::string_view text) {
    // Keeps the bytes from the first to the last code point that is not trimmed; an ill-formed
    // sequence is kept as it is.
    std::size_t keep_begin = text.size();
    std::size_t keep_end = 0;
    detail::Utf8Reader reader(text);
    while (const auto code_point = reader.next()) {
        if (is_trimmed(code_point->value)) {
            continue;
        }
        if (keep_begin == text.size()) {
            keep_begin = code_point->begin;
        }
        keep_end = code_point->end;
    }
    if (keep_begin >= keep_end) {
        return {};
    }
    return std::string(text.substr(keep_begin, keep_end - keep_begin));
}

}  // namespace mathpractice
