#pragma once
// The minus sign of the classroom pages: "−" (U+2212) in place of the hyphen-minus "-" that
// question texts, answers and files use. The shaper gives it the width of "+", so that "12 − 7"
// and "12 + 7" stand alike.

#include <string>
#include <string_view>

namespace mathpractice {

inline constexpr std::string_view minus_sign = "\u2212";

// `text` with every "-" drawn as minus_sign.
std::string with_minus_signs(std::string_view text);

}  // namespace mathpractice
