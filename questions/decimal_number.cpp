#include "questions/decimal_number.hpp"

#include "questions/integer_math.hpp"
#include "questions/math_question.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace mathpractice {
Decimal::Decimal(Integer units, int places) : units_(std::move(units)), places_(places) {
    if (places < 0) throw std::invalid_argument("小数位数不能为负数");
}

Integer Decimal::units_at(int places) const {
    if (places < places_) throw std::invalid_argument("小数位数不能减少");
    return units_ * power_of_ten(places - places_);
}

int Decimal::significant_places() const {
    if (units_ == 0) return 0;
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

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    const int places = std::max(a.places_, b.places_);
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
    const Integer dividend = a.units() * power_of_ten(places + b.places());
    const Integer divisor = b.units() * power_of_ten(a.places());
    if (dividend % divisor != 0) return std::nullopt;
    return Decimal(dividend / divisor, places);
}

std::string decimal_text(const Decimal& value) {
    const int places = value.significant_places();
    Integer units = value.units() / power_of_ten(value.places() - places);
    const bool negative = units < 0;
    if (negative) units = -units;
    std::string digits = to_decimal(units);
    if (places > 0) {
        const auto needed = static_cast<std::size_t>(places) + 1;
        if (digits.size() < needed) digits.insert(0, needed - digits.size(), '0');
        digits.insert(digits.size() - static_cast<std::size_t>(places), 1, '.');
    }
    return negative ? "-" + digits : digits;
}

}  // namespace mathpractice
