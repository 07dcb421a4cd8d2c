#pragma once
// Trimming of the name and class entries.

#include <string>
#include <string_view>

namespace mathpractice {

// Removes Unicode White_Space and the controls U+001C..U+001F from both ends of UTF-8 text.
std::string trim_entry(std::string_view text);

}  // namespace mathpractice
