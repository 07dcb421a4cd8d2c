#pragma once
// The catalogue of ready sheet descriptions (grade presets): TOML sheet files installed with
// the program, one per textbook unit, named by their file name without ".toml" and titled by book
// and unit ("一年级上册 · 20以内的进位加法"). Each file is read on its own, so that one broken
// file leaves the others usable. Former names and titles are aliases (commands/preset_aliases).

#include "commands/sheet_file.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace mathpractice {

struct PresetEntry {
    std::string name;  // the file name without ".toml", e.g. "g2-add-sub-100-vertical"
    std::string title;  // the sheet's title, e.g. "二年级上册 · 100以内的加法和减法（竖式）"
    std::filesystem::path path;
    SheetDescription description;
    std::string book;  // the book its title names, e.g. "二年级上册"; empty when it names none
};

// The presets that could be read, by name, and the refusal of each one that could not.
struct PresetCatalogue {
    std::vector<PresetEntry> presets;
    std::vector<std::string> unreadable;  // SheetFileError texts, naming their files
};

// The folder of the presets: <executable folder>/../share/math-practice/presets for an
// installed build, else <executable folder>/presets (the build copies them there); nothing
// when neither exists.
std::optional<std::filesystem::path> preset_directory();

// Every preset file of `folder`, read one by one; a file that cannot be read is named among
// the unreadable ones and does not stop the others. The presets stand book by book in the
// order of the books, by name within a book, those of no book last.
PresetCatalogue read_presets(const std::filesystem::path& folder);

// The presets of `folder` that could be read, by name.
std::vector<PresetEntry> list_presets(const std::filesystem::path& folder);

// The description of the preset called `name`: the file of that name, which alone is read;
// else the readable preset of that title; else the preset an alias of that name stands for.
// Throws the file's own SheetFileError when the file
// of that name cannot be read, SheetFileError naming the alias file when the name is no
// preset's and that file cannot be read, and SheetFileError naming the presets there are
// when none is called so.
SheetDescription load_preset(const std::filesystem::path& folder, const std::string& name);

}  // namespace mathpractice
