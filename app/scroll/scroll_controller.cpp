#include "app/scroll/scroll_controller.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace mathpractice {

namespace {

// Fixed-point text with `decimals` digits after the point, independent of the C locale (which Qt
// sets from the environment).
std::string fixed(double value, int decimals) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, decimals);
    return {buffer.data(), result.ptr};
}

}  // namespace

ScrollController::ScrollController(ScrollView& view, Timers& timers, std::ostream& console)
    : view_(view), timers_(timers), console_(console) {}

void ScrollController::_on_mousewheel(int delta) { scroll_by(take_wheel_steps(delta), true); }

void ScrollController::_on_mousewheel_with_delta(int delta) { scroll_by(delta, false); }

int ScrollController::take_wheel_steps(int delta) {
    // Touchpads and fine-grained wheels send fractions of a notch: gather those of one direction
    // and turn every full 120 into a step, so that they scroll as a notched wheel does. A change
    // of direction drops what was gathered the other way.
    if ((delta > 0 && pending_delta_ < 0) || (delta < 0 && pending_delta_ > 0)) {
        pending_delta_ = 0;
    }
    const std::int64_t total = std::int64_t{pending_delta_} + delta;
    const std::int64_t notches = total / wheel_delta_per_step;  // truncates toward zero
    pending_delta_ = static_cast<int>(total - notches * wheel_delta_per_step);
    // Turning the wheel away from the user (positive delta) scrolls up, which is a negative step.
    return static_cast<int>(-notches);
}

void ScrollController::scroll_by(int step, bool print_line) {
    _is_scrolling = true;
    const ViewFractions before = view_.vertical_view();
    if (step < 0 && before.top <= 0.0) {
        step = 0;
    } else if (step > 0 && before.bottom >= 1.0) {
        step = 0;
    }
    if (step != 0) {
        view_.scroll_units(step);
        if (print_line) {
            console_ << "🔄 滚动: delta=" << step << ", position=" << fixed(before.top, 3) << "~"
                     << fixed(before.bottom, 3) << '\n'
                     << std::flush;
        }
    }
    // One timer per wheel event, never restarted: during a burst the flag clears 200 ms after
    // the earliest event whose timer is still outstanding.
    timers_.start_single_shot(scrolling_hold, [this] { _is_scrolling = false; });
}

void ScrollController::start_scroll_region_timer() {
    timers_.start_single_shot(init_delay, [this] { _init_scroll_region(); });
}

void ScrollController::_init_scroll_region() {
    view_.process_pending_layout();
    const std::optional<BoundingBox> box = view_.bounding_box();
    if (!box) {
        console_ << "⚠️ 无法获取内容边界，滚动区域未设置\n" << std::flush;
        return;
    }
    const int visible_height = view_.canvas_height();
    const int scroll_width = box->x2;
    const int scroll_height = std::max(box->y2, visible_height);
    view_.set_item_width(view_.canvas_width() - width_inset);
    // The region comes from the box measured before the width change above.
    view_.set_scroll_region(scroll_width, scroll_height);
    _last_width = view_.canvas_width();

    const ViewFractions now = view_.vertical_view();
    console_ << "✅ 滚动区域初始化完成:\n"
             << "   - 内容尺寸: " << fixed(scroll_width, 1) << " x " << fixed(scroll_height, 1)
             << '\n'
             << "   - 可视高度: " << fixed(visible_height, 1) << '\n'
             << "   - 可滚动: " << (scroll_height > visible_height ? "是" : "否") << '\n'
             << "   - 当前滚动位置: " << fixed(now.top, 3) << " ~ " << fixed(now.bottom, 3) << '\n'
             << std::flush;
}

void ScrollController::_update_canvas_width() {
    // Size changes while the wheel is in use are dropped, not put off: scrolling must not be
    // slowed by layout passes.
    if (_is_scrolling) {
        return;
    }
    if (std::abs(view_.panel_width() - _last_width) < width_threshold) {
        return;
    }
    if (_update_after_id) {
        timers_.cancel(*_update_after_id);
    }
    _update_after_id = timers_.start_single_shot(update_delay, [this] { _do_update(); });
}

void ScrollController::_do_update() {
    // The panel is wider than the canvas by the canvas's margins and the scroll bar, so the
    // panel's width less the inset can exceed what the canvas shows; the content would then run
    // under the scroll bar and its right edge be cut off. It never gets wider than the canvas.
    view_.set_item_width(std::min(view_.panel_width() - width_inset, view_.canvas_width()));
    view_.process_pending_layout();
    if (const std::optional<BoundingBox> box = view_.bounding_box()) {
        view_.set_scroll_region(box->x2, std::max(box->y2, view_.canvas_height()));
    }
    _last_width = view_.panel_width();
    _update_after_id.reset();
}

}  // namespace mathpractice
