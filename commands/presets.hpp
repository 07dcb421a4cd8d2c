#pragma once
// The catalogue of ready sheet descriptions (grade presets): TOML sheet files installed with
// the program, one per grade and topic, named by their file name without ".toml".

#include "commands/sheet_file.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace mathpractice {

struct PresetEntry {
    std::string name;   // the file name without ".toml", e.g. "g2-add-sub-100-vertical"
    std::string title;  // the sheet's title, e.g. "二年级 · 100以内加减法竖式"
    std::filesystem::path path;
};

// The folder of the presets: <executable folder>/../share/math-practice/presets for an
// installed build, else <executable folder>/presets (the build copies them there); nothing
// when neither exists.
std::optional<std::filesystem::path> preset_directory();

// The presets of `folder`, by name. Throws SheetFileError when one of them cannot be read.
std::vector<PresetEntry> list_presets(const std::filesystem::path& folder);

// The description of the preset called `name` (its file name or its title). Throws
// SheetFileError naming the presets there are when none is called so.
SheetDescription load_preset(const std::filesystem::path& folder, const std::string& name);

}  // namespace mathpractice
