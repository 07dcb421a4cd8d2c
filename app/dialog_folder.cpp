#include "app/dialog_folder.hpp"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace mathpractice {

QString DialogFolder::current() const {
    if (!last_.isEmpty()) return last_;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A documents folder that was never made (a fresh Linux account) leaves the home folder.
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void DialogFolder::remember_file(const QString& chosen_file) {
    remember_folder(QFileInfo(chosen_file).absolutePath());
}

void DialogFolder::remember_folder(const QString& chosen_folder) {
    if (!chosen_folder.isEmpty()) last_ = QDir::cleanPath(chosen_folder);
}

}  // namespace mathpractice
