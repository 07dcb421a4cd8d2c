#pragma once
// How many names (hard links) a file has.

#include <cstdint>
#include <filesystem>

namespace mathpractice {

// The number of names of the file at `path`; 0 when it cannot be told (no such file, no
// access). On Windows it is asked of the file system itself: std::filesystem counts there with
// the C runtime's stat, which says 1 for every file.
std::uintmax_t link_count(const std::filesystem::path& path);

}  // namespace mathpractice
