#pragma once
// A path as the messages name it: in UTF-8 between Chinese quotation marks, “…”.

#include "documents/utf8_path.hpp"

#include <filesystem>
#include <string>

namespace mathpractice {

inline std::string quoted(const std::filesystem::path& path) {
    return "“" + path_to_utf8(path) + "”";
}

}  // namespace mathpractice
