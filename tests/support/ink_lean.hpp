#pragma once
// How far the ink of one glyph in a picture leans, to tell an oblique glyph from an upright one.

#include <algorithm>

namespace mathpractice::testing {

// The shift to the right of the middle of the ink's upper half over that of its lower half, per
// pixel of height between them, within the box from left, top to right, bottom (pixels, the ends
// excluded); `dark(x, y)` tells an inked pixel. Shearing a glyph by a slant adds the slant to
// it; an upright glyph whose strokes differ in weight need not give 0. -1 without ink in both
// halves.
template <class Dark>
double ink_lean(const Dark& dark, int left, int top, int right, int bottom) {
    int ink_top = bottom;
    int ink_bottom = top;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (dark(x, y)) {
                ink_top = std::min(ink_top, y);
                ink_bottom = std::max(ink_bottom, y);
            }
        }
    }
    const int middle = (ink_top + ink_bottom) / 2;
    double sum_x[2] = {0, 0};
    double sum_y[2] = {0, 0};
    double count[2] = {0, 0};
    for (int y = ink_top; y <= ink_bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (!dark(x, y) || y == middle) continue;
            const int half = y < middle ? 0 : 1;
            sum_x[half] += x;
            sum_y[half] += y;
            ++count[half];
        }
    }
    if (count[0] == 0 || count[1] == 0) return -1;
    return (sum_x[0] / count[0] - sum_x[1] / count[1]) /
           (sum_y[1] / count[1] - sum_y[0] / count[0]);
}

}  // namespace mathpractice::testing
