/*
 * Builds the default gradebook path from environment variables alone; nothing on disk is looked at
 * or created, so the folder may not exist yet.
 */
#include "gradebook/gradebook_path.hpp"

#include <cstdlib>

#ifdef _WIN32
#include <cwchar>
#endif

namespace mathpractice {
namespace {

const char* const folder_name = "math-practice";
const char* const file_name = "gradebook.sqlite";

}  // namespace

std::optional<std::filesystem::path> default_gradebook_path() {
#ifdef _WIN32
    // The roaming AppData of the user, which only they may read.
    const wchar_t* app_data = _wgetenv(L"APPDATA");
    if (app_data == nullptr || *app_data == L'\0') return std::nullopt;
    return std::filesystem::path(app_data) / folder_name / file_name;
#else
    const char* data_home = std::getenv("XDG_DATA_HOME");
    // A relative or empty XDG_DATA_HOME is passed over and HOME tried instead.
    if (data_home != nullptr && *data_home == '/') {
        return std::filesystem::path(data_home) / folder_name / file_name;
    }
    const char* home = std::getenv("HOME");
    // An empty HOME would give a path relative to the working directory.
    if (home == nullptr || *home == '\0') return std::nullopt;
    return std::filesystem::path(home) / ".local" / "share" / folder_name / file_name;
#endif
}

}  // namespace mathpractice
