/*
 * Turns separated lists of unit kinds or unit names into values and back into text. Both parsers
 * split with entries_of() and throw SettingValueError for a bad entry. unit_kinds() looks entries
 * up in a fixed table and returns them in table order, while unit_names() accepts any non-empty
 * entry and keeps the written order. White space is not trimmed, so a space after a comma becomes
 * part of the next entry.
 */
#include "commands/unit_values.hpp"

#include "commands/setting_values.hpp"
#include "commands/utf8_text.hpp"

#include <algorithm>
#include <array>

namespace mathpractice {
namespace {

// Matched by index with unit_kind_names: position i must name the same kind in both, and the loops
// below run to the size of that table.
constexpr std::array<std::string_view, 6> chinese_names{"长度",   "质量", "时间",
                                                        "人民币", "面积", "体积"};

// The entries of `text` between the separators.
std::vector<std::string> entries_of(std::string_view text) {
    // Starts with one empty entry, so "米,,厘米" gives three entries with an empty middle one, and a
    // trailing comma gives an empty last one.
    std::vector<std::string> entries(1);
    for (const std::string& point : split_code_points(text)) {
        if (point == "," || point == "\uFF0C" || point == "\u3001") {
            entries.emplace_back();
        } else {
            entries.back() += point;
        }
    }
    return entries;
}

std::string accepted() {
    std::string names, chinese;
    for (std::size_t i = 0; i < unit_kind_names.size(); ++i) {
        names += (i == 0 ? "" : "、") + std::string(unit_kind_names[i].second);
        chinese += (i == 0 ? "" : "、") + std::string(chinese_names[i]);
    }
    return names + "（或 " + chinese + "），用逗号隔开";
}

}  // namespace

std::vector<UnitKind> unit_kinds(std::string_view text) {
    if (text.empty()) return {};
    // One flag per kind both catches repeats and fixes the order: "time,length" comes back as
    // length, then time.
    std::array<bool, unit_kind_names.size()> chosen{};
    for (const std::string& entry : entries_of(text)) {
        // The table's size stands for "not found", as no valid index reaches it.
        std::size_t found = unit_kind_names.size();
        for (std::size_t i = 0; i < unit_kind_names.size(); ++i) {
            if (entry == unit_kind_names[i].second || entry == chinese_names[i]) found = i;
        }
        if (found == unit_kind_names.size()) {
            throw SettingValueError("只接受 " + accepted() + "，不接受“" + shortened(entry) + "”");
        }
        // Compares kinds rather than spellings, so "length,长度" is a repeat.
        if (chosen[found]) {
            throw SettingValueError("“" + entry + "”写了两次");
        }
        chosen[found] = true;
    }
    std::vector<UnitKind> kinds;
    for (std::size_t i = 0; i < unit_kind_names.size(); ++i) {
        if (chosen[i]) kinds.push_back(unit_kind_names[i].first);
    }
    return kinds;
}

std::string unit_kinds_text(const std::vector<UnitKind>& kinds) {
    std::string text;
    for (const UnitKind kind : kinds) {
        if (!text.empty()) text += ",";
        text += std::string(unit_kind_name(kind));
    }
    return text;
}

std::vector<std::string> unit_names(std::string_view text) {
    if (text.empty()) return {};
    std::vector<std::string> names;
    for (const std::string& entry : entries_of(text)) {
        if (entry.empty()) throw SettingValueError("单位之间用逗号隔开，不能有空的单位");
        if (std::find(names.begin(), names.end(), entry) != names.end()) {
            throw SettingValueError("“" + shortened(entry) + "”写了两次");
        }
        names.push_back(entry);
    }
    return names;
}

std::string unit_names_text(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        if (!text.empty()) text += ",";
        text += name;
    }
    return text;
}

}  // namespace mathpractice
