#include "app/settings_area.hpp"

// The one place that chooses the settings area's scrolling: the full scrollable settings area
// (mp_scroll) when it is built, else a plain QScrollArea that scrolls by Qt's own means.
#ifdef MP_HAVE_SETTINGS_SCROLL
#include "app/scroll/settings_scroll_area.hpp"
#else
#include <QFrame>
#include <QScrollArea>
#endif

#include <QWidget>

namespace mathpractice {

#ifdef MP_HAVE_SETTINGS_SCROLL

struct SettingsArea::Parts {
    SettingsScrollArea* area;  // Qt-owned by the settings panel
};

SettingsArea::SettingsArea(QWidget& left_panel, std::ostream& console)
    : parts_(std::make_unique<Parts>(Parts{new SettingsScrollArea(&left_panel, console)})) {
    parts_->area->set_measured_panel(&left_panel);
}

void SettingsArea::set_content(QWidget& left_content) { parts_->area->set_content(&left_content); }

void SettingsArea::finish(QWidget& left_content) {
    parts_->area->_bind_scroll_events(&left_content);
    parts_->area->start_scroll_region_timer();
}

#else

struct SettingsArea::Parts {
    QScrollArea* area;  // Qt-owned by the settings panel
};

SettingsArea::SettingsArea(QWidget& left_panel, std::ostream& /*console*/)
    : parts_(std::make_unique<Parts>(Parts{new QScrollArea(&left_panel)})) {
    parts_->area->setFrameShape(QFrame::NoFrame);
    parts_->area->setWidgetResizable(true);
    parts_->area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    parts_->area->setContentsMargins(15, 15, 5, 15);
}

void SettingsArea::set_content(QWidget& left_content) { parts_->area->setWidget(&left_content); }

void SettingsArea::finish(QWidget& /*left_content*/) {}

#endif

SettingsArea::~SettingsArea() = default;

QWidget* SettingsArea::widget() const { return parts_->area; }

}  // namespace mathpractice
