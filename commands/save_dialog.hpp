#pragma once
// The save dialog behind an interface, so tests and the CLI can answer it.

#include <string>
#include <vector>

namespace mathpractice {

struct FileFilter {
    std::string label;
    std::string pattern;

    bool operator==(const FileFilter&) const = default;
};

// What the save dialog is asked: title, initial file name, default suffix, filters.
struct SaveRequest {
    std::string title;
    std::string initial_name;
    std::string default_suffix;
    std::vector<FileFilter> filters;
};

class SaveDialog {
  public:
    virtual ~SaveDialog() = default;
    // The chosen path as UTF-8, or an empty text when the user cancels.
    virtual std::string ask_save_path(const SaveRequest& request) = 0;
};

}  // namespace mathpractice
