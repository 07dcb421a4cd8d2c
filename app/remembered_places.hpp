#pragma once
// What the window remembers from one run to the next: the folder last chosen for each kind of
// file and the sheet files opened or saved last. Kept in the user's settings (QSettings), read
// only when a dialog or the recent-sheets menu asks, so that start-up reads nothing. The
// settings widgets' start-up values are never among them.

#include "app/dialog_place.hpp"

#include <QString>
#include <QStringList>

#include <filesystem>
#include <memory>

class QSettings;

namespace mathpractice {

class RememberedPlaces {
  public:
    // The user's own settings of the program; with `file`, an INI file there instead (tests).
    explicit RememberedPlaces(const std::filesystem::path& file = {});
    ~RememberedPlaces();
    RememberedPlaces(const RememberedPlaces&) = delete;
    RememberedPlaces& operator=(const RememberedPlaces&) = delete;

    // The folder last chosen for `place`, or empty text.
    QString folder(DialogPlace place) const;
    void set_folder(DialogPlace place, const QString& folder);

    // The sheet files, newest first, at most `most_recent`.
    QStringList recent_sheets() const;
    // Puts `path` first among the recent sheets.
    void add_recent_sheet(const QString& path);
    void remove_recent_sheet(const QString& path);
    void clear_recent_sheets();

    static constexpr int most_recent = 8;

  private:
    QSettings& settings() const;

    std::filesystem::path file_;
    mutable std::unique_ptr<QSettings> settings_;  // opened at the first use
};

}  // namespace mathpractice
