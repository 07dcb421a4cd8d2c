#include "commands/sheet_file_writer.hpp"

#include "commands/atomic_file.hpp"
#include "commands/setting_table.hpp"

#include <algorithm>
#include <cstdio>

namespace mathpractice {
namespace {

// A TOML basic string: quotes, backslashes and control characters escaped, the rest as it is
// (UTF-8 passes through).
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7f) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// A whole number that TOML's 64-bit integers hold, written plainly; any other text (full-width
// digits, more digits) as a string, which the reader takes in the entries' number syntax.
bool plain_integer(const std::string& text) {
    const std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    const std::size_t digits = text.size() - start;
    if (digits == 0 || digits > 18) return false;
    if (digits > 1 && text[start] == '0') return false;
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

std::string value_text(const SectionSetting& row, const std::string& text) {
    switch (row.form) {
        case SettingForm::flag:
            return text;
        case SettingForm::number:
            return plain_integer(text) ? text : quoted(text);
        case SettingForm::text:
            break;
    }
    return quoted(text);
}

// The rows of `scope` whose text for `section` differs from a default section's.
std::string settings_text(const SheetSectionSettings& section, SettingScope scope) {
    static const SheetSectionSettings defaults;
    std::string out;
    for (const SectionSetting& row : section_setting_table()) {
        if (row.scope != scope) continue;
        const std::string text = row.text(section);
        if (text == row.text(defaults)) continue;
        out += std::string(row.key) + " = " + value_text(row, text) + "\n";
    }
    return out;
}

}  // namespace

std::string sheet_file_text(const SheetDescription& sheet) {
    std::string out;
    if (!sheet.title.empty()) out += "title = " + quoted(sheet.title) + "\n";
    if (!sheet.student_name.empty()) out += "name = " + quoted(sheet.student_name) + "\n";
    if (!sheet.student_class.empty()) out += "class = " + quoted(sheet.student_class) + "\n";
    SheetSectionSettings page_holder;
    page_holder.page = sheet.page;
    out += settings_text(page_holder, SettingScope::sheet);
    for (const SheetSectionSettings& section : sheet.sections) {
        out += "\n[[section]]\n" + settings_text(section, SettingScope::section);
    }
    return out;
}

void write_sheet_file(const std::filesystem::path& path, const SheetDescription& sheet) {
    write_file_atomically(path, sheet_file_text(sheet));
}

}  // namespace mathpractice
