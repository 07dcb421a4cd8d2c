#include "commands/preset_file.hpp"

#include "commands/presets.hpp"

namespace mathpractice {

std::optional<std::filesystem::path> preset_file(const std::string& name) {
    try {
        const std::optional<std::filesystem::path> folder = preset_directory();
        if (!folder) return std::nullopt;
        for (const PresetEntry& preset : list_presets(*folder)) {
            if (preset.name == name || preset.title == name) return preset.path;
        }
    } catch (...) {
        // The preset is then refused where it is read, with the reason.
    }
    return std::nullopt;
}

}  // namespace mathpractice
