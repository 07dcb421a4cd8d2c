#pragma once
// Where the program's data files (the window icon) are looked up.

#include <filesystem>

class QString;

namespace mathpractice {

// An installed build keeps its data in <executable folder>/../share/math-practice (on Windows,
// whose program folder has no bin/: <executable folder>/share/math-practice); when that folder
// exists it is the resource directory. Otherwise (a build run from the source tree) the
// resource directory is the current working directory, made absolute. Throws
// std::filesystem::filesystem_error when the working directory cannot be read.
std::filesystem::path resource_directory();

// The installed data folder next to an executable in `executable_dir`, whether it exists or not.
std::filesystem::path installed_data_directory(const std::filesystem::path& executable_dir);

// Paths as Qt text, on every platform (documents/utf8_path.hpp has them as UTF-8 text).
QString path_to_qstring(const std::filesystem::path& path);
std::filesystem::path path_from_qstring(const QString& text);

}  // namespace mathpractice
