#include "app/scroll/scroll_controller.hpp"

#include "tests/scroll/fake_scroll_view.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace mathpractice {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using testing::FakeScrollView;
using testing::FakeTimers;
using ::testing::IsEmpty;

class ScrollControllerTest : public ::testing::Test {
  protected:
    FakeScrollView view;
    FakeTimers timers;
    std::ostringstream console;
    ScrollController controller{view, timers, console};
};

// --- Wheel steps and end stops ---------------------------------------------------------------

enum class Handler { delta, button };

struct WheelCase {
    const char* name;
    int region_height;  // the canvas is 200 high; one unit is 20 pixels
    int view_offset;
    Handler handler;
    int value;
    std::vector<int> scrolled;
    std::string line;
};

class WheelStepTest : public ScrollControllerTest,
                      public ::testing::WithParamInterface<WheelCase> {};

TEST_P(WheelStepTest, ScrollsOrStopsAndPrints) {
    const WheelCase& c = GetParam();
    view.set_region_height(c.region_height, c.view_offset);
    if (c.handler == Handler::delta) {
        controller._on_mousewheel(c.value);
    } else {
        controller._on_mousewheel_with_delta(c.value);
    }
    EXPECT_EQ(view.scrolled, c.scrolled);
    EXPECT_EQ(console.str(), c.line);
    // Every wheel event, scrolling or not, sets the flag for 200 ms.
    EXPECT_TRUE(controller.is_scrolling());
    timers.advance(199ms);
    EXPECT_TRUE(controller.is_scrolling());
    timers.advance(1ms);
    EXPECT_FALSE(controller.is_scrolling());
}

