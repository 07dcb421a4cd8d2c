#pragma once
// A QR code as part of the page model: the dark modules of the code of a text, encoded by
// libqrencode at error correction level M in the smallest version that holds the text, laid out
// as filled rectangles (one per run of dark modules in a row) so that every painter draws it.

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

// The code of `text` as bytes. Throws DocumentError when no version holds it.
QrModules qr_modules(std::string_view text);

// The smallest version that holds `text` at level M; 0 when none does.
int qr_version(std::string_view text);

// The code of `text` in a square of side `side` (quiet zone included) whose top-left corner is
// `x`, `y`, added to `page.fills`. Throws DocumentError as qr_modules does.
void draw_qr_code(std::string_view text, double x, double y, double side, Page& page);

}  // namespace mathpractice::layout
