#pragma once
// The whole-number syntax of the minimum, maximum and count entries.

#include "questions/whole_number.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace mathpractice {

// Parses UTF-8 `text`: optional Unicode white space, at most one ASCII sign, decimal digits of
// any script (single underscores only between digits), optional white space. No bound on the
// number of digits. Returns nothing for every other text, including invalid UTF-8.
// Example: parse_whole_number("\u3000２４\u3000") == 24, parse_whole_number("1__0") == nullopt.
std::optional<Integer> parse_whole_number(std::string_view text);

// A number as a refusal repeats it: its decimal digits, cut after the first 40 with "…".
std::string echoed_number(const Integer& value);

}  // namespace mathpractice
