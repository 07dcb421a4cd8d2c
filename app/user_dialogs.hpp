#pragma once
// The modal dialogs the window's commands open: message boxes, the save dialog and the choosers
// of the class-set command. Behind an interface so that tests answer them.

#include "app/dialog_place.hpp"
#include "app/print/print_sheet.hpp"
#include "commands/message.hpp"
#include "commands/save_dialog.hpp"

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace mathpractice {

// The progress of a long command, shown while it lasts.
class Progress {
  public:
    virtual ~Progress() = default;
    // Reports that `done` of the steps are done; false once the user has cancelled. May be
    // reported again with the same value while a step lasts, to keep the display answering.
    virtual bool step(std::size_t done) = 0;
};

class UserDialogs : public SaveDialog {
  public:
    // The kind of file the next file dialogs are for, until another is named: each kind opens
    // in the folder chosen last for it.
    virtual void use_folder(DialogPlace place) { (void)place; }
    // Shows the message modally and returns when the user has closed it.
    virtual void show_message(const Message& message) = 0;
    // A question with the answers 是 and 否, modal; true for 是.
    virtual bool ask_question(const std::string& title, const std::string& text) = 0;
    // An existing file to read, as UTF-8, or an empty text when the user cancels.
    virtual std::string ask_open_path(const std::string& title,
                                      const std::vector<FileFilter>& filters) = 0;
    // One or more existing files to read, as UTF-8, or none when the user cancels. Dialogs that
    // ask for one file at a time answer with that one.
    virtual std::vector<std::string> ask_open_paths(const std::string& title,
                                                    const std::vector<FileFilter>& filters) {
        std::string path = ask_open_path(title, filters);
        if (path.empty()) return {};
        return {std::move(path)};
    }
    // An existing folder, as UTF-8, or an empty text when the user cancels.
    virtual std::string ask_folder(const std::string& title) = 0;
    // A text of one or more lines typed or pasted by the user, or an empty text when the user
    // cancels.
    virtual std::string ask_text(const std::string& title, const std::string& label) = 0;
    // A progress display of `total` steps titled `text`, with a cancel button; it closes when
    // the returned object goes.
    virtual std::unique_ptr<Progress> show_progress(const std::string& text, std::size_t total) = 0;
    // The print preview of the job, from which the user prints through the print dialog.
    // Returns the description of a failure to lay out or paint the pages, or empty text.
    virtual std::string print_with_preview(const PrintJob& job, const PDFGenerator& generator) = 0;
    // The user guide, modal; returns when the user has closed it. Dialogs that answer by
    // themselves (tests, benchmarks) show nothing.
    virtual void show_user_guide() {}
};

}  // namespace mathpractice
