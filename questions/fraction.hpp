#pragma once
// Fractions held exactly, always in lowest terms with a positive denominator.

#include "questions/whole_number.hpp"

#include <compare>
#include <string>

namespace mathpractice {

class Fraction {
  public:
    Fraction() = default;
    // numerator / denominator, reduced; throws DivisionByZeroError for a denominator of 0.
    Fraction(Integer numerator, Integer denominator = 1);  // NOLINT: a whole number is a fraction

    const Integer& numerator() const { return numerator_; }
    const Integer& denominator() const { return denominator_; }
    bool is_whole() const { return denominator_ == 1; }

    friend Fraction operator+(const Fraction& a, const Fraction& b);
    friend Fraction operator-(const Fraction& a, const Fraction& b);
    friend Fraction operator*(const Fraction& a, const Fraction& b);
    // Throws DivisionByZeroError when b is 0.
    friend Fraction operator/(const Fraction& a, const Fraction& b);
    friend bool operator==(const Fraction& a, const Fraction& b) = default;
    friend std::strong_ordering operator<=>(const Fraction& a, const Fraction& b);

  private:
    Integer numerator_ = 0;
    Integer denominator_ = 1;
};

enum class FractionStyle {
    mixed,     // "1 1/2": the whole part, a space and the proper fraction
    improper,  // "3/2"
};

// "3/4", "1 1/2" (or "3/2" improper), "2" for a whole number, "-1 1/2" below zero.
std::string fraction_text(const Fraction& value, FractionStyle style = FractionStyle::mixed);

}  // namespace mathpractice
