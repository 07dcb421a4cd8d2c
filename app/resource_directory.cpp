/*
 * Picks the data folder from the executable's location, falling back to the working directory, and
 * converts between filesystem paths and Qt text by way of UTF-8.
 */
#include "app/resource_directory.hpp"

#include <QCoreApplication>
#include <QString>

#include <system_error>

namespace mathpractice {

namespace fs = std::filesystem;

fs::path installed_data_directory(const fs::path& executable_dir) {
#ifdef _WIN32
    // The Windows folder (portable or installed) holds the programs at its top, without bin/.
    return (executable_dir / "share" / "math-practice").lexically_normal();
#else
    // Purely textual: /opt/x/bin becomes /opt/x/share/math-practice without touching the disk or
    // resolving links.
    return (executable_dir / ".." / "share" / "math-practice").lexically_normal();
#endif
}

fs::path resource_directory() {
    // applicationDirPath() needs an application object.
    if (QCoreApplication::instance() != nullptr) {
        const fs::path installed =
            installed_data_directory(path_from_qstring(QCoreApplication::applicationDirPath()));
        std::error_code error;
        // With the error code, an unreadable folder counts as absent instead of throwing.
        if (fs::is_directory(installed, error)) {
            return installed;
        }
    }
    return fs::absolute(fs::current_path());
}

QString path_to_qstring(const fs::path& path) {
    const std::u8string text = path.u8string();
    return QString::fromUtf8(reinterpret_cast<const char*>(text.data()),
                             static_cast<qsizetype>(text.size()));
}

fs::path path_from_qstring(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // A u8string is read as UTF-8 on every platform, whereas plain char text would follow the
    // Windows code page.
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace mathpractice
