#pragma once
// The kinds of unit that 单位换算 converts between.

#include <array>
#include <string_view>
#include <utility>

namespace mathpractice {

// 长度, 质量, 时间, 人民币, 面积, 体积（容积）.
enum class UnitKind { length, mass, time, money, area, volume };

// Every kind in its fixed order with its ASCII name, which the JSON field "unit_kind" holds.
inline constexpr std::array<std::pair<UnitKind, std::string_view>, 6> unit_kind_names{{
    {UnitKind::length, "length"},
    {UnitKind::mass, "mass"},
    {UnitKind::time, "time"},
    {UnitKind::money, "money"},
    {UnitKind::area, "area"},
    {UnitKind::volume, "volume"},
}};

constexpr std::string_view unit_kind_name(UnitKind kind) {
    for (const auto& [entry, name] : unit_kind_names) {
        if (entry == kind) return name;
    }
    return {};
}

}  // namespace mathpractice
