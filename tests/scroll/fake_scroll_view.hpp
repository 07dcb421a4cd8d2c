#pragma once

#include "app/scroll/scroll_view.hpp"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace mathpractice::testing {

// A canvas whose one item is `item_height` pixels high, with a view that moves in units of a
// tenth of the canvas's height and is kept inside the scroll region, as the real canvas does.
// Every call that changes something is written to `log`.
class FakeScrollView : public ScrollView {
  public:
    int canvas_w = 300;
    int canvas_h = 200;
    int panel_w = 340;
    int item_natural_width = 250;
    int item_height = 400;
    bool has_items = true;
    std::optional<int> item_width;
    std::optional<std::pair<int, int>> region;
    int offset = 0;
    std::vector<std::string> log;
    std::vector<int> scrolled;
    std::vector<int> item_widths;
    std::function<void()> on_layout;  // runs inside process_pending_layout

    // A region `height` high, as set by an earlier initialisation, with the view at `offset`.
    void set_region_height(int height, int view_offset) {
        region = std::pair{item_natural_width, height};
        offset = view_offset;
    }

    ViewFractions vertical_view() const override {
        if (!region || region->second <= 0) {
            return {};
        }
        const double total = region->second;
        return {std::clamp(offset / total, 0.0, 1.0),
                std::clamp((offset + canvas_h) / total, 0.0, 1.0)};
    }
    void scroll_units(int units) override {
        scrolled.push_back(units);
        log.push_back("scroll " + std::to_string(units));
        const int max_offset = region ? std::max(0, region->second - canvas_h) : 0;
        offset = std::clamp(offset + units * (canvas_h / 10), 0, max_offset);
    }
    std::optional<BoundingBox> bounding_box() const override {
        if (!has_items) {
            return std::nullopt;
        }
        const int width = item_width && *item_width > 0 ? *item_width : item_natural_width;
        return BoundingBox{0, 0, width, item_height};
    }
    void set_item_width(int width) override {
        item_width = width;
        item_widths.push_back(width);
        log.push_back("item width " + std::to_string(width));
    }
    void set_scroll_region(int right, int bottom) override {
        region = std::pair{right, bottom};
        log.push_back("region " + std::to_string(right) + "x" + std::to_string(bottom));
    }
    int canvas_width() const override { return canvas_w; }
    int canvas_height() const override { return canvas_h; }
    int panel_width() const override { return panel_w; }
    void process_pending_layout() override {
        log.push_back("layout");
        if (on_layout) {
            on_layout();
        }
    }
};

// A clock that moves only when told to, firing due timers in order of due time and start.
class FakeTimers : public Timers {
  public:
    Handle start_single_shot(std::chrono::milliseconds delay,
                             std::function<void()> callback) override {
        const Handle handle = next_handle_++;
        pending_.emplace(std::tuple{now_ + delay, handle}, std::move(callback));
        return handle;
    }
    void cancel(Handle handle) override {
        std::erase_if(pending_,
                      [handle](const auto& entry) { return std::get<1>(entry.first) == handle; });
    }

    // Moves the clock on by `step`, running every timer that falls due on the way.
    void advance(std::chrono::milliseconds step) {
        const auto until = now_ + step;
        while (!pending_.empty() && std::get<0>(pending_.begin()->first) <= until) {
            auto node = pending_.extract(pending_.begin());
            now_ = std::get<0>(node.key());
            node.mapped()();
        }
        now_ = until;
    }
    [[nodiscard]] std::size_t pending() const { return pending_.size(); }
    [[nodiscard]] std::chrono::milliseconds now() const { return now_; }

  private:
    std::chrono::milliseconds now_{0};
    Handle next_handle_ = 1;
    std::map<std::tuple<std::chrono::milliseconds, Handle>, std::function<void()>> pending_;
};

}  // namespace mathpractice::testing
