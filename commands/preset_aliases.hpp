#pragma once
// The former names and titles of presets: aliases.toml in the presets folder maps each one to
// the name of the preset that stands for it now, so that sheets and scripts written with an
// older name keep working. TOML, one key per line:
//
//     "g1-add-carry-20" = "g1-up-2-add-carry-20"
//     "一年级 · 20以内进位加法" = "g1-up-2-add-carry-20"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace mathpractice {

// The file name of the alias table; it is no preset itself.
inline constexpr std::string_view preset_aliases_file = "aliases.toml";

// The aliases of the presets in `folder`, each former name to a preset name; none when the
// folder has no alias table. Throws SheetFileError naming the file when it cannot be read or
// holds anything but names.
std::map<std::string, std::string> read_preset_aliases(const std::filesystem::path& folder);

}  // namespace mathpractice
