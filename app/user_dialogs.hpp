#pragma once
// The modal dialogs the window's commands open: message boxes and the save dialog. Behind an
// interface so that tests answer them.

#include "commands/export_command.hpp"
#include "commands/message.hpp"

namespace mathpractice {

class UserDialogs : public SaveDialog {
  public:
    // Shows the message modally and returns when the user has closed it.
    virtual void show_message(const Message& message) = 0;
};

}  // namespace mathpractice
