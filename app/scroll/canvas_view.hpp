#pragma once

#include "app/scroll/scroll_view.hpp"

#include <QPointer>
#include <QWidget>

namespace mathpractice {

class ScrollCanvas;

// The scroll controller's view of a ScrollCanvas and of the panel whose width it measures.
class CanvasView final : public ScrollView {
  public:
    explicit CanvasView(ScrollCanvas& canvas) : canvas_(canvas) {}

    void set_panel(QWidget* panel) { panel_ = panel; }
    [[nodiscard]] QWidget* panel() const { return panel_; }

    [[nodiscard]] ViewFractions vertical_view() const override;
    void scroll_units(int units) override;
    [[nodiscard]] std::optional<BoundingBox> bounding_box() const override;
    void set_item_width(int width) override;
    void set_scroll_region(int right, int bottom) override;
    [[nodiscard]] int canvas_width() const override;
    [[nodiscard]] int canvas_height() const override;
    // 0 while no panel is set.
    [[nodiscard]] int panel_width() const override;
    void process_pending_layout() override;

  private:
    ScrollCanvas& canvas_;
    QPointer<QWidget> panel_;
};

}  // namespace mathpractice
