#pragma once

#include "app/scroll/scroll_view.hpp"

#include <QRect>
#include <QSize>
#include <QWidget>

#include <optional>

namespace mathpractice {

// A canvas with one window item: the inner frame, placed at (0, 0) and anchored at its top-left
// corner, under a vertical view that moves over a scroll region set by the program. The item's
// width is whatever the program last set (its own requested width until then, or when set to
// zero or less); its height is always what its contents ask for. Nothing here scrolls by itself.
class ScrollCanvas : public QWidget {
    Q_OBJECT

  public:
    explicit ScrollCanvas(QWidget* parent = nullptr);

    // The inner frame (`left_scrollable_frame`); it has a vertical box layout with no margin.
    [[nodiscard]] QWidget* item() const { return item_; }

    [[nodiscard]] ViewFractions vertical_view() const;
    // Moves the view by whole units (a tenth of the canvas's height each), positive downwards,
    // kept inside the scroll region.
    void scroll_units(int units);
    // The item's rectangle in canvas coordinates, or nothing when it has no area.
    [[nodiscard]] std::optional<QRect> items_bounding_box() const;
    void set_item_width(int width);
    void set_scroll_region(int right, int bottom);
    // Lets posted layout requests run and places the item by its new size hint.
    void process_pending_layout();

    // The view's top edge in pixels below the top of the scroll region, and its greatest value.
    [[nodiscard]] int view_offset() const { return offset_; }
    [[nodiscard]] int max_view_offset() const;
    void set_view_offset(int offset);

    [[nodiscard]] QSize sizeHint() const override;

  signals:
    // The view, the region or the canvas size changed; a linked scroll bar follows it.
    void view_changed();

  protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void place_item();

    QWidget* item_;  // Qt-owned child
    std::optional<int> item_width_;
    std::optional<QSize> region_;
    int offset_ = 0;
};

}  // namespace mathpractice
