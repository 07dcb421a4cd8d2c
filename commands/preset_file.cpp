/*
 * Resolves a preset's name to its file path, trying names and titles in one pass and aliases after
 * that, with every exception turned into an empty result.
 */
#include "commands/preset_file.hpp"

#include "commands/preset_aliases.hpp"
#include "commands/presets.hpp"

#include <map>

namespace mathpractice {

std::optional<std::filesystem::path> preset_file(const std::string& name) {
    try {
        const std::optional<std::filesystem::path> folder = preset_directory();
        if (!folder) return std::nullopt;
        const std::vector<PresetEntry> presets = list_presets(*folder);
        for (const PresetEntry& preset : presets) {
            if (preset.name == name || preset.title == name) return preset.path;
        }
        // Reading the alias table only after the direct match has failed keeps a broken table from
        // hiding a preset that matches by itself.
        const std::map<std::string, std::string> aliases = read_preset_aliases(*folder);
        if (const auto alias = aliases.find(name); alias != aliases.end()) {
            for (const PresetEntry& preset : presets) {
                if (preset.name == alias->second) return preset.path;
            }
        }
    } catch (...) {
        // The preset is then refused where it is read, with the reason.
    }
    return std::nullopt;
}

}  // namespace mathpractice
