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

// A placement that keeps the whole window frame inside the screen's work area (`area_*`: the
// screen less task bars, in the same coordinates as the placement). A window whose frame fits
// stays where `centred` put it; one that does not is made smaller, to at most 90 % of the area
// but never below its minimum size, and centred in the area, its top-left corner never above
// or left of the area so that the title bar stays in reach. `frame_*` are the frame's extra
// width and height beyond the window's own size (title bar, borders).
// Example: a 1200 × 700 window on a 1280 × 680 work area at (0, 0) with a 30-point title bar:
// fitted_placement({1200, 700, 40, 10}, 0, 0, 1280, 680, 0, 30, 800, 500) == {1200, 582, 40, 34}.
WindowPlacement fitted_placement(const WindowPlacement& centred, int area_x, int area_y,
                                 int area_width, int area_height, int frame_width, int frame_height,
                                 int minimum_width, int minimum_height);

// The window's minimum size on a screen whose work area (`area_*`, frame as for
// fitted_placement) is smaller than the window's own minimum (a laptop at 150 % or 200 %
// scaling): a side whose minimum and frame do not fit the area becomes 90 % of the area less
// the frame, as fitted_placement makes such a window, so that the whole frame fits with room
// to spare for borders not yet known. A side that fits keeps its minimum.
// Example: fitted_minimum({946, 520}, 853, 493, 8, 31) == {759, 412}.
struct WindowSize {
    int width = 0;
    int height = 0;

    bool operator==(const WindowSize&) const = default;
};
WindowSize fitted_minimum(const WindowSize& minimum, int area_width, int area_height,
                          int frame_width, int frame_height);

// "{width}x{height}+{x}+{y}", e.g. "1200x700+360+190" or "1200x700+-40+190".
std::string geometry_text(const WindowPlacement& placement);

// Finishes the window's pending layout work and moves it to the centre of its screen; a window
// too big for the screen's work area (a laptop at 150 % scaling, say) is made to fit it first
// (fitted_placement), its minimum size lowered to the area's where that is smaller
// (fitted_minimum). Returns the placement it applied.
WindowPlacement centre_on_screen(QWidget& window);

}  // namespace mathpractice
