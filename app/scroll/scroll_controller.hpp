#pragma once

#include "app/scroll/scroll_view.hpp"

#include <chrono>
#include <optional>
#include <ostream>

namespace mathpractice {

// Decisions of the scrollable settings area: wheel steps with end stops, the scrolling flag, the
// one-time scroll-region set-up and the deferred width update. It knows the canvas and the clock
// only through ScrollView and Timers and prints its diagnostics to `console`.
class ScrollController {
  public:
    static constexpr int wheel_delta_per_step = 120;
    static constexpr std::chrono::milliseconds scrolling_hold{200};
    static constexpr std::chrono::milliseconds init_delay{200};
    static constexpr std::chrono::milliseconds update_delay{100};
    static constexpr int width_threshold = 2;
    static constexpr int width_inset = 40;

    // The view and timers must outlive the controller; its destruction does not cancel timers,
    // so the owner of the timers cancels them first (QtTimers does so when it is destroyed).
    ScrollController(ScrollView& view, Timers& timers, std::ostream& console);

    // Wheel event with a signed delta (120 per notch, positive away from the user: up).
    void _on_mousewheel(int delta);
    // Wheel button press: `delta` is the step itself, -1 up or +1 down.
    void _on_mousewheel_with_delta(int delta);
    // Starts the timer that runs _init_scroll_region once after init_delay.
    void start_scroll_region_timer();
    void _init_scroll_region();
    // Size-change notification of the inner frame; the parent is the view's measured panel.
    void _update_canvas_width();
    void _do_update();

    [[nodiscard]] bool is_scrolling() const { return _is_scrolling; }
    [[nodiscard]] int last_width() const { return _last_width; }
    [[nodiscard]] std::optional<Timers::Handle> update_after_id() const { return _update_after_id; }

  private:
    // Steps 1, 2, 4, 5 and 6 shared by both wheel handlers; prints when `print_line` is set.
    void scroll_by(int step, bool print_line);
    // Adds `delta` to the partial deltas of the current direction and takes whole steps out.
    int take_wheel_steps(int delta);

    ScrollView& view_;
    Timers& timers_;
    std::ostream& console_;

    bool _is_scrolling = false;
    int _last_width = 0;
    std::optional<Timers::Handle> _update_after_id;
    // Wheel delta of one direction not yet turned into a step (below 120 in size).
    int pending_delta_ = 0;
};

}  // namespace mathpractice