INSTANTIATE_TEST_SUITE_P(
    Wheel, WheelStepTest,
    ::testing::Values(
        // Content that fits the canvas: the view is (0, 1) and nothing moves either way.
        WheelCase{"FitsDeltaUp", 200, 0, Handler::delta, 120, {}, ""},
        WheelCase{"FitsDeltaDown", 200, 0, Handler::delta, -120, {}, ""},
        WheelCase{"FitsButtonUp", 200, 0, Handler::button, -1, {}, ""},
        WheelCase{"FitsButtonDown", 200, 0, Handler::button, 1, {}, ""},
        // At the top: up is dropped, down scrolls; the line shows the view before scrolling.
        WheelCase{"TopDeltaUp", 400, 0, Handler::delta, 120, {}, ""},
        WheelCase{"TopDeltaDown",
                  400,
                  0,
                  Handler::delta,
                  -120,
                  {1},
                  "🔄 滚动: delta=1, position=0.000~0.500\n"},
        WheelCase{"TopButtonUp", 400, 0, Handler::button, -1, {}, ""},
        WheelCase{"TopButtonDown", 400, 0, Handler::button, 1, {1}, ""},
        // At the bottom: the reverse.
        WheelCase{"BottomDeltaDown", 400, 200, Handler::delta, -120, {}, ""},
        WheelCase{"BottomDeltaUp",
                  400,
                  200,
                  Handler::delta,
                  120,
                  {-1},
                  "🔄 滚动: delta=-1, position=0.500~1.000\n"},
        WheelCase{"BottomButtonDown", 400, 200, Handler::button, 1, {}, ""},
        WheelCase{"BottomButtonUp", 400, 200, Handler::button, -1, {-1}, ""},
        // Deltas below one notch give no step; larger ones are truncated toward zero.
        WheelCase{"LonePlus60", 400, 100, Handler::delta, 60, {}, ""},
        WheelCase{"LoneMinus90", 400, 100, Handler::delta, -90, {}, ""},
        WheelCase{"Minus360",
                  400,
                  0,
                  Handler::delta,
                  -360,
                  {3},
                  "🔄 滚动: delta=3, position=0.000~0.500\n"},
        WheelCase{"Plus300",
                  800,
                  300,
                  Handler::delta,
                  300,
                  {-2},
                  "🔄 滚动: delta=-2, position=0.375~0.625\n"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

struct PartialCase {
    const char* name;
    std::vector<int> deltas;
    std::vector<int> scrolled;
};

class PartialDeltaTest : public ScrollControllerTest,
                         public ::testing::WithParamInterface<PartialCase> {};

// Touchpads and fine wheels: partial deltas of one direction add up to whole steps.
TEST_P(PartialDeltaTest, AddsUpOneDirection) {
    view.set_region_height(2000, 900);
    for (const int delta : GetParam().deltas) {
        controller._on_mousewheel(delta);
    }
    EXPECT_EQ(view.scrolled, GetParam().scrolled);
}

INSTANTIATE_TEST_SUITE_P(
    Wheel, PartialDeltaTest,
    ::testing::Values(PartialCase{"TwoHalvesUp", {60, 60}, {-1}},
                      PartialCase{"QuartersDown", {-30, -30, -30, -30, -30, -30, -30, -30}, {1, 1}},
                      PartialCase{"RemainderCarries", {200, 40}, {-1, -1}},
                      PartialCase{"TurnDropsTheOtherWay", {60, -60, 60, -60}, {}},
                      PartialCase{"TurnKeepsItsOwnPart", {90, -90, -30}, {1}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(ScrollControllerTest, ScrollingFlagTimersAreNeverRestarted) {
    view.set_region_height(400, 100);
    controller._on_mousewheel(-120);
    timers.advance(150ms);
    controller._on_mousewheel_with_delta(1);
    // The first event's timer clears the flag 50 ms after the second event.
    timers.advance(50ms);
    EXPECT_FALSE(controller.is_scrolling());
    controller._on_mousewheel(60);
    timers.advance(150ms);  // the second event's timer fires here
    EXPECT_FALSE(controller.is_scrolling());
    EXPECT_EQ(timers.pending(), 1u);
}

// --- Scroll-region initialisation -------------------------------------------------------------

TEST_F(ScrollControllerTest, InitialisationRunsOnce200msAfterTheTimerStarts) {
    controller.start_scroll_region_timer();
    timers.advance(199ms);
    EXPECT_THAT(view.log, IsEmpty());
    timers.advance(1ms);
    // Layout first; the region comes from the box measured before the width changes.
    EXPECT_THAT(view.log, ElementsAre("layout", "item width 260", "region 250x400"));
    EXPECT_EQ(controller.last_width(), 300);
    EXPECT_EQ(console.str(),
              "✅ 滚动区域初始化完成:\n"
              "   - 内容尺寸: 250.0 x 400.0\n"
              "   - 可视高度: 200.0\n"
              "   - 可滚动: 是\n"
              "   - 当前滚动位置: 0.000 ~ 0.500\n");
    timers.advance(1s);
    EXPECT_EQ(view.log.size(), 3u);
}

TEST_F(ScrollControllerTest, ShortContentGetsARegionAsHighAsTheCanvas) {
    view.item_height = 150;
    controller._init_scroll_region();
    EXPECT_EQ(view.region, (std::pair{250, 200}));
    EXPECT_THAT(console.str(), ::testing::HasSubstr("   - 内容尺寸: 250.0 x 200.0\n"
                                                    "   - 可视高度: 200.0\n"
                                                    "   - 可滚动: 否\n"
                                                    "   - 当前滚动位置: 0.000 ~ 1.000\n"));
    // Content shorter than the canvas cannot be scrolled and stays at the top.
    controller._on_mousewheel(-120);
    EXPECT_THAT(view.scrolled, IsEmpty());
    EXPECT_EQ(view.offset, 0);
}

TEST_F(ScrollControllerTest, InitialisationWithoutItemsOnlyWarns) {
    view.has_items = false;
    controller._init_scroll_region();
    EXPECT_EQ(console.str(), "⚠️ 无法获取内容边界，滚动区域未设置\n");
    EXPECT_THAT(view.log, ElementsAre("layout"));
    EXPECT_EQ(controller.last_width(), 0);
    EXPECT_FALSE(view.region.has_value());
}

// --- Width update -----------------------------------------------------------------------------

class WidthUpdateTest : public ScrollControllerTest {
  protected:
    void SetUp() override {
        controller._init_scroll_region();  // last width 300, the canvas's
        view.log.clear();
        view.item_widths.clear();
    }
};

TEST_F(WidthUpdateTest, BurstGivesOneUpdate100msAfterItsLastChange) {
    for (const int width : {340, 350, 360}) {
        view.panel_w = width;
        view.canvas_w = width - 30;
        controller._update_canvas_width();
        EXPECT_TRUE(controller.update_after_id().has_value());
        timers.advance(30ms);
    }
    timers.advance(69ms);  // 99 ms after the third change
    EXPECT_THAT(view.item_widths, IsEmpty());
    timers.advance(1ms);
    EXPECT_THAT(view.log, ElementsAre("item width 320", "layout", "region 320x400"));
    EXPECT_EQ(controller.last_width(), 360);
    EXPECT_FALSE(controller.update_after_id().has_value());
    EXPECT_EQ(timers.pending(), 0u);
}

TEST_F(WidthUpdateTest, InnerFrameNeverGetsWiderThanTheCanvas) {
    view.panel_w = 360;
    view.canvas_w = 308;  // the scroll bar takes more than the inset leaves
    controller._update_canvas_width();
    timers.advance(100ms);
    EXPECT_THAT(view.item_widths, ElementsAre(308));
    EXPECT_EQ(controller.last_width(), 360);
}

TEST(WidthThreshold, ChangesOfLessThanTwoPixelsAreIgnored) {
    struct Case {
        int panel_width;
        bool starts_update;
    };
    for (const Case c :
         {Case{299, false}, Case{300, false}, Case{301, false}, Case{298, true}, Case{302, true}}) {
        FakeScrollView view;
        FakeTimers timers;
        std::ostringstream console;
        ScrollController controller(view, timers, console);
        controller._init_scroll_region();  // last width 300
        view.panel_w = c.panel_width;
        controller._update_canvas_width();
        EXPECT_EQ(controller.update_after_id().has_value(), c.starts_update) << c.panel_width;
    }
}

TEST_F(WidthUpdateTest, ChangesWhileScrollingAreDroppedAndCaughtUpLater) {
    view.set_region_height(400, 100);
    controller._on_mousewheel(-120);
    timers.advance(50ms);
    view.panel_w = 360;
    view.canvas_w = 330;
    controller._update_canvas_width();
    EXPECT_FALSE(controller.update_after_id().has_value());
    timers.advance(300ms);  // the flag has cleared, and the dropped change stays dropped
    EXPECT_THAT(view.item_widths, IsEmpty());
    EXPECT_EQ(controller.last_width(), 300);

    controller._update_canvas_width();
    timers.advance(100ms);
    EXPECT_THAT(view.item_widths, ElementsAre(320));
    EXPECT_EQ(controller.last_width(), 360);
}

TEST_F(WidthUpdateTest, UpdateWithoutItemsKeepsTheRegionButRecordsTheWidth) {
    view.has_items = false;
    controller._update_canvas_width();
    timers.advance(100ms);
    EXPECT_EQ(view.region, (std::pair{250, 400}));
    EXPECT_EQ(controller.last_width(), 340);
    EXPECT_FALSE(controller.update_after_id().has_value());
}

TEST_F(WidthUpdateTest, RegionIsNeverLowerThanTheCanvas) {
    view.item_height = 120;
    controller._update_canvas_width();
    timers.advance(100ms);
    EXPECT_EQ(view.region, (std::pair{300, 200}));
    EXPECT_EQ(view.vertical_view().top, 0.0);
    EXPECT_EQ(view.vertical_view().bottom, 1.0);
}

// A size change reported during the update's own layout pass starts a timer that outlives the
// reset of the handle; the update then runs once more and settles.
TEST_F(WidthUpdateTest, NotificationDuringTheLayoutPassRunsTheUpdateOnceMore) {
    view.on_layout = [this] { controller._update_canvas_width(); };
    controller._update_canvas_width();
    timers.advance(100ms);
    EXPECT_FALSE(controller.update_after_id().has_value());
    EXPECT_EQ(timers.pending(), 1u);
    timers.advance(100ms);
    EXPECT_THAT(view.item_widths, ElementsAre(300, 300));
    EXPECT_EQ(timers.pending(), 0u);  // the width matches now, so no further update
}

}  // namespace
}  // namespace mathpractice
