#pragma once
// Decimal numbers held exactly: a whole number of units of 10^-places, never floating point.

#include "questions/whole_number.hpp"

#include <compare>
#include <optional>
#include <string>

namespace mathpractice {

class Decimal {
  public:
    Decimal() = default;
    // units × 10^-places; places must not be negative (std::invalid_argument).
    Decimal(Integer units, int places);

    const Integer& units() const { return units_; }
    int places() const { return places_; }
    // The same value in units of 10^-places; `places` must not be below places().
    Integer units_at(int places) const;
    // The fewest places that hold the value exactly: 1.50 has 1, 2.0 has 0.
    int significant_places() const;

    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    // The places of a product add up: 0.5 × 0.25 is 0.125.
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    friend bool operator==(const Decimal& a, const Decimal& b);
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);

  private:
    Integer units_;
    int places_ = 0;
};

// a ÷ b when the quotient is a decimal of at most `max_places` places, held at that many;
// nothing when it has more (or does not end). Throws DivisionByZeroError for b == 0.
std::optional<Decimal> divide_exactly(const Decimal& a, const Decimal& b, int max_places);

// The way Chinese schools write decimals: a zero before the point ("0.5", never ".5") and no
// trailing zeros ("1.50" is "1.5", "2.0" is "2"); a leading "-" for negatives.
std::string decimal_text(const Decimal& value);

}  // namespace mathpractice
