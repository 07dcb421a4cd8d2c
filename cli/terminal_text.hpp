#pragma once
// Text for a terminal: control characters in names or paths must not reach it raw, where an
// escape sequence could move the cursor, recolour the screen or hide other lines.

#include <cstddef>
#include <string>
#include <string_view>

namespace mathpractice::cli {

// UTF-8 text with every control character except line feed and tab (C0, DEL and C1) shown as
// a visible escape such as "\x1b"; all other text unchanged.
// Example: terminal_text("a\x1b[2Jb\n") == "a\\x1b[2Jb\n".
std::string terminal_text(std::string_view text);

// The columns UTF-8 text takes in a terminal: two for each wide character (Chinese, Japanese and
// Korean characters, full-width forms, emoji), one for every other code point.
// Example: terminal_width("--竖式") == 6.
std::size_t terminal_width(std::string_view text);

}  // namespace mathpractice::cli
