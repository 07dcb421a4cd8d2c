#pragma once
// One line on where the window stands: its frame (title bar and borders included) and the free
// area of its screen, in the screen's device pixels, for the tests of scaled screens.

#include <iosfwd>

class QWidget;

namespace mathpractice {

// Prints "窗口框架: X,Y W×H 屏幕可用区域: X,Y W×H 缩放: F".
void report_frame(const QWidget& window, std::ostream& out);

}  // namespace mathpractice
