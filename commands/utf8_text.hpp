#pragma once
// Checks and measures of UTF-8 text.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mathpractice {

// True when `text` is well-formed UTF-8 (no stray, overlong or surrogate sequences).
bool is_valid_utf8(std::string_view text);

// The number of code points of UTF-8 text; each byte of an ill-formed sequence counts as one.
// Example: code_point_count("6 × 7 =") == 7.
std::size_t code_point_count(std::string_view text);

// Each code point of UTF-8 text as its own UTF-8 text, in order; an ill-formed sequence is
// kept as one piece. Example: split_code_points("+×") == {"+", "×"}.
std::vector<std::string> split_code_points(std::string_view text);

// The most characters of a text that a message repeats back.
inline constexpr std::size_t most_echoed_characters = 40;

// `text` as a message repeats it: whole up to `most` code points, else its first `most` and
// "…", so that a huge entry does not flood the message. Example: shortened("123456", 4) ==
// "1234…".
std::string shortened(std::string_view text, std::size_t most = most_echoed_characters);

}  // namespace mathpractice
