/*
 * Stores the last folder for each DialogPlace and a list of recent sheet files in a QSettings
 * object. All reads and writes go through settings(), which opens the store at the first call, so
 * constructing the class touches no settings. Each change is followed by sync(), which writes it
 * out at once and takes in changes made by other processes. Recent paths are brought to one form
 * before they are compared or stored.
 */
#include "app/remembered_places.hpp"

#include "app/resource_directory.hpp"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace mathpractice {

namespace {

QString folder_key(DialogPlace place) {
    switch (place) {
        case DialogPlace::output:
            return QStringLiteral("folders/output");
        case DialogPlace::names:
            return QStringLiteral("folders/names");
        case DialogPlace::sheets:
            return QStringLiteral("folders/sheets");
        case DialogPlace::scans:
            return QStringLiteral("folders/scans");
    }
    return QStringLiteral("folders/output");
}

const QString recent_key = QStringLiteral("recent/sheets");

// The same file however it was named.
QString same_form(const QString& path) {
    // Makes the path absolute, then removes "." and ".." parts: in /home/a, "x/../s.json" becomes
    // "/home/a/s.json". Symbolic links are not resolved, so two links to one file count as two.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

}  // namespace

RememberedPlaces::RememberedPlaces(const std::filesystem::path& file) : file_(file) {}

// Defined here because the header merely declares QSettings, and unique_ptr needs the complete
// type to delete it.
RememberedPlaces::~RememberedPlaces() = default;

QSettings& RememberedPlaces::settings() const {
    if (!settings_) {
        settings_ = file_.empty()
                        ? std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                      QStringLiteral("math-practice"),
                                                      QStringLiteral("math-practice"))
                        : std::make_unique<QSettings>(path_to_qstring(file_), QSettings::IniFormat);
    }
    return *settings_;
}

QString RememberedPlaces::folder(DialogPlace place) const {
    return settings().value(folder_key(place)).toString();
}

void RememberedPlaces::set_folder(DialogPlace place, const QString& folder) {
    // Empty text leaves the stored folder alone instead of erasing it.
    if (folder.isEmpty()) return;
    settings().setValue(folder_key(place), QDir::cleanPath(folder));
    settings().sync();
}

QStringList RememberedPlaces::recent_sheets() const {
    // The stored list can be longer than the limit, for instance after an edit by hand, so it is
    // cut on reading too.
    QStringList paths = settings().value(recent_key).toStringList();
    while (paths.size() > most_recent) paths.removeLast();
    return paths;
}

void RememberedPlaces::add_recent_sheet(const QString& path) {
    const QString added = same_form(path);
    QStringList paths = recent_sheets();
    // Removing before prepending moves a known file to the front: A, B, C with B added becomes B,
    // A, C. With eight entries, a new one pushes out the oldest.
    paths.removeAll(added);
    paths.prepend(added);
    while (paths.size() > most_recent) paths.removeLast();
    settings().setValue(recent_key, paths);
    settings().sync();
}

void RememberedPlaces::remove_recent_sheet(const QString& path) {
    QStringList paths = recent_sheets();
    paths.removeAll(same_form(path));
    settings().setValue(recent_key, paths);
    settings().sync();
}

void RememberedPlaces::clear_recent_sheets() {
    settings().remove(recent_key);
    settings().sync();
}

}  // namespace mathpractice
