#pragma once
// Where the main window goes at start: centred on the screen.

#include <string>

class QWidget;

namespace mathpractice {

struct WindowPlacement {
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;

    bool operator==(const WindowPlacement&) const = default;
};

// Each half drops its remainder before the subtraction, and a window larger than the screen
// gets a negative offset that is passed on as it is.
// Example: centred_placement(1366, 768, 1201, 701) == {1201, 701, 83, 34}.
WindowPlacement centred_placement(int screen_width, int screen_height, int window_width,
                                  int window_height);

// "{width}x{height}+{x}+{y}", e.g. "1200x700+360+190" or "1200x700+-40+190".
std::string geometry_text(const WindowPlacement& placement);

// Finishes the window's pending layout work and moves it to the centre of its screen.
// Returns the placement it applied.
WindowPlacement centre_on_screen(QWidget& window);

}  // namespace mathpractice
