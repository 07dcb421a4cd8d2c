/*
 * Reads the images of an icon file one after another and gathers them in a single QIcon. Failures
 * leave as IconError with the path in the text.
 */
#include "app/window_icon.hpp"

#include "app/resource_directory.hpp"
#include "commands/file_paths.hpp"

#include <QImage>
#include <QImageReader>
#include <QPixmap>

#include <algorithm>
#include <string>
#include <system_error>

namespace mathpractice {

QIcon load_icon_file(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code form does not throw; a missing path gives false and fails at the reader
    // below.
    if (std::filesystem::is_directory(path, error)) {
        throw IconError("\"" + path_to_utf8(path) + "\" is a folder, not an icon file");
    }
    QImageReader reader(path_to_qstring(path), "ico");
    QIcon icon;
    // An .ico holds one image per size.
    const int count = std::max(reader.imageCount(), 1);
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !reader.jumpToImage(i)) {
            break;
        }
        const QImage image = reader.read();
        if (image.isNull()) {
            // Images read before a damaged one are kept; only a file yielding none is an error.
            break;
        }
        icon.addPixmap(QPixmap::fromImage(image));
    }

    if (icon.isNull()) {
        throw IconError("cannot read \"" + path_to_utf8(path) +
                        "\" as an icon: " + reader.errorString().toStdString());
    }
    return icon;
}

}  // namespace mathpractice
