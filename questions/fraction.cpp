/*
 * Exact fraction arithmetic, comparison and printing. The operators build an unreduced numerator
 * and denominator and hand them to the constructor, which brings them to lowest terms with a
 * positive denominator. Comparison and printing rely on that form. Construction, comparison and
 * printing each have a fast path in 64-bit words and a fallback in Integer, and both paths must
 * give the same result.
 */
#include "questions/fraction.hpp"

#include "questions/math_question.hpp"

#include <cstdint>
#include <numeric>
#include <optional>
#include <utility>

namespace mathpractice {

namespace {

// Of 64-bit values the arithmetic goes in machine words: the fractions of the questions are
// small, and cpp_int's general algorithms cost many times more for them.
void reduce(std::int64_t& numerator, std::int64_t& denominator) {
    if (denominator < 0) {
        numerator = -numerator;  // neither is the lowest 64-bit value (see small_value)
        denominator = -denominator;
    }
    // For a numerator of 0 the gcd is the denominator itself, so 0/5 becomes 0/1 and zero has a
    // single form.
    const std::int64_t common = std::gcd(numerator, denominator);
    if (common > 1) {
        numerator /= common;
        denominator /= common;
    }
}

// Whether both fit 31 bits and sign, so that a product of two of them fits 64 bits.
bool half_word(const std::optional<std::int64_t>& a, const std::optional<std::int64_t>& b) {
    // Both values stay strictly inside ±2^31, so a product of two is below 2^62 in size.
    constexpr std::int64_t limit = std::int64_t{1} << 31;
    return a && b && *a<limit&& * a> - limit && *b<limit&& * b> - limit;
}

}  // namespace

Fraction::Fraction(Integer numerator, Integer denominator)
    : numerator_(std::move(numerator)), denominator_(std::move(denominator)) {
    // Must come before the reduction: for 0/0 the gcd would be 0 and no lowest terms exist.
    if (denominator_ == 0) throw DivisionByZeroError("分母不能为 0");
    auto small_numerator = small_value(numerator_);
    auto small_denominator = small_value(denominator_);
    if (small_numerator && small_denominator) {
        reduce(*small_numerator, *small_denominator);
        numerator_ = *small_numerator;
        denominator_ = *small_denominator;
        return;
    }
    if (denominator_ < 0) {
        numerator_ = -numerator_;
        denominator_ = -denominator_;
    }
    const Integer common = gcd(numerator_, denominator_);
    if (common > 1) {
        numerator_ /= common;
        denominator_ /= common;
    }
}

Fraction operator+(const Fraction& a, const Fraction& b) {
    // 1/4 + 1/4 gives 8/16 here, and the constructor reduces it to 1/2.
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
    // Dividing by b puts its numerator in the denominator, so 0 is caught here with a message
    // about the divisor. A negative b gives a negative denominator, whose sign the constructor
    // moves to the numerator.
    if (b.numerator_ == 0) throw DivisionByZeroError("除数不能为 0");
    return Fraction(a.numerator_ * b.denominator_, a.denominator_ * b.numerator_);
}

std::strong_ordering operator<=>(const Fraction& a, const Fraction& b) {
    const auto an = small_value(a.numerator_);
    const auto ad = small_value(a.denominator_);
    const auto bn = small_value(b.numerator_);
    const auto bd = small_value(b.denominator_);
    // Cross-multiplying keeps the order only because both denominators are positive: 1/2 against
    // 2/3 compares 1*3 with 2*2.
    if (half_word(an, ad) && half_word(bn, bd)) return *an * *bd <=> *bn * *ad;
    const Integer left = a.numerator_ * b.denominator_;
    const Integer right = b.numerator_ * a.denominator_;
    if (left < right) return std::strong_ordering::less;
    if (left > right) return std::strong_ordering::greater;
    return std::strong_ordering::equal;
}

std::string fraction_text(const Fraction& value, FractionStyle style) {
    if (value.is_whole()) return to_decimal(value.numerator());
    const auto small_numerator = small_value(value.numerator());
    const auto small_denominator = small_value(value.denominator());
    if (small_numerator && small_denominator) {
        // The sign is split off first so that division and remainder work on the size: -3/2 gives
        // whole 1 and rest 1, printed "-1 1/2". With a whole part of 0 only the fraction is
        // written, as in "-3/4".
        const std::int64_t size = *small_numerator < 0 ? -*small_numerator : *small_numerator;
        std::string text = *small_numerator < 0 ? "-" : "";
        const std::int64_t whole = size / *small_denominator;
        const bool mixed = style == FractionStyle::mixed;
        if (mixed && whole > 0) text.append(std::to_string(whole)).push_back(' ');
        text.append(std::to_string(mixed ? size % *small_denominator : size)).push_back('/');
        return text.append(std::to_string(*small_denominator));
    }
    // The same layout for values beyond 64 bits; a change to the format has to be made in both
    // branches.
    const bool negative = value.numerator() < 0;
    const Integer size = negative ? Integer(-value.numerator()) : value.numerator();
    std::string text = negative ? "-" : "";
    const Integer whole = size / value.denominator();
    if (style == FractionStyle::mixed && whole > 0) text += to_decimal(whole) + " ";
    const Integer rest = style == FractionStyle::mixed ? size % value.denominator() : size;
    return text + to_decimal(rest) + "/" + to_decimal(value.denominator());
}

}  // namespace mathpractice
