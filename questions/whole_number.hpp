#pragma once
// The one whole-number type of the program: arbitrary precision, so no range a user
// types and no product of two operands can overflow.

#include <boost/multiprecision/cpp_int.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace mathpractice {

using Integer = boost::multiprecision::cpp_int;

// The value when it fits 64 bits (and is not the lowest 64-bit value), read off the number's
// one word without any arithmetic: the short way of the draws and texts of small numbers.
inline std::optional<std::int64_t> small_value(const Integer& value) {
    const auto& backend = value.backend();
    if (backend.size() != 1) return std::nullopt;
    const std::uint64_t magnitude = backend.limbs()[0];
    if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return std::nullopt;
    }
    const auto small = static_cast<std::int64_t>(magnitude);
    return backend.sign() ? -small : small;
}

// Plain decimal: no leading zeros, no grouping, a leading "-" for negatives.
// Example: to_decimal(Integer(-1200)) == "-1200".
std::string to_decimal(const Integer& value);

}  // namespace mathpractice
