#pragma once
// Message boxes and the file dialogs as Qt shows them.

#include "app/dialog_folder.hpp"
#include "app/user_dialogs.hpp"

#include <QPointer>
#include <QWidget>

namespace mathpractice {

class RememberedPlaces;

class QtUserDialogs : public UserDialogs {
  public:
    // Dialogs are modal over `parent`.
    explicit QtUserDialogs(QWidget* parent);
    // The same, with the folders of earlier runs from `places` (which must outlive this).
    QtUserDialogs(QWidget* parent, RememberedPlaces& places);

    void use_folder(DialogPlace place) override { folder_.use(place); }

    void show_message(const Message& message) override;
    // QMessageBox::question with 是 and 否, 是 the default.
    bool ask_question(const std::string& title, const std::string& text) override;
    // QFileDialog in save mode: title, initial file name, default suffix and the filters in
    // order, opened in `folder()`. Returns the chosen path as UTF-8, or empty text when the user
    // cancels.
    std::string ask_save_path(const SaveRequest& request) override;
    std::string ask_open_path(const std::string& title,
                              const std::vector<FileFilter>& filters) override;
    std::vector<std::string> ask_open_paths(const std::string& title,
                                            const std::vector<FileFilter>& filters) override;
    std::string ask_folder(const std::string& title) override;
    std::string ask_text(const std::string& title, const std::string& label) override;
    // QProgressDialog, modal over the window, shown once the work lasts half a second.
    std::unique_ptr<Progress> show_progress(const std::string& text, std::size_t total) override;
    // QPrintPreviewDialog on an A4 printer of high resolution; its print button opens Qt's
    // print dialog.
    std::string print_with_preview(const PrintJob& job, const PDFGenerator& generator) override;
    // The guide in a QTextBrowser dialog (app/help_dialog.hpp).
    void show_user_guide() override;

    // Where the next file dialog opens; every dialog the user accepts moves it.
    const DialogFolder& folder() const { return folder_; }

  private:
    QPointer<QWidget> parent_;
    DialogFolder folder_;
};

}  // namespace mathpractice
