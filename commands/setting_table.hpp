#pragma once
// The one table of section settings. Each row is one setting as every front end knows it: its
// sheet-file key (also the name the window binds a control to), its command-line spellings, its
// help line, how its value is written and how it sets and reads back a section's settings. The
// command line's option rows, the sheet-file keys, the options that a sheet file replaces and
// the window's controls are all read from it; the rule a setting stands for lives in
// questions/.

#include "commands/section_settings.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace mathpractice {

// How a value is written: a flag (a bare option, a TOML boolean, a tick box), a text, or a
// whole number (a TOML integer or a text in the entries' number syntax).
enum class SettingForm { flag, text, number };

// Where a setting belongs: to each section, or to the whole sheet (its pages). A sheet file
// writes a sheet's settings at its top, beside the title; the command line and the window say
// both for their one sheet.
enum class SettingScope { section, sheet };

struct SectionSetting {
    std::string_view key;         // sheet-file key and window control name: "divisors"
    std::string_view option;      // command-line spelling: "--divisors"
    std::string_view alias;       // a second spelling ("--竖式"), or empty
    std::string_view value_name;  // the command line's name of the value ("A-B"); empty for flags
    std::string_view help;        // the help line, in Chinese
    SettingForm form;
    // Sets the setting from its text: "true" or "false" for a flag, digits for a number, the
    // value's text otherwise. Throws SettingValueError, whose text each front end puts after
    // its option or key: "--columns 需要 1 到 20 之间的整数，不接受“30”".
    void (*apply)(SheetSectionSettings& section, const std::string& value);
    // The text that apply() takes back to the same setting; empty where the setting is off
    // and has no text of its own (no divisor range, no blank, no grid columns).
    std::string (*text)(const SheetSectionSettings& section);
    SettingScope scope = SettingScope::section;  // a sheet's setting lands in `section.page`
};

// Every setting of a section, in the order of the help text.
const std::vector<SectionSetting>& section_setting_table();

// The row of a sheet-file key or control name; nullptr for any other name.
const SectionSetting* find_section_setting(std::string_view key);

// The keys of one scope separated by "、", for a message that lists what a section (or the top
// of a sheet file) may hold.
std::string section_setting_keys(SettingScope scope = SettingScope::section);

}  // namespace mathpractice
