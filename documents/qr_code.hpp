#pragma once
// A QR code as part of the page model: the dark modules of the code of a text, encoded by
// libqrencode in the smallest version that holds the text, laid out as filled rectangles (one
// per run of dark modules in a row) so that every painter draws it. The error correction is
// level M, or level L when only that keeps the code within qr_readable_version: a small code's
// larger modules are read from a coarser scan.

#include "documents/page_model.hpp"

#include <string_view>
#include <vector>

namespace mathpractice::layout {

// The modules of one code, row by row from the top, true for dark.
struct QrModules {
    int version = 0;  // 1 to 40
    int width = 0;    // modules per side, without the quiet zone
    std::vector<bool> dark;
};

// The quiet zone around the code, in modules.
inline constexpr int qr_quiet_modules = 4;
// The largest version (41 modules a side) whose modules, 16 mm across, a 200 dpi scan shows
// 3 pixels wide.
inline constexpr int qr_readable_version = 6;

// The code of `text` as bytes. Throws DocumentError when no version holds it.
QrModules qr_modules(std::string_view text);

// The version of the code of `text`; 0 when none holds it.
int qr_version(std::string_view text);

// The code of `text` in a square of side `side` (quiet zone included) whose top-left corner is
// `x`, `y`, added to `page.fills`. Throws DocumentError as qr_modules does.
void draw_qr_code(std::string_view text, double x, double y, double side, Page& page);

// The code of `text` with its modules filling the square of side `side` whose top-left corner
// is `x`, `y`; the quiet zone lies outside that square, for the caller to keep clear.
void draw_qr_modules(std::string_view text, double x, double y, double side, Page& page);

}  // namespace mathpractice::layout
