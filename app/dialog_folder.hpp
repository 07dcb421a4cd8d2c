#pragma once
// The folder the file dialogs open in.

#include "app/dialog_place.hpp"

#include <QString>

#include <map>

namespace mathpractice {

class RememberedPlaces;

// For each kind of file, the folder chosen last for it: during this run, else (with `places`)
// in an earlier run, else the user's documents folder. Without `places` nothing is kept
// between runs.
class DialogFolder {
  public:
    explicit DialogFolder(RememberedPlaces* places = nullptr);

    // The kind of file the next dialogs are for, until another is named; at first the output.
    void use(DialogPlace place) { place_ = place; }

    QString current() const;
    // Remembers the folder that holds `chosen_file`.
    void remember_file(const QString& chosen_file);
    void remember_folder(const QString& chosen_folder);

  private:
    RememberedPlaces* places_;
    DialogPlace place_ = DialogPlace::output;
    std::map<DialogPlace, QString> last_;
};

}  // namespace mathpractice
