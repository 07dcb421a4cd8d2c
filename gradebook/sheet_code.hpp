#pragma once
// 编号: the code of one recorded sheet, nine characters of an alphabet without look-alikes (no
// 0/O, 1/I/L), the last a check character. The check is a weighted sum modulo 31, the size of
// the alphabet and a prime: a mistyped character and two characters swapped (next to each other
// or not) always break it.

#include "questions/random_source.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mathpractice {

// "23456789ABCDEFGHJKMNPQRSTUVWXYZ"
inline constexpr std::string_view sheet_code_alphabet = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
inline constexpr std::size_t sheet_code_length = 9;

// The code of eight characters of payload taken from `value` (its low 40 bits and more: any
// value below 31^8), followed by the check character.
std::string sheet_code_from_number(std::uint64_t value);
// A code of a uniformly drawn payload.
std::string random_sheet_code(RandomSource& random);

// The code as typed, in its written form: letters in upper case, spaces and "-" dropped;
// nothing when a character is outside the alphabet, the length is wrong or the check fails.
std::optional<std::string> normalized_sheet_code(std::string_view typed);

}  // namespace mathpractice
