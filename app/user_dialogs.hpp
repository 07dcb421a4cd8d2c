#pragma once
// The modal dialogs the window's commands open: message boxes, the save dialog and the choosers
// of the class-set command. Behind an interface so that tests answer them.

#include "app/print/print_sheet.hpp"
#include "commands/message.hpp"
#include "commands/save_dialog.hpp"

#include <string>
#include <vector>

namespace mathpractice {

class UserDialogs : public SaveDialog {
  public:
    // Shows the message modally and returns when the user has closed it.
    virtual void show_message(const Message& message) = 0;
    // An existing file to read, as UTF-8, or an empty text when the user cancels.
    virtual std::string ask_open_path(const std::string& title,
                                      const std::vector<FileFilter>& filters) = 0;
    // An existing folder, as UTF-8, or an empty text when the user cancels.
    virtual std::string ask_folder(const std::string& title) = 0;
    // The print preview of the job, from which the user prints through the print dialog.
    // Returns the description of a failure to lay out or paint the pages, or empty text.
    virtual std::string print_with_preview(const PrintJob& job, const PDFGenerator& generator) = 0;
};

}  // namespace mathpractice
