#pragma once
// Message boxes and the save dialog as Qt shows them.

#include "app/user_dialogs.hpp"

#include <QPointer>
#include <QWidget>

namespace mathpractice {

class QtUserDialogs : public UserDialogs {
  public:
    // Dialogs are modal over `parent`.
    explicit QtUserDialogs(QWidget* parent);

    void show_message(const Message& message) override;
    // QFileDialog in save mode: title, initial file name, default suffix and the filters in
    // order. Returns the chosen path as UTF-8, or empty text when the user cancels.
    std::string ask_save_path(const SaveRequest& request) override;

  private:
    QPointer<QWidget> parent_;
};

}  // namespace mathpractice
