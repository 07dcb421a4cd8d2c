#include "app/window_placement.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

namespace mathpractice {

namespace {

// Halving with the remainder dropped; sizes are never negative, so this is the floor.
int half(int size) { return size / 2; }

}  // namespace

WindowPlacement centred_placement(int screen_width, int screen_height, int window_width,
                                  int window_height) {
    return {window_width, window_height, half(screen_width) - half(window_width),
            half(screen_height) - half(window_height)};
}

std::string geometry_text(const WindowPlacement& placement) {
    return std::to_string(placement.width) + "x" + std::to_string(placement.height) + "+" +
           std::to_string(placement.x) + "+" + std::to_string(placement.y);
}

WindowPlacement centre_on_screen(QWidget& window) {
    // Pending layout only: posted layout requests are handled, timers and input wait for the
    // event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (QLayout* layout = window.layout()) {
        layout->activate();
    }

    const QScreen* screen =
        window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
    const QSize screen_size = screen != nullptr ? screen->geometry().size() : QSize();
    const WindowPlacement placement = centred_placement(screen_size.width(), screen_size.height(),
                                                        window.width(), window.height());
    // move() places the outer frame, as a geometry text's offsets do.
    window.resize(placement.width, placement.height);
    window.move(placement.x, placement.y);
    return placement;
}

}  // namespace mathpractice
