#pragma once
// Reading a Windows icon file (.ico) into a window icon.

#include <QIcon>

#include <filesystem>
#include <stdexcept>

namespace mathpractice {

class IconError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Every image of the file, one per size. Throws IconError, with the image reader's own reason,
// when the path holds nothing Qt can read as an icon (a folder, a damaged file, another format).
QIcon load_icon_file(const std::filesystem::path& path);

}  // namespace mathpractice
