/*
 * Hooks a window's events on construction and turns its close events into callback calls.
 */
#include "app/close_handler.hpp"

#include <QCloseEvent>
#include <QEvent>
#include <QWidget>

#include <utility>

namespace mathpractice {

CloseRequestFilter::CloseRequestFilter(QWidget& window, std::function<void()> handler)
    : QObject(&window), window_(&window), handler_(std::move(handler)) {
    window.installEventFilter(this);
}

bool CloseRequestFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Close) {
        event->accept();
        handler_();
        // True ends delivery here, so the window's own closeEvent does not see the event.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace mathpractice
