/*
 * Ties each control to a settings row by a pair of closures, one giving the control's state as
 * text and one showing a text in the control. The bind functions differ only in these closures and
 * hand them to add, which looks up the row. read then passes the texts to the rows, and show takes
 * the rows' texts back to the controls, both in the order of binding. The closures hold references
 * or pointers to the controls, so these must outlive any call of read or show.
 */
#include "app/setting_bindings.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QString>
#include <QVariant>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace mathpractice {
namespace {

QString qt_text(const std::string& utf8) { return QString::fromStdString(utf8); }

// "A-B" as two numbers; the boxes keep their values for any other text.
void show_range(const std::string& text, QSpinBox& low, QSpinBox& high) {
    // Splits at the first dash, and each half is set on its own: "5-20" sets both boxes, "5-x"
    // only the low one. setValue clamps to the box's range.
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos) return;
    bool low_ok = false, high_ok = false;
    const int lo = qt_text(text.substr(0, dash)).toInt(&low_ok);
    const int hi = qt_text(text.substr(dash + 1)).toInt(&high_ok);
    if (low_ok) low.setValue(lo);
    if (high_ok) high.setValue(hi);
}

}  // namespace

void SettingBindings::add(std::string_view key, std::function<std::string()> value,
                          std::function<void(const std::string&)> show) {
    const SectionSetting* row = find_section_setting(key);
    // An unknown key fails at the time of binding, not later in read or show. The row is kept as a
    // pointer, so it must live as long as the bindings.
    if (row == nullptr) throw std::logic_error("no setting named " + std::string(key));
    bindings_.push_back({row, std::move(value), std::move(show)});
}

void SettingBindings::bind(std::string_view key, QCheckBox& box, std::string on, std::string off) {
    add(
        key, [&box, on, off] { return box.isChecked() ? on : off; },
        [&box, on](const std::string& text) { box.setChecked(text == on); });
}

void SettingBindings::bind(std::string_view key,
                           const std::vector<std::pair<QCheckBox*, std::string>>& boxes,
                           std::string off) {
    for (const auto& [box, text] : boxes) {
        // The copy `box = box` is there because lambdas cannot portably capture a structured
        // binding before C++20.
        QObject::connect(box, &QCheckBox::toggled, box, [boxes, box = box](bool ticked) {
            // Unticking the others emits toggled again for each that was ticked; this return ends
            // that round, so the box just ticked stays ticked.
            if (!ticked) return;
            for (const auto& other : boxes) {
                if (other.first != box) other.first->setChecked(false);
            }
        });
    }
    add(
        key,
        [boxes, off] {
            for (const auto& [box, text] : boxes) {
                if (box->isChecked()) return text;
            }
            return off;
        },
        [boxes](const std::string& value) {
            // A value that matches no box, such as `off`, unticks them all, and the reader then
            // gives `off`.
            for (const auto& [box, text] : boxes) box->setChecked(value == text);
        });
}

void SettingBindings::bind_set(std::string_view key,
                               const std::vector<std::pair<QCheckBox*, std::string>>& boxes) {
    add(
        key,
        [boxes] {
            std::string list;
            for (const auto& [box, text] : boxes) {
                if (!box->isChecked()) continue;
                if (!list.empty()) list += ",";
                list += text;
            }
            return list;
        },
        [boxes](const std::string& value) {
            // Starts with one empty entry, so "length,time" gives two entries and "" gives a
            // single empty one. Whole entries are compared, so "time" does not tick a box standing
            // for "times". Entries without a box are not kept and are gone at the next read.
            std::vector<std::string> entries(1);
            for (const char c : value) {
                if (c == ',') {
                    entries.emplace_back();
                } else {
                    entries.back() += c;
                }
            }
            for (const auto& [box, text] : boxes) {
                box->setChecked(std::find(entries.begin(), entries.end(), text) != entries.end());
            }
        });
}

void SettingBindings::bind(std::string_view key, QComboBox& list) {
    add(
        key, [&list] { return list.currentData().toString().toStdString(); },
        [&list](const std::string& text) {
            const int index = list.findData(qt_text(text));
            // findData gives -1 for an unknown text; the first entry is then chosen.
            list.setCurrentIndex(index < 0 ? 0 : index);
        });
}

void SettingBindings::bind(std::string_view key, QSpinBox& box) {
    add(
        key, [&box] { return std::to_string(box.value()); },
        [&box](const std::string& text) {
            bool ok = false;
            const int value = qt_text(text).toInt(&ok);
            // Text that is no whole number leaves the box as it was, whereas bind_optional falls
            // back to the minimum.
            if (ok) box.setValue(value);
        });
}

void SettingBindings::bind_optional(std::string_view key, QSpinBox& box) {
    add(
        key,
        [&box] {
            // With a minimum of 0, a box at 0 reads as "" and one at 5 as "5"; showing "" puts it
            // back to 0. The minimum itself can therefore not be given as a value.
            return box.value() == box.minimum() ? std::string() : std::to_string(box.value());
        },
        [&box](const std::string& text) {
            bool ok = false;
            const int value = qt_text(text).toInt(&ok);
            box.setValue(ok ? value : box.minimum());
        });
}

void SettingBindings::bind_range(std::string_view key, QSpinBox& low, QSpinBox& high,
                                 QCheckBox* on) {
    add(
        key,
        [&low, &high, on] {
            if (on != nullptr && !on->isChecked()) return std::string();
            return std::to_string(low.value()) + "-" + std::to_string(high.value());
        },
        [&low, &high, on](const std::string& text) {
            // An empty text unticks the box but leaves both numbers, as show_range finds no dash;
            // ticking it again brings the earlier range back.
            if (on != nullptr) on->setChecked(!text.empty());
            show_range(text, low, high);
        });
}

void SettingBindings::read(SheetSectionSettings& section) const {
    // Fields without a binding keep their values. If a row throws, the settings applied before it
    // stay changed in `section`.
    for (const Binding& binding : bindings_) binding.row->apply(section, binding.value());
}

void SettingBindings::show(const SheetSectionSettings& section) const {
    // Signals are not blocked here, so handlers connected to a control run whenever showing a
    // value changes it.
    for (const Binding& binding : bindings_) binding.show(binding.row->text(section));
}

}  // namespace mathpractice
