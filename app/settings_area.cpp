/*
 * Passes the settings panel's requests on to one SettingsScrollArea, which is a child of that
 * panel and also measures its width.
 */
#include "app/settings_area.hpp"

#include "app/scroll/settings_scroll_area.hpp"

#include <QWidget>

namespace mathpractice {

struct SettingsArea::Parts {
    SettingsScrollArea* area;  // Qt-owned by the settings panel
};

SettingsArea::SettingsArea(QWidget& left_panel, std::ostream& console)
    : parts_(std::make_unique<Parts>(Parts{new SettingsScrollArea(&left_panel, console)})) {
    parts_->area->set_measured_panel(&left_panel);
}

void SettingsArea::set_content(QWidget& left_content) { parts_->area->set_content(&left_content); }

void SettingsArea::finish(QWidget& left_content) {
    // Binding reaches only the widgets that exist now, so the content must be filled first.
    parts_->area->_bind_scroll_events(&left_content);
    parts_->area->start_scroll_region_timer();
}

void SettingsArea::refresh() { parts_->area->_do_update(); }

// Defined here, where Parts is complete, as unique_ptr needs.
SettingsArea::~SettingsArea() = default;

QWidget* SettingsArea::widget() const { return parts_->area; }

}  // namespace mathpractice
