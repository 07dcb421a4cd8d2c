#pragma once
// Controls bound to rows of the settings table by the row's key: each binding reads its
// control into a section through the row, as a sheet file's key or a command-line option would
// set it, and shows a section's value through the row's text. A new setting of the window is
// its control and one bind line.

#include "commands/section_settings.hpp"
#include "commands/setting_table.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QSpinBox;

namespace mathpractice {

class SettingBindings {
  public:
    // A tick box: "true" or "false", or the two given texts ("2" and "1" for 两步计算).
    void bind(std::string_view key, QCheckBox& box, std::string on = "true",
              std::string off = "false");
    // Tick boxes of which at most one is ticked, each standing for its text ("2" for 两步计算,
    // "3" for 三步计算), `off` when none is; ticking one unticks the others.
    void bind(std::string_view key, const std::vector<std::pair<QCheckBox*, std::string>>& boxes,
              std::string off);
    // Tick boxes of which any may be ticked, each standing for one entry of a comma-separated
    // list ("length,time"), in the order given; "" when none is.
    void bind_set(std::string_view key,
                  const std::vector<std::pair<QCheckBox*, std::string>>& boxes);
    // A list whose every entry holds the row's text of its value as item data.
    void bind(std::string_view key, QComboBox& list);
    // A number box.
    void bind(std::string_view key, QSpinBox& box);
    // A number box whose least value (its special value, such as 不限) stands for off: "".
    void bind_optional(std::string_view key, QSpinBox& box);
    // Two number boxes of a range "A-B"; with a tick box, the range is off ("") while unticked.
    void bind_range(std::string_view key, QSpinBox& low, QSpinBox& high, QCheckBox* on = nullptr);

    // Sets every bound setting of `section` from its control. Throws SettingValueError when a
    // control holds a value its row refuses (the controls' ranges keep to the rows' own).
    void read(SheetSectionSettings& section) const;
    // Shows every bound setting of `section` in its control.
    void show(const SheetSectionSettings& section) const;

  private:
    struct Binding {
        const SectionSetting* row;
        std::function<std::string()> value;
        std::function<void(const std::string&)> show;
    };
    void add(std::string_view key, std::function<std::string()> value,
             std::function<void(const std::string&)> show);

    std::vector<Binding> bindings_;
};

}  // namespace mathpractice
