/*
 * Scales Qt's device-independent rectangles by the screen's pixel ratio and writes them on one
 * flushed line. With no screen the ratio is 1 and the free area prints as 0,0 0×0.
 */
#include "app/frame_report.hpp"

#include <QRect>
#include <QScreen>
#include <QWidget>

#include <cmath>
#include <ostream>

namespace mathpractice {
namespace {

void write_rect(std::ostream& out, const QRect& rect, double scale) {
    // Rounds to whole device pixels: at a ratio of 1.25 a width of 800 prints as 1000.
    const auto pixels = [scale](int value) { return std::lround(value * scale); };
    out << pixels(rect.x()) << ',' << pixels(rect.y()) << ' ' << pixels(rect.width()) << "×"
        << pixels(rect.height());
}

}  // namespace

void report_frame(const QWidget& window, std::ostream& out) {
    const QScreen* screen = window.screen();
    const double scale = screen != nullptr ? screen->devicePixelRatio() : 1.0;
    out << "窗口框架: ";
    write_rect(out, window.frameGeometry(), scale);
    out << " 屏幕可用区域: ";
    write_rect(out, screen != nullptr ? screen->availableGeometry() : QRect(), scale);
    out << " 缩放: " << scale << '\n';
    out.flush();
}

}  // namespace mathpractice
