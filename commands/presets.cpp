/*
 * Finds the preset folder, gathers its sheet files and looks up single presets. preset_files lists
 * the candidates by name without parsing them; read_presets parses each, sets the refusals aside
 * and regroups the rest by book. load_preset goes from the cheapest lookup to the dearest: file
 * name, then title, then alias.
 */
#include "commands/presets.hpp"

#include "commands/executable_path.hpp"
#include "commands/preset_aliases.hpp"
#include "commands/preset_books.hpp"
#include "documents/utf8_path.hpp"

#include <algorithm>
#include <map>
#include <system_error>

namespace mathpractice {

namespace fs = std::filesystem;

namespace {

// The preset files of `folder` by name, none of them read yet.
std::vector<PresetEntry> preset_files(const fs::path& folder) {
    std::vector<PresetEntry> presets;
    std::error_code error;
    // A folder that cannot be opened sets the error code and gives an end iterator, so the list
    // comes out empty.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().extension() != ".toml" || entry.path().filename() == preset_aliases_file ||
            !entry.is_regular_file(error)) {
            continue;
        }
        presets.push_back({path_to_utf8(entry.path().stem()), "", entry.path(), {}, ""});
    }
    std::sort(presets.begin(), presets.end(),
              [](const PresetEntry& a, const PresetEntry& b) { return a.name < b.name; });
    return presets;
}

}  // namespace

std::optional<fs::path> preset_directory() {
    const std::optional<fs::path> executable = executable_directory();
    if (!executable) return std::nullopt;
    std::error_code error;
    for (const fs::path& folder :
         {*executable / ".." / "share" / "math-practice" / "presets", *executable / "presets"}) {
        // The installed place is tried first. Normalising drops the "..", so
        // "/opt/app/bin/../share" becomes "/opt/app/share".
        if (fs::is_directory(folder, error)) return folder.lexically_normal();
    }
    return std::nullopt;
}

PresetCatalogue read_presets(const fs::path& folder) {
    PresetCatalogue catalogue;
    for (PresetEntry& preset : preset_files(folder)) {
        try {
            preset.description = read_sheet_file(preset.path);
        } catch (const SheetFileError& error) {
            catalogue.unreadable.emplace_back(error.what());
            continue;
        }
        preset.title = preset.description.title;
        preset.book = preset_book(preset.title).book;
        catalogue.presets.push_back(std::move(preset));
    }
    // The files came by name; books keep that order among their presets.
    static constexpr int no_book = 100;
    // Known books rank 0 to 11, so 100 puts the presets without a book last. The sort has to be
    // stable, or the name order within a book would be lost.
    std::stable_sort(catalogue.presets.begin(), catalogue.presets.end(),
                     [](const PresetEntry& a, const PresetEntry& b) {
                         return book_rank(a.book).value_or(no_book) <
                                book_rank(b.book).value_or(no_book);
                     });
    return catalogue;
}

std::vector<PresetEntry> list_presets(const fs::path& folder) {
    return read_presets(folder).presets;
}

SheetDescription load_preset(const fs::path& folder, const std::string& name) {
    const std::vector<PresetEntry> files = preset_files(folder);
    for (const PresetEntry& preset : files) {
        if (preset.name == name) return read_sheet_file(preset.path);
    }
    // Titles stand inside the files, so from here on the whole folder is parsed.
    const std::vector<PresetEntry> presets = read_presets(folder).presets;
    for (const PresetEntry& preset : presets) {
        if (preset.title == name) return preset.description;
    }
    const std::map<std::string, std::string> aliases = read_preset_aliases(folder);
    if (const auto alias = aliases.find(name); alias != aliases.end()) {
        // The target is sought among all files, not just the readable ones, so a broken target
        // throws its own error instead of the list of names.
        for (const PresetEntry& preset : files) {
            if (preset.name == alias->second) return read_sheet_file(preset.path);
        }
    }
    std::string names;
    for (const PresetEntry& preset : presets) names += (names.empty() ? "" : "、") + preset.name;
    throw SheetFileError("没有叫“" + name + "”的预设" +
                         (names.empty() ? "" : "（可用的预设：" + names + "）"));
}

}  // namespace mathpractice
