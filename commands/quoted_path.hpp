#pragma once
// A path as the messages name it: in UTF-8 with the system's own separators (backslashes on
// Windows, where a dialog may hand over forward slashes), between Chinese quotation marks in
// quoted().

#include "documents/utf8_path.hpp"

#include <filesystem>
#include <string>

namespace mathpractice {

inline std::string shown_path(std::filesystem::path path) {
#ifdef _WIN32
    path.make_preferred();
#endif
    return path_to_utf8(path);
}

inline std::string quoted(const std::filesystem::path& path) {
    return "“" + shown_path(path) + "”";
}

}  // namespace mathpractice
