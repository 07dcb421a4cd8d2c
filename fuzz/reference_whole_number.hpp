#pragma once
// A slow, independent reading of the whole-number syntax, used to check parse_whole_number.
// It shares no code with the program's parser: its own UTF-8 decoder, White_Space as a fixed
// list of code points, and digit values from the ranges of ICU's "[:Nd:]" set.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mathpractice::fuzzing {

// The code points of well-formed UTF-8, or nothing when any sequence is ill-formed (stray
// continuation bytes, overlong forms, surrogates, values above U+10FFFF, truncation).
std::optional<std::vector<char32_t>> decode_utf8_strictly(std::string_view bytes);

// The 25 code points of the Unicode White_Space property.
bool is_listed_white_space(char32_t c);

// The value 0..9 of a character of general category Nd, or nothing.
std::optional<int> nd_digit_value(char32_t c);

// The canonical decimal text ("0", "-12", no leading zeros) of the value that `text` spells
// in the entry syntax, or nothing when the text does not parse.
std::optional<std::string> reference_whole_number(std::string_view text);

// Aborts with a message when ICU's "[:White_Space:]" set differs from the fixed list, so a
// change in either is noticed before any input is judged by it.
void check_white_space_list_against_icu();

}  // namespace mathpractice::fuzzing
