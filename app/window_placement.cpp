/*
 * Works out where a window goes on its screen and applies the result. The placement functions are
 * plain integer arithmetic without Qt, so they can be checked with numbers alone. centre_on_screen
 * gathers the figures from the widget: it settles the layout, centres on the full screen, lowers
 * the minimum size, and then lets fitted_placement correct the result against the work area. That
 * order matters, because each step reads sizes the one before may have changed.
 */
#include "app/window_placement.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace mathpractice {

namespace {

// Halving with the remainder dropped; sizes are never negative, so this is the floor.
int half(int size) { return size / 2; }

}  // namespace

WindowPlacement centred_placement(int screen_width, int screen_height, int window_width,
                                  int window_height) {
    // Halving the difference instead would shift odd sizes: for 1366 and 1201 it gives 82, not 683
    // - 600 = 83.
    return {window_width, window_height, half(screen_width) - half(window_width),
            half(screen_height) - half(window_height)};
}

WindowPlacement fitted_placement(const WindowPlacement& centred, int area_x, int area_y,
                                 int area_width, int area_height, int frame_width, int frame_height,
                                 int minimum_width, int minimum_height) {
    const bool fits_width = centred.width + frame_width <= area_width;
    const bool fits_height = centred.height + frame_height <= area_height;
    // Size alone is not enough. With a work area of height 680 at y = 0, a 640-high window with a
    // 30-high frame fits, but centred at y = 40 on a 720-high screen it ends at 710, so it is
    // centred again at y = 5. An area starting at x = 1920 also fails here, since `centred` counts
    // from 0.
    if (fits_width && fits_height && centred.x >= area_x && centred.y >= area_y &&
        centred.x + centred.width + frame_width <= area_x + area_width &&
        centred.y + centred.height + frame_height <= area_y + area_height) {
        return centred;
    }
    const auto fitted = [](int size, int frame, int area, int minimum) {
        if (size + frame <= area) return size;
        // Multiplying before dividing keeps the precision: 853 * 9 / 10 is 767, while 853 / 10 * 9
        // would be 765.
        return std::max(minimum, area * 9 / 10 - frame);
    };
    const int width = fitted(centred.width, frame_width, area_width, minimum_width);
    const int height = fitted(centred.height, frame_height, area_height, minimum_height);
    const auto offset = [](int start, int area, int outer) {
        // The difference is negative when the minimum keeps the window larger than the area; the
        // overflow then goes right or down.
        return start + std::max(0, half(area) - half(outer));
    };
    return {width, height, offset(area_x, area_width, width + frame_width),
            offset(area_y, area_height, height + frame_height)};
}

WindowSize fitted_minimum(const WindowSize& minimum, int area_width, int area_height,
                          int frame_width, int frame_height) {
    const auto fitted = [](int size, int frame, int area) {
        if (size + frame <= area) return size;
        // A frame wider than 90 % of the area would give a negative size: 27 - 40 becomes 0.
        return std::max(0, area * 9 / 10 - frame);
    };
    return {fitted(minimum.width, frame_width, area_width),
            fitted(minimum.height, frame_height, area_height)};
}

std::string geometry_text(const WindowPlacement& placement) {
    return std::to_string(placement.width) + "x" + std::to_string(placement.height) + "+" +
           std::to_string(placement.x) + "+" + std::to_string(placement.y);
}

WindowPlacement centre_on_screen(QWidget& window) {
    // Pending layout only: posted layout requests are handled, timers and input wait for the
    // event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // The sizes and hints read below depend on an up-to-date layout.
    if (QLayout* layout = window.layout()) {
        layout->activate();
    }

    const QScreen* screen =
        window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
    const QSize screen_size = screen != nullptr ? screen->geometry().size() : QSize();
    WindowPlacement placement = centred_placement(screen_size.width(), screen_size.height(),
                                                  window.width(), window.height());
    if (screen != nullptr) {
        const QRect area = screen->availableGeometry();
        // The frame is known once the window is shown; before that, a title bar's room.
        const QRect frame = window.frameGeometry();
        const int frame_width = window.isVisible() ? frame.width() - window.width() : 0;
        const int frame_height = window.isVisible() ? frame.height() - window.height() : 40;
        // Takes the larger value per side; without a layout the hint can be -1, which the explicit
        // minimum replaces.
        const QSize wanted = window.minimumSizeHint().expandedTo(window.minimumSize());
        const WindowSize lowered = fitted_minimum({wanted.width(), wanted.height()}, area.width(),
                                                  area.height(), frame_width, frame_height);
        // Must precede resize(), which Qt bounds by the minimum size.
        if (QSize(lowered.width, lowered.height) != wanted) {
            // The preview gives way, its rows wrapping; the settings keep their width.
            window.setMinimumSize(lowered.width, lowered.height);
        }
        // The layout's own minimum still holds.
        const QSize minimum = window.minimumSizeHint().expandedTo(window.minimumSize());
        placement = fitted_placement(placement, area.x(), area.y(), area.width(), area.height(),
                                     frame_width, frame_height, minimum.width(), minimum.height());
    }
    // move() places the outer frame, as a geometry text's offsets do.
    window.resize(placement.width, placement.height);
    window.move(placement.x, placement.y);
    // These are the computed values, not read back from the window.
    return placement;
}

}  // namespace mathpractice
