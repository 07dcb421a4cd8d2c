/*
 * Scope guards over Qt's stack of override cursors: a constructor's push or pop is undone by its
 * destructor, so the cursor is restored on exceptions too.
 */
#include "app/wait_cursor.hpp"

#include <QApplication>
#include <QCursor>

namespace mathpractice {

WaitCursor::WaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }

CursorPause::CursorPause() {
    if (QApplication::overrideCursor() != nullptr) {
        QApplication::restoreOverrideCursor();
        paused_ = true;
    }
}

CursorPause::~CursorPause() {
    if (paused_) {
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
}

std::string PausingSaveDialog::ask_save_path(const SaveRequest& request) {
    // Lives until the dialog has returned its answer or thrown.
    const CursorPause pause;
    return dialog_.ask_save_path(request);
}

}  // namespace mathpractice
