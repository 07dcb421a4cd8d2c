/*
 * Finds the preset folder near the executable, lists its .toml files and loads one by name or
 * title. load_preset goes through list_presets, so the listed files are parsed for their titles
 * first and the chosen one is then read again.
 */
#include "commands/presets.hpp"

#include "commands/executable_path.hpp"
#include "documents/utf8_path.hpp"

#include <algorithm>
#include <system_error>

namespace mathpractice {

namespace fs = std::filesystem;

std::optional<fs::path> preset_directory() {
    const std::optional<fs::path> executable = executable_directory();
    if (!executable) return std::nullopt;
    std::error_code error;
    for (const fs::path& folder :
         {*executable / ".." / "share" / "math-practice" / "presets", *executable / "presets"}) {
        // With an error code, a missing folder just counts as no match. Normalising turns
        // bin/../share into share.
        if (fs::is_directory(folder, error)) return folder.lexically_normal();
    }
    return std::nullopt;
}

std::vector<PresetEntry> list_presets(const fs::path& folder) {
    std::vector<PresetEntry> presets;
    std::error_code error;
    // A folder that cannot be opened yields the end iterator, and so an empty list.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().extension() != ".toml" || !entry.is_regular_file(error)) continue;
        presets.push_back({path_to_utf8(entry.path().stem()), "", entry.path()});
    }
    // Directory order is unspecified; sorting keeps the list and the names in load_preset's error
    // stable.
    std::sort(presets.begin(), presets.end(),
              [](const PresetEntry& a, const PresetEntry& b) { return a.name < b.name; });
    for (PresetEntry& preset : presets) preset.title = read_sheet_file(preset.path).title;
    return presets;
}

SheetDescription load_preset(const fs::path& folder, const std::string& name) {
    const std::vector<PresetEntry> presets = list_presets(folder);
    for (const PresetEntry& preset : presets) {
        // The first match in name order wins, which decides between presets that share a title.
        if (preset.name == name || preset.title == name) return read_sheet_file(preset.path);
    }
    std::string names;
    for (const PresetEntry& preset : presets) names += (names.empty() ? "" : "、") + preset.name;
    throw SheetFileError("没有叫“" + name + "”的预设" +
                         (names.empty() ? "" : "（可用的预设：" + names + "）"));
}

}  // namespace mathpractice
