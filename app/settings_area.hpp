#pragma once
// The scrollable area that holds the settings widgets inside the settings panel.

#include <memory>
#include <ostream>

class QWidget;

namespace mathpractice {

class SettingsArea {
  public:
    // Creates the area inside `left_panel` (whose layout it is added to by the caller) and keeps
    // its diagnostics for `console`.
    SettingsArea(QWidget& left_panel, std::ostream& console);
    ~SettingsArea();
    SettingsArea(const SettingsArea&) = delete;
    SettingsArea& operator=(const SettingsArea&) = delete;

    // The widget to place in the settings panel (the canvas with its scroll bar).
    QWidget* widget() const;
    // The content frame with every settings widget; shown at the area's top-left corner.
    void set_content(QWidget& left_content);
    // Wheel bindings on `left_content` and everything in it, then the timer that sets up the
    // scroll region once the event loop runs.
    void finish(QWidget& left_content);
    // Sets the inner frame's width and the scroll region again, after the content grew or
    // shrank (a section opened or closed).
    void refresh();

  private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace mathpractice
