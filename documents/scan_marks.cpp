/*
 * Computes the four squares from the page size alone; each position is a square's top-left corner,
 * so the far ones subtract its size too.
 */
#include "documents/scan_marks.hpp"

namespace mathpractice::layout {

std::array<CornerMark, 4> corner_marks(const PageGeometry& geometry) {
    const double near = corner_mark_inset;
    const double far_x = geometry.width - corner_mark_inset - corner_mark_size;
    const double far_y = geometry.height - corner_mark_inset - corner_mark_size;
    // Its left edge is 20 + 3 + 5 = 28 mm from the page's right edge.
    const double beside_qr = geometry.width - qr_corner_room - qr_corner_gap - corner_mark_size;
    return {CornerMark{near, near, corner_mark_size}, CornerMark{far_x, near, corner_mark_size},
            CornerMark{near, far_y, corner_mark_size},
            CornerMark{beside_qr, far_y, corner_mark_size}};
}

}  // namespace mathpractice::layout
