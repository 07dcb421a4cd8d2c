#pragma once
// Sheet descriptions written as sheet files: the text that read_sheet_file() reads back to the
// same description. Each setting is written through its row of the settings table, and only
// where it differs from the default, so a saved sheet says what its author chose.

#include "commands/sheet_file.hpp"

#include <filesystem>
#include <string>

namespace mathpractice {

// The TOML text of `sheet`, for example:
//
//     title = "口算"
//     numbered = true
//
//     [[section]]
//     heading = "一、口算"
//     max = 20
//     count = 60
std::string sheet_file_text(const SheetDescription& sheet);

// Writes sheet_file_text(sheet) to `path` whole or not at all (see atomic_file.hpp); throws
// ExportError.
void write_sheet_file(const std::filesystem::path& path, const SheetDescription& sheet);

}  // namespace mathpractice
