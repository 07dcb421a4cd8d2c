/*
 * Adapts a ScrollCanvas to the interface the scroll controller works with, forwarding most calls
 * unchanged. Only the bounding box is converted, and only the panel's width comes from elsewhere.
 */
#include "app/scroll/canvas_view.hpp"

#include "app/scroll/scroll_canvas.hpp"

namespace mathpractice {

ViewFractions CanvasView::vertical_view() const { return canvas_.vertical_view(); }

void CanvasView::scroll_units(int units) { canvas_.scroll_units(units); }

std::optional<BoundingBox> CanvasView::bounding_box() const {
    const std::optional<QRect> box = canvas_.items_bounding_box();
    if (!box) {
        return std::nullopt;
    }
    // Adds the width to the left edge because QRect::right() is one less: a box at 0 that is 300
    // wide ends at 300, not 299.
    return BoundingBox{box->left(), box->top(), box->left() + box->width(),
                       box->top() + box->height()};
}

void CanvasView::set_item_width(int width) { canvas_.set_item_width(width); }

void CanvasView::set_scroll_region(int right, int bottom) {
    canvas_.set_scroll_region(right, bottom);
}

int CanvasView::canvas_width() const { return canvas_.width(); }

int CanvasView::canvas_height() const { return canvas_.height(); }

int CanvasView::panel_width() const { return panel_ ? panel_->width() : 0; }

void CanvasView::process_pending_layout() { canvas_.process_pending_layout(); }

}  // namespace mathpractice
