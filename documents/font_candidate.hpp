#pragma once
// One system font file that the font search may register.

#include <optional>
#include <string>

namespace mathpractice {

// The file at `path`, registered under `name`, at `face_index` (a face of a TrueType
// collection) or as a plain font file when the index is absent.
struct FontCandidate {
    std::string path;
    std::string name;
    std::optional<int> face_index;

    bool operator==(const FontCandidate&) const = default;
};

}  // namespace mathpractice
