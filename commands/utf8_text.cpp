/*
 * Checks, counts, splits and shortens UTF-8 text by walking it with Utf8Reader, which gives the
 * value and byte offsets of each sequence. An ill-formed sequence has a negative value but does
 * not stop the reader, so each function treats it in its own way.
 */
#include "commands/utf8_text.hpp"

#include "commands/utf8_reader.hpp"

namespace mathpractice {

bool is_valid_utf8(std::string_view text) {
    detail::Utf8Reader reader(text);
    while (const auto code_point = reader.next()) {
        if (code_point->value < 0) {
            return false;
        }
    }
    return true;
}

std::size_t code_point_count(std::string_view text) {
    detail::Utf8Reader reader(text);
    std::size_t count = 0;
    while (const auto code_point = reader.next()) {
        // An ill-formed sequence is skipped as a whole by the reader; count its bytes one by one.
        count += code_point->value < 0 ? code_point->end - code_point->begin : 1;
    }
    return count;
}

std::vector<std::string> split_code_points(std::string_view text) {
    std::vector<std::string> pieces;
    detail::Utf8Reader reader(text);
    while (const auto code_point = reader.next()) {
        pieces.emplace_back(text.substr(code_point->begin, code_point->end - code_point->begin));
    }
    return pieces;
}

std::string shortened(std::string_view text, std::size_t most) {
    detail::Utf8Reader reader(text);
    // Cuts only on meeting a code point beyond the first `most`, so a text of exactly that length
    // stays whole. For "123456" and 4, count is 4 at the "5", which begins at byte 4, leaving
    // "1234".
    for (std::size_t count = 0; const auto code_point = reader.next(); ++count) {
        if (count == most) return std::string(text.substr(0, code_point->begin)) + "…";
    }
    return std::string(text);
}

}  // namespace mathpractice
