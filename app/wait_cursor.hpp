#pragma once
// The busy cursor while a command works, lifted again while it waits for the user.

#include "app/user_dialogs.hpp"

namespace mathpractice {

// Shows the wait cursor over the whole application for its lifetime.
class WaitCursor {
  public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Lifts a wait cursor for its lifetime (while a modal dialog waits for the user) and puts it
// back afterwards; does nothing when no wait cursor is shown.
class CursorPause {
  public:
    CursorPause();
    ~CursorPause();
    CursorPause(const CursorPause&) = delete;
    CursorPause& operator=(const CursorPause&) = delete;

  private:
    bool paused_ = false;
};

// A save dialog that shows the normal cursor while it waits, whatever the command around it.
class PausingSaveDialog : public SaveDialog {
  public:
    explicit PausingSaveDialog(SaveDialog& dialog) : dialog_(dialog) {}
    std::string ask_save_path(const SaveRequest& request) override;

  private:
    SaveDialog& dialog_;
};

}  // namespace mathpractice
