#pragma once
// Conversions between the program's UTF-8 texts and file-system paths, the same on every
// platform (on Windows a plain std::string path would be read in the ANSI code page).

#include <filesystem>
#include <string>
#include <string_view>

namespace mathpractice {

inline std::filesystem::path path_from_utf8(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string path_to_utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace mathpractice
