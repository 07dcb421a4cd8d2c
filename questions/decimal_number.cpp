/*
 * Exact decimal arithmetic on an integer and a count of places. Sums, differences and comparisons
 * first bring both operands to the larger of their two places, while products multiply the units
 * directly. Results keep their trailing zeros, and significant_places finds how many can go when
 * decimal_text writes the number. Comparison, the zero count and the text work in 64-bit integers
 * where the numbers fit and fall back to Integer otherwise, with the same result.
 */
#include "questions/decimal_number.hpp"

#include "questions/integer_math.hpp"
#include "questions/math_question.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

namespace mathpractice {
namespace {

// 10^exponent in a machine word, for exponent 0 to 18; nothing beyond.
std::optional<std::int64_t> small_power_of_ten(int exponent) {
    // 10^18 is the last power below the int64 limit of about 9.22 × 10^18; 10^19 would overflow.
    if (exponent < 0 || exponent > 18) return std::nullopt;
    std::int64_t power = 1;
    for (int i = 0; i < exponent; ++i) power *= 10;
    return power;
}

// units × 10^exponent when it fits a machine word.
std::optional<std::int64_t> small_scaled(const Integer& units, int exponent) {
    const auto small = small_value(units);
    const auto power = small_power_of_ten(exponent);
    if (!small || !power) return std::nullopt;
    // The bound is found by dividing before anything is multiplied, as signed overflow is
    // undefined: at exponent 18 most is 9, so 9 units pass and 10 are refused.
    const std::int64_t most = std::numeric_limits<std::int64_t>::max() / *power;
    if (*small > most || *small < -most) return std::nullopt;
    return *small * *power;
}

}  // namespace

Decimal::Decimal(Integer units, int places) : units_(std::move(units)), places_(places) {
    if (places < 0) throw std::invalid_argument("小数位数不能为负数");
}

Integer Decimal::units_at(int places) const {
    // Fewer places could drop digits, and the exponent below would be negative.
    if (places < places_) throw std::invalid_argument("小数位数不能减少");
    return units_ * power_of_ten(places - places_);
}

int Decimal::significant_places() const {
    if (units_ == 0) return 0;
    if (auto small = small_value(units_)) {
        int places = places_;
        while (places > 0 && *small % 10 == 0) {
            *small /= 10;
            --places;
        }
        return places;
    }
    Integer units = units_;
    int places = places_;
    while (places > 0 && units % 10 == 0) {
        units /= 10;
        --places;
    }
    return places;
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    const int places = std::max(a.places_, b.places_);
    return Decimal(a.units_at(places) + b.units_at(places), places);
}

Decimal operator-(const Decimal& a, const Decimal& b) {
    const int places = std::max(a.places_, b.places_);
    return Decimal(a.units_at(places) - b.units_at(places), places);
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    return Decimal(a.units_ * b.units_, a.places_ + b.places_);
}

bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }

// 1.5 and 1.50 compare equal: 15 becomes 150 at two places. Both sides must fit a machine word,
// otherwise both are scaled as Integer.
std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    const int places = std::max(a.places_, b.places_);
    const auto small_left = small_scaled(a.units_, places - a.places_);
    const auto small_right = small_scaled(b.units_, places - b.places_);
    if (small_left && small_right) return *small_left <=> *small_right;
    const Integer left = a.units_at(places);
    const Integer right = b.units_at(places);
    if (left < right) return std::strong_ordering::less;
    if (left > right) return std::strong_ordering::greater;
    return std::strong_ordering::equal;
}

std::optional<Decimal> divide_exactly(const Decimal& a, const Decimal& b, int max_places) {
    if (b.units() == 0) throw DivisionByZeroError("除数不能为 0");
    // a / b = (a.units × 10^(max + b.places)) / (b.units × 10^(a.places)) in units of 10^-max.
    const int places = std::max(max_places, 0);
    // 1 ÷ 8 at three places gives 1000 / 8 = 125, so 0.125; at two places 100 % 8 leaves 4 and
    // there is no result.
    const Integer dividend = a.units() * power_of_ten(places + b.places());
    const Integer divisor = b.units() * power_of_ten(a.places());
    if (dividend % divisor != 0) return std::nullopt;
    return Decimal(dividend / divisor, places);
}

std::string decimal_text(const Decimal& value) {
    const int places = value.significant_places();
    const auto small = small_value(value.units());
    // The exponent is the number of trailing zeros to drop, so the division below is exact: 1.50
    // is 150 units at 2 places, 1 of them significant, and 150 / 10 is 15.
    const auto power = small_power_of_ten(value.places() - places);
    std::string digits;
    bool negative = false;
    if (small && power) {
        const std::int64_t units = *small / *power;
        negative = units < 0;
        digits = std::to_string(negative ? -units : units);
    } else {
        Integer units = value.units() / power_of_ten(value.places() - places);
        negative = units < 0;
        if (negative) units = -units;
        digits = to_decimal(units);
    }
    if (places > 0) {
        const auto needed = static_cast<std::size_t>(places) + 1;
        // Padding leaves one digit before the point: 5 units at 2 places become "005", then
        // "0.05". The sign joins last, so no zero lands in front of it.
        if (digits.size() < needed) digits.insert(0, needed - digits.size(), '0');
        digits.insert(digits.size() - static_cast<std::size_t>(places), 1, '.');
    }
    return negative ? "-" + digits : digits;
}

}  // namespace mathpractice
