#pragma once

#include <QWidget>

#include <iostream>
#include <memory>
#include <ostream>

class QEvent;
class QScrollBar;

namespace mathpractice {

class ScrollCanvas;
class ScrollController;
class CanvasView;
class QtTimers;

// The scrollable settings area: a canvas (`left_canvas`) that shows one inner frame
// (`left_scrollable_frame`) at its top-left corner, plus the vertical scroll bar
// (`left_scrollbar`) beside it. The mouse wheel scrolls it from every bound widget, it stops at
// both ends, and the inner frame's width and the scroll region follow the measured panel.
//
// Wiring, inside the window's create_widgets:
//   auto* area = new SettingsScrollArea(left_panel);     // Qt-parented
//   left_panel_layout->addWidget(area);                  // the layout of left_panel, margins 0:
//                                                        // the area keeps the canvas's 15-pixel
//                                                        // margin and the scroll bar's margins
//   ... fill left_content (a plain QWidget with its own layout) ...
//   area->set_content(left_content);
//   area->set_measured_panel(left_panel);
//   ... at the end of create_widgets:
//   area->_bind_scroll_events(left_content);
//   area->start_scroll_region_timer();
class SettingsScrollArea : public QWidget {
    Q_OBJECT

  public:
    explicit SettingsScrollArea(QWidget* parent = nullptr, std::ostream& console = std::cout);
    ~SettingsScrollArea() override;

    SettingsScrollArea(const SettingsScrollArea&) = delete;
    SettingsScrollArea& operator=(const SettingsScrollArea&) = delete;

    // Shows `left_content` inside the inner frame, stretched to it with no margin. The inner
    // frame's width is set by this class (never by Qt's layouts); its height is what the content
    // asks for.
    void set_content(QWidget* left_content);
    // The panel whose width the deferred width update measures (`left_panel`).
    void set_measured_panel(QWidget* left_panel);

    // Gives `widget` and every widget below it that exists now the wheel binding; the first call
    // also binds the canvas. A bound widget's wheel events scroll the area and go no further.
    void _bind_scroll_events(QWidget* widget);
    // Starts the 200 ms single-shot timer that runs _init_scroll_region.
    void start_scroll_region_timer();

    // Handlers, callable directly: a wheel delta in eighths of a degree (120 per notch, positive
    // away from the user), and a one-unit step (-1 up, +1 down) as legacy wheel buttons give.
    void _on_mousewheel(int delta);
    void _on_mousewheel_with_delta(int delta);
    void _init_scroll_region();
    // Size-change notification of the inner frame; measures the panel set by set_measured_panel.
    void _update_canvas_width();
    void _do_update();

    [[nodiscard]] QWidget* left_canvas() const;
    [[nodiscard]] QWidget* left_scrollable_frame() const;
    [[nodiscard]] QScrollBar* left_scrollbar() const;
    [[nodiscard]] const ScrollController& controller() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void bind_one(QWidget* widget);

    ScrollCanvas* canvas_ = nullptr;   // Qt-owned child
    QScrollBar* scrollbar_ = nullptr;  // Qt-owned child
    bool _scroll_events_bound = false;
    std::unique_ptr<CanvasView> view_;
    std::unique_ptr<QtTimers> timers_;
    std::unique_ptr<ScrollController> controller_;  // last: destroyed before its view and timers
};

}  // namespace mathpractice
