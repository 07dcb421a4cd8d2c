#pragma once
// The text of 单位换算's kinds of unit, as the command line, sheet files and the window write it:
// a comma-separated list of names, each ASCII or Chinese.

#include "questions/unit_options.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace mathpractice {

// length 长度, mass 质量, time 时间, money 人民币, area 面积, volume 体积, separated by "," (also
// "，" or "、"), each at most once, in their fixed order; "" is none. Throws SettingValueError for
// any other name, an empty entry or a repeat.
std::vector<UnitKind> unit_kinds(std::string_view text);

// The ASCII names of `kinds` joined by ",": "length,time"; "" for none.
std::string unit_kinds_text(const std::vector<UnitKind>& kinds);

// The units of 单位换算 a sheet may name, separated as the kinds are: "米,厘米" (or "米、厘米"),
// each at most once, in the order written; "" is every unit. Throws SettingValueError for an
// empty entry or a repeat; whether a chosen kind has the unit is the questions' check.
std::vector<std::string> unit_names(std::string_view text);

// The names joined by ",": "米,厘米"; "" for none.
std::string unit_names_text(const std::vector<std::string>& names);

}  // namespace mathpractice
