/*
 * Does exact fraction arithmetic, comparison and printing on top of one normalising constructor.
 * The arithmetic operators pass it plain cross products and leave reducing and sign handling to
 * it. Memberwise equality, the ordering and the printed text all rely on that single normal form.
 */
#include "questions/fraction.hpp"

#include "questions/math_question.hpp"

#include <utility>

namespace mathpractice {

Fraction::Fraction(Integer numerator, Integer denominator)
    : numerator_(std::move(numerator)), denominator_(std::move(denominator)) {
    if (denominator_ == 0) throw DivisionByZeroError("分母不能为 0");
    // The sign lives in the numerator, so 3/-4 is held as -3/4; a negative denominator would turn
    // the cross-multiplied ordering round.
    if (denominator_ < 0) {
        numerator_ = -numerator_;
        denominator_ = -denominator_;
    }
    // For a numerator of 0 the gcd is the denominator itself, so 0/5 becomes 0/1 and equals a
    // default Fraction.
    const Integer common = gcd(numerator_, denominator_);
    if (common > 1) {
        numerator_ /= common;
        denominator_ /= common;
    }
}

Fraction operator+(const Fraction& a, const Fraction& b) {
    return Fraction(a.numerator_ * b.denominator_ + b.numerator_ * a.denominator_,
                    a.denominator_ * b.denominator_);
}

Fraction operator-(const Fraction& a, const Fraction& b) {
    return Fraction(a.numerator_ * b.denominator_ - b.numerator_ * a.denominator_,
                    a.denominator_ * b.denominator_);
}

Fraction operator*(const Fraction& a, const Fraction& b) {
    return Fraction(a.numerator_ * b.numerator_, a.denominator_ * b.denominator_);
}

Fraction operator/(const Fraction& a, const Fraction& b) {
    // Tested here so that the message speaks of the divisor; the constructor would otherwise
    // report a zero denominator.
    if (b.numerator_ == 0) throw DivisionByZeroError("除数不能为 0");
    return Fraction(a.numerator_ * b.denominator_, a.denominator_ * b.numerator_);
}

// Cross-multiplying keeps the order because denominators are positive: 2/3 against 3/4 compares 8
// with 9.
std::strong_ordering operator<=>(const Fraction& a, const Fraction& b) {
    const Integer left = a.numerator_ * b.denominator_;
    const Integer right = b.numerator_ * a.denominator_;
    if (left < right) return std::strong_ordering::less;
    if (left > right) return std::strong_ordering::greater;
    return std::strong_ordering::equal;
}

std::string fraction_text(const Fraction& value, FractionStyle style) {
    if (value.is_whole()) return to_decimal(value.numerator());
    const bool negative = value.numerator() < 0;
    // Splitting the magnitude prints the sign once: -3/2 gives size 3, whole 1 and rest 1, hence
    // "-1 1/2".
    const Integer size = negative ? Integer(-value.numerator()) : value.numerator();
    std::string text = negative ? "-" : "";
    const Integer whole = size / value.denominator();
    if (style == FractionStyle::mixed && whole > 0) text += to_decimal(whole) + " ";
    const Integer rest = style == FractionStyle::mixed ? size % value.denominator() : size;
    return text + to_decimal(rest) + "/" + to_decimal(value.denominator());
}

}  // namespace mathpractice
