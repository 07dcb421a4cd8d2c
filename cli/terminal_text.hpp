#pragma once
// Text for a terminal: control characters in names or paths must not reach it raw, where an
// escape sequence could move the cursor, recolour the screen or hide other lines.

#include <string>
#include <string_view>

namespace mathpractice::cli {

// UTF-8 text with every control character except line feed and tab (C0, DEL and C1) shown as
// a visible escape such as "\x1b"; all other text unchanged.
// Example: terminal_text("a\x1b[2Jb\n") == "a\\x1b[2Jb\n".
std::string terminal_text(std::string_view text);

}  // namespace mathpractice::cli
