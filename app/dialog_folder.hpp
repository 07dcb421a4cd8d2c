#pragma once
// The folder the file dialogs open in.

#include <QString>

namespace mathpractice {

// The user's documents folder until a file or folder has been chosen, then the folder chosen
// last during this run. Nothing is kept between runs.
class DialogFolder {
  public:
    QString current() const;
    // Remembers the folder that holds `chosen_file`.
    void remember_file(const QString& chosen_file);
    void remember_folder(const QString& chosen_folder);

  private:
    QString last_;
};

}  // namespace mathpractice
