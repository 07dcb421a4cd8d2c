#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace mathpractice {

// The vertical view of the canvas as fractions of the scroll region's height: top 0 is the top of
// the content, bottom 1 its end.
struct ViewFractions {
    double top = 0.0;
    double bottom = 1.0;
};

// Bounding box of all canvas items, in canvas pixels.
struct BoundingBox {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
};

// What the scroll controller needs of the canvas, its one item and the measured panel.
class ScrollView {
  public:
    virtual ~ScrollView() = default;

    [[nodiscard]] virtual ViewFractions vertical_view() const = 0;
    // Scrolls the view by whole units, positive downwards.
    virtual void scroll_units(int units) = 0;
    [[nodiscard]] virtual std::optional<BoundingBox> bounding_box() const = 0;
    // Width of the canvas's one window item (the inner frame); zero or less means its own width.
    virtual void set_item_width(int width) = 0;
    // Sets the scroll region to (0, 0, right, bottom).
    virtual void set_scroll_region(int right, int bottom) = 0;
    [[nodiscard]] virtual int canvas_width() const = 0;
    [[nodiscard]] virtual int canvas_height() const = 0;
    // Width of the settings panel, the parent that the width update measures.
    [[nodiscard]] virtual int panel_width() const = 0;
    virtual void process_pending_layout() = 0;
};

// One-shot timers that run on the GUI thread.
class Timers {
  public:
    using Handle = std::uint64_t;

    virtual ~Timers() = default;

    // Runs `callback` once after `delay`; the handle cancels it until then.
    virtual Handle start_single_shot(std::chrono::milliseconds delay,
                                     std::function<void()> callback) = 0;
    // Cancels a pending timer; a handle that already fired or was cancelled is ignored.
    virtual void cancel(Handle handle) = 0;
};

}  // namespace mathpractice
