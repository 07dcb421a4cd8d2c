#pragma once
// Where the gradebook lives when --gradebook names no other file.

#include <filesystem>
#include <optional>

namespace mathpractice {

// "$XDG_DATA_HOME/math-practice/gradebook.sqlite", or under "~/.local/share" without it; on
// Windows "%APPDATA%\math-practice\gradebook.sqlite". Nothing when neither variable is set.
std::optional<std::filesystem::path> default_gradebook_path();

}  // namespace mathpractice
