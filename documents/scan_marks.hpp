#pragma once
// The corner marks of a page meant to be scanned: four filled squares in the page's margin, by
// which a scan of the page is found again however it was turned, shifted or scaled. Three
// stand near the page's corners; the fourth stands at the foot left of the bottom-right
// corner, which the page's code for the scanner (a QR code) keeps for itself.

#include "documents/page_model.hpp"

#include <array>

namespace mathpractice::layout {

// Printers leave a few millimetres at each edge unprinted; the marks stand well inside.
inline constexpr double corner_mark_inset = 5.0 * 72.0 / 25.4;
inline constexpr double corner_mark_size = 5.0 * 72.0 / 25.4;
// The corner kept free for the QR code, from the page's right and bottom edges.
inline constexpr double qr_corner_room = 20.0 * 72.0 / 25.4;
// Between the fourth mark and that corner.
inline constexpr double qr_corner_gap = 3.0 * 72.0 / 25.4;

// The marks of a page of `geometry`: top-left, top-right, bottom-left, bottom-right (the one
// beside the QR corner), in that order.
std::array<CornerMark, 4> corner_marks(const PageGeometry& geometry);

}  // namespace mathpractice::layout
