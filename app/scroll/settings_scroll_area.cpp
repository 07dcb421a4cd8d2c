#include "app/scroll/settings_scroll_area.hpp"

#include "app/scroll/canvas_view.hpp"
#include "app/scroll/qt_timers.hpp"
#include "app/scroll/scroll_canvas.hpp"
#include "app/scroll/scroll_controller.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QLayout>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <memory>

namespace mathpractice {

namespace {

// The canvas keeps 15 pixels on every side; the scroll bar sits 15 pixels from the top and the
// bottom and 5 from the right edge.
constexpr int canvas_margin = 15;
constexpr int scrollbar_right_margin = 5;

}  // namespace

SettingsScrollArea::SettingsScrollArea(QWidget* parent, std::ostream& console)
    : QWidget(parent),
      canvas_(new ScrollCanvas(this)),
      scrollbar_(new QScrollBar(Qt::Vertical, this)),
      view_(std::make_unique<CanvasView>(*canvas_)),
      timers_(std::make_unique<QtTimers>(this)),
      controller_(std::make_unique<ScrollController>(*view_, *timers_, console)) {
    scrollbar_->setObjectName(QStringLiteral("left_scrollbar"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(canvas_margin, canvas_margin, scrollbar_right_margin, canvas_margin);
    layout->setSpacing(canvas_margin);
    layout->addWidget(canvas_, 1);
    layout->addWidget(scrollbar_);

    // The scroll bar and the canvas's view follow each other.
    const auto follow_view = [this] {
        const QSignalBlocker blocker(scrollbar_);
        scrollbar_->setRange(0, canvas_->max_view_offset());
        scrollbar_->setPageStep(std::max(1, canvas_->height()));
        scrollbar_->setSingleStep(std::max(1, canvas_->height() / 10));
        scrollbar_->setValue(canvas_->view_offset());
    };
    connect(canvas_, &ScrollCanvas::view_changed, this, follow_view);
    connect(scrollbar_, &QScrollBar::valueChanged, canvas_, &ScrollCanvas::set_view_offset);
    follow_view();

    // Size changes of the inner frame drive the width update.
    canvas_->item()->installEventFilter(this);
}

SettingsScrollArea::~SettingsScrollArea() = default;

void SettingsScrollArea::set_content(QWidget* left_content) {
    QLayout* layout = canvas_->item()->layout();
    // Only the layout items go; the widgets they held stay with their parent.
    while (std::unique_ptr<QLayoutItem> old{layout->takeAt(0)}) {
    }
    if (left_content != nullptr) {
        layout->addWidget(left_content);
    }
    canvas_->process_pending_layout();
}

void SettingsScrollArea::set_measured_panel(QWidget* left_panel) {
    if (QWidget* old = view_->panel()) {
        old->removeEventFilter(this);
    }
    view_->set_panel(left_panel);
    if (left_panel != nullptr) {
        left_panel->installEventFilter(this);
    }
}

void SettingsScrollArea::_bind_scroll_events(QWidget* widget) {
    if (!_scroll_events_bound) {
        bind_one(canvas_);
        _scroll_events_bound = true;
    }
    if (widget != nullptr) {
        bind_one(widget);
    }
}

void SettingsScrollArea::bind_one(QWidget* widget) {
    // Installing the same filter again replaces the earlier one, so a widget is bound once.
    widget->installEventFilter(this);
    for (QObject* child : widget->children()) {
        auto* child_widget = qobject_cast<QWidget*>(child);
        // Windows of their own (a drop-down list's popup) keep their own wheel handling.
        if (child_widget != nullptr && !child_widget->isWindow()) {
            bind_one(child_widget);
        }
    }
}

void SettingsScrollArea::start_scroll_region_timer() { controller_->start_scroll_region_timer(); }

void SettingsScrollArea::_on_mousewheel(int delta) { controller_->_on_mousewheel(delta); }

void SettingsScrollArea::_on_mousewheel_with_delta(int delta) {
    controller_->_on_mousewheel_with_delta(delta);
}

void SettingsScrollArea::_init_scroll_region() { controller_->_init_scroll_region(); }

void SettingsScrollArea::_update_canvas_width() { controller_->_update_canvas_width(); }

void SettingsScrollArea::_do_update() { controller_->_do_update(); }

QWidget* SettingsScrollArea::left_canvas() const { return canvas_; }

QWidget* SettingsScrollArea::left_scrollable_frame() const { return canvas_->item(); }

QScrollBar* SettingsScrollArea::left_scrollbar() const { return scrollbar_; }

const ScrollController& SettingsScrollArea::controller() const { return *controller_; }

bool SettingsScrollArea::eventFilter(QObject* watched, QEvent* event) {
    // Size changes of the inner frame run the width update. So do those of the measured panel,
    // since the program fixes the inner frame's width and a wider or narrower window would
    // otherwise not reach it until the content itself changed size. Qt reports a resize while the
    // new size is being set, in the middle of the operation that set it; the notification is
    // queued so that it runs after that operation, with its fields brought up to date.
    if (watched == canvas_->item() || watched == view_->panel()) {
        if (event->type() == QEvent::Resize && view_->panel() != nullptr) {
            QMetaObject::invokeMethod(
                this, [this] { _update_canvas_width(); }, Qt::QueuedConnection);
        }
        // Neither has a wheel binding of its own.
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::Wheel) {
        // Qt turns X11's wheel buttons 4 and 5 into wheel events of ±120, so every wheel arrives
        // here; a purely horizontal one scrolls nothing. The event is consumed either way, so
        // that spin boxes and drop-down lists under the pointer do not change their values.
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (const int delta = wheel->angleDelta().y(); delta != 0) {
            _on_mousewheel(delta);
        }
        wheel->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace mathpractice
