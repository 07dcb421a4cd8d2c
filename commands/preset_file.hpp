#pragma once
// The file a preset is read from, so that a run can keep its outputs off it.

#include <filesystem>
#include <optional>
#include <string>

namespace mathpractice {

// The file of the preset called `name` (its file name, its title or an alias) in the preset
// folder;
// nothing when there is no such preset or the folder cannot be read. Never throws.
std::optional<std::filesystem::path> preset_file(const std::string& name);

}  // namespace mathpractice
