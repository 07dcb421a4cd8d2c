// Decimals and fractions against boost's rational numbers, and the texts they print as.

#include "questions/decimal_number.hpp"
#include "questions/fraction.hpp"
#include "questions/math_question.hpp"
#include "questions/random_source.hpp"

#include <gtest/gtest.h>
#include <boost/multiprecision/cpp_int.hpp>

#include <string>

namespace mathpractice {
namespace {

using Rational = boost::multiprecision::cpp_rational;

// A decimal stands for units over ten to the power of its places, so 150 units at 2 places become
// 150/100, which the rational type reduces to 3/2. Two decimals of equal value but different
// places therefore compare equal here. With 0 places the loop does not run and the scale stays 1.
Rational exact(const Decimal& value) {
    Integer scale = 1;
    for (int i = 0; i < value.places(); ++i) scale *= 10;
    return Rational(value.units(), scale);
}

Rational exact(const Fraction& value) { return Rational(value.numerator(), value.denominator()); }

// The second argument counts the digits after the point: dec(1005, 2) is 10.05 and dec(7, 3) is
// 0.007.
Decimal dec(long units, int places) { return Decimal(Integer(units), places); }

TEST(DecimalText, PrintsTheSchoolWay) {
    struct Case {
        Decimal value;
        std::string text;
    };
    // Zeros at the end go only when they stand after the point: 2.5 × 0.4 prints as "1", while
    // 1000 units at 1 place keep both zeros of "100".
    const Case cases[] = {
        {dec(1, 1) + dec(2, 1), "0.3"},
        {dec(5, 1), "0.5"},
        {dec(150, 2), "1.5"},
        {dec(20, 1), "2"},
        {dec(0, 3), "0"},
        {dec(7, 3), "0.007"},
        {dec(-5, 1), "-0.5"},
        {dec(1005, 2), "10.05"},
        {dec(25, 1) * dec(4, 1), "1"},
        {dec(12, 1) - dec(2, 1), "1"},
        {dec(3, 0), "3"},
        {dec(1000, 1), "100"},
        {dec(125, 2) * dec(8, 1), "1"},
        {dec(-120, 2), "-1.2"},
    };
    for (const Case& c : cases) EXPECT_EQ(decimal_text(c.value), c.text);
}

TEST(DecimalDivision, GivesQuotientsOfAtMostTheAskedPlaces) {
    EXPECT_EQ(decimal_text(*divide_exactly(dec(63, 1), dec(9, 0), 1)), "0.7");
    // 1 ÷ 8 is 0.125 and needs three places, so a limit of 3 gives a value and a limit of 2 gives
    // an empty result. 1 ÷ 3 never ends, so it stays empty too.
    EXPECT_EQ(decimal_text(*divide_exactly(dec(1, 0), dec(8, 0), 3)), "0.125");
    EXPECT_FALSE(divide_exactly(dec(1, 0), dec(8, 0), 2));
    EXPECT_FALSE(divide_exactly(dec(1, 0), dec(3, 0), 3));
    // The limit is a maximum: 0.36 ÷ 1.2 is 0.3, one place where two were allowed.
    EXPECT_EQ(decimal_text(*divide_exactly(dec(36, 2), dec(12, 1), 2)), "0.3");
    EXPECT_THROW(divide_exactly(dec(1, 0), dec(0, 2), 2), DivisionByZeroError);
}

TEST(FractionText, PrintsLowestTermsAndMixedNumbers) {
    struct Case {
        Fraction value;
        FractionStyle style;
        std::string text;
    };
    // The last row checks a sum by hand: 7/3 + 11/4 = 28/12 + 33/12 = 61/12, which is 5 1/12.
    const Case cases[] = {
        {Fraction(1, 2) + Fraction(1, 3), FractionStyle::mixed, "5/6"},
        {Fraction(6, 8), FractionStyle::mixed, "3/4"},
        {Fraction(3, 2), FractionStyle::mixed, "1 1/2"},
        {Fraction(3, 2), FractionStyle::improper, "3/2"},
        {Fraction(8, 4), FractionStyle::mixed, "2"},
        {Fraction(8, 4), FractionStyle::improper, "2"},
        {Fraction(0, 7), FractionStyle::mixed, "0"},
        {Fraction(-3, 2), FractionStyle::mixed, "-1 1/2"},
        {Fraction(3, -4), FractionStyle::mixed, "-3/4"},
        {Fraction(3, 4) - Fraction(1, 4), FractionStyle::mixed, "1/2"},
        {Fraction(2, 3) * Fraction(3, 4), FractionStyle::mixed, "1/2"},
        {Fraction(3, 4) / Fraction(3, 8), FractionStyle::mixed, "2"},
        {Fraction(7, 3) + Fraction(11, 4), FractionStyle::mixed, "5 1/12"},
    };
    for (const Case& c : cases) EXPECT_EQ(fraction_text(c.value, c.style), c.text);
}

TEST(Fraction, RefusesZeroDenominatorsAndDivisionByZero) {
    EXPECT_THROW(Fraction(1, 0), DivisionByZeroError);
    // A zero numerator is a valid fraction, as 0/7 in the table above shows; dividing by it is
    // what throws.
    EXPECT_THROW(Fraction(1, 2) / Fraction(0, 5), DivisionByZeroError);
}

// Random operands of every size, each result compared with the rational reference, and the
// fraction results checked to be in lowest terms with a positive denominator.
TEST(ExactNumbers, AgreeWithRationalArithmetic) {
    RandomSource random(20261218);
    const Integer big("123456789012345678901234567890");
    for (int i = 0; i < 2000; ++i) {
        const Decimal a(random.uniform(-big, big), static_cast<int>(random.index(5)));
        const Decimal b(random.uniform(-big, big), static_cast<int>(random.index(5)));
        EXPECT_EQ(exact(a + b), exact(a) + exact(b));
        EXPECT_EQ(exact(a - b), exact(a) - exact(b));
        EXPECT_EQ(exact(a * b), exact(a) * exact(b));
        EXPECT_EQ(a < b, exact(a) < exact(b));
        if (b.units() != 0) {
            // Dividing a × b by b must give back a, which fits in a's own places, so an empty
            // quotient is an error here.
            const auto quotient = divide_exactly(a * b, b, a.places());
            ASSERT_TRUE(quotient);
            EXPECT_EQ(exact(*quotient), exact(a));
        }

        const Fraction p(random.uniform(-big, big), random.uniform(1, 1000));
        const Fraction q(random.uniform(-1000, 1000), random.uniform(1, big));
        for (const auto& [result, reference] :
             {std::pair{p + q, exact(p) + exact(q)}, std::pair{p - q, exact(p) - exact(q)},
              std::pair{p * q, exact(p) * exact(q)}}) {
            EXPECT_EQ(exact(result), reference);
            // gcd(0, d) is d, so a zero result passes only when it is stored as 0/1.
            EXPECT_EQ(gcd(result.numerator(), result.denominator()), 1);
            EXPECT_GT(result.denominator(), 0);
        }
        // The numerator of q can be drawn as 0, so the quotient is kept out of the loop above and
        // tested only when it exists.
        if (q.numerator() != 0) {
            EXPECT_EQ(exact(p / q), exact(p) / exact(q));
        }
        EXPECT_EQ(p < q, exact(p) < exact(q));
    }
}

}  // namespace
}  // namespace mathpractice
