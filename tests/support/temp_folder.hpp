#pragma once
// A fresh folder for one test, removed with everything in it afterwards, and small file helpers.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <system_error>

namespace mathpractice::testing {

// A new folder under the system's temporary folder, readable by every user (tests that drop
// their privileges must still reach it); removed with everything in it at the end, after giving
// back the rights a test took away.
class TempFolder {
  public:
    TempFolder() {
        namespace fs = std::filesystem;
        std::random_device device;
        const fs::path base = fs::temp_directory_path();
        do {
            path_ = base / ("mp-test-" + std::to_string(device()) + std::to_string(device()));
        } while (!fs::create_directory(path_));
        fs::permissions(path_, fs::perms::owner_all | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read |
                                   fs::perms::others_exec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        namespace fs = std::filesystem;
        std::error_code ignored;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
        for (auto it = fs::recursive_directory_iterator(path_, ignored);
             it != fs::recursive_directory_iterator(); it.increment(ignored)) {
            if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
            }
        }
        fs::remove_all(path_, ignored);
    }

    const std::filesystem::path& path() const { return path_; }
    // `name` is UTF-8 on every system (a narrow path on Windows would be read in the ANSI code
    // page).
    std::filesystem::path operator/(const std::string& name) const {
        return path_ / std::u8string(name.begin(), name.end());
    }

  private:
    std::filesystem::path path_;
};

inline void write_text(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string read_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The names of the entries of a folder in UTF-8, to see that nothing was left behind.
inline std::set<std::string> entries(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::u8string name = entry.path().filename().u8string();
        names.insert(std::string(name.begin(), name.end()));
    }
    return names;
}

}  // namespace mathpractice::testing
