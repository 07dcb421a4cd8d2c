#include "app/dialog_folder.hpp"

#include "app/remembered_places.hpp"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace mathpractice {

DialogFolder::DialogFolder(RememberedPlaces* places) : places_(places) {}

QString DialogFolder::current() const {
    if (const auto last = last_.find(place_); last != last_.end()) return last->second;
    if (places_ != nullptr) {
        // A folder of an earlier run that has gone since leaves the documents folder.
        const QString remembered = places_->folder(place_);
        if (!remembered.isEmpty() && QFileInfo(remembered).isDir()) return remembered;
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A documents folder that was never made (a fresh Linux account) leaves the home folder.
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void DialogFolder::remember_file(const QString& chosen_file) {
    remember_folder(QFileInfo(chosen_file).absolutePath());
}

void DialogFolder::remember_folder(const QString& chosen_folder) {
    if (chosen_folder.isEmpty()) return;
    last_[place_] = QDir::cleanPath(chosen_folder);
    if (places_ != nullptr) places_->set_folder(place_, last_[place_]);
}

}  // namespace mathpractice
