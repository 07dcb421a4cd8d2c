/*
 * Builds one question for quick mental working: a pair of numbers that combine to a round value,
 * and usually a free number that goes along with it. `places_` decides between the whole-number
 * forms and the decimal forms, and a second draw picks the form with equal chances. Each form
 * writes the expression, the lines of working and the value side by side from the same few
 * numbers, then hands them to `simplify_question`. The last line of working must therefore show
 * the same number as the value. Every number comes from the one `RandomSource`, so changing the
 * order of draws changes what a given seed produces.
 */
#include "questions/simplify_draws.hpp"

#include "questions/decimal_number.hpp"
#include "questions/integer_math.hpp"
#include "questions/question_space.hpp"
#include "questions/simplify_questions.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace mathpractice {
namespace {

// The free number of a whole-number form has at least two digits.
const Integer least_free = 11;

// Only `first` is scaled by `places` when a decimal question is built; `second` is taken as a
// whole number. {125, 8, 2} is used as 1.25 × 8 = 10.
struct Pair {
    int first, second;  // in units of 10^-places
    int places;
};

// Factors whose product is 100 or 1000.
constexpr std::array<Pair, 5> whole_products{
    {{25, 4, 0}, {125, 8, 0}, {50, 2, 0}, {20, 5, 0}, {250, 4, 0}}};
// Factors whose product is 1 or 10, by their places: 2.5 × 4, 0.5 × 2, 0.2 × 5, 0.25 × 4,
// 1.25 × 8, 0.125 × 8.
constexpr std::array<Pair, 6> decimal_products{
    {{25, 4, 1}, {5, 2, 1}, {2, 5, 1}, {25, 4, 2}, {125, 8, 2}, {125, 8, 3}}};

std::string t(const Decimal& value) { return number_text(value); }
std::string t(const Integer& value) { return to_decimal(value); }

Decimal whole(const Integer& value) { return Decimal(value, 0); }

// A number of `places` places from lo to hi (in units of 10^-places) whose last digit is not 0.
Integer not_round(RandomSource& random, const Integer& lo, const Integer& hi) {
    // Redraws until the last digit is not 0, so the range must hold such a value or the loop does
    // not end. For decimals this keeps every place in use: with two places, 110 units would be
    // just 1.1.
    for (;;) {
        Integer n = random.uniform(lo, hi);
        if (n % 10 != 0) return n;
    }
}

}  // namespace

// The lower bound is raised to 11 and the upper one kept, so 1..100 becomes 11..100. A range such
// as 1..9 turns into 11..9, which the check below refuses.
SimplifyDraws::SimplifyDraws(int places, const Integer& lo, const Integer& hi)
    : places_(places), lo_(std::max(lo, least_free)), hi_(hi) {
    // Only the whole-number forms draw from `lo_..hi_`. Decimal questions ignore the range, so an
    // empty one is no error for them.
    if (places_ == 0 && lo_ > hi_) {
        throw QuestionSettingsError(
            "按这些设置出不了简便运算题：和凑整的数一起算的数要在最小值到最大值之间，至少是两位数，"
            "最大值至少要 " +
            to_decimal(lo_));
    }
}

Question SimplifyDraws::draw(RandomSource& random) const {
    return places_ == 0 ? draw_whole(random) : draw_decimal(random);
}

Question SimplifyDraws::draw_whole(RandomSource& random) const {
    // The constructor has ensured `lo_ <= hi_` for whole numbers, so this draw has a value to
    // give.
    const Integer n = random.uniform(lo_, hi_);
    switch (random.index(6)) {
        case 0: {  // 25 × 37 × 4, 125 × 8 × 7
            const Pair& p = whole_products[random.index(whole_products.size())];
            const Integer product = Integer(p.first) * p.second;
            const std::string f = std::to_string(p.first), g = std::to_string(p.second);
            std::vector<std::string> steps;
            std::string expression;
            // Half of the questions keep the pair apart, as in 25 × 37 × 4, and need a first line
            // that brings it together. In 25 × 4 × 37 the pair already stands together, and that
            // line would only repeat the expression.
            if (random.index(2) == 0) {
                expression = f + " × " + t(n) + " × " + g;
                steps.push_back(f + " × " + g + " × " + t(n));
            } else {
                expression = f + " × " + g + " × " + t(n);
            }
            steps.push_back(t(product) + " × " + t(n));
            steps.push_back(t(product * n));
            return simplify_question("multiply_pair", expression, steps, whole(product * n));
        }
        case 1: {  // 46 + 77 + 54
            // With `a` in 11..89 and not ending in 0, `b` has two digits and does not end in 0
            // either: 46 gives 54, and with n = 77 the value is 177.
            const Integer a = not_round(random, 11, 89);
            const Integer b = 100 - a;
            return simplify_question(
                "add_pair", t(a) + " + " + t(n) + " + " + t(b),
                {t(a) + " + " + t(b) + " + " + t(n), "100 + " + t(n), t(100 + n)}, whole(100 + n));
        }
        case 2: {  // 36 × 99 + 36, 36 × 97 + 36 × 3
            // For k = 1 the second product is written as the bare number, 36 × 99 + 36, while the
            // working still shows 36 × (99 + 1). For k = 3 it runs 36 × 97 + 36 × 3, 36 × (97 +
            // 3), 36 × 100, 3600.
            const Integer k = random.uniform(1, 9);
            const Integer m = 100 - k;
            const std::string expression =
                t(n) + " × " + t(m) + " + " + t(n) + (k == 1 ? "" : " × " + t(k));
            return simplify_question(
                "common_factor", expression,
                {t(n) + " × (" + t(m) + " + " + t(k) + ")", t(n) + " × 100", t(n * 100)},
                whole(n * 100));
        }
        case 3: {  // 101 × 47, 98 × 47
            // The factor is one of 98, 99, 101 and 102. 98 × 47 is worked as (100 - 2) × 47, then
            // 4700 - 94, then 4606, so the same sign serves both lines.
            const Integer d = random.uniform(1, 2);
            const bool above = random.index(2) == 0;
            const Integer m = above ? Integer(100 + d) : Integer(100 - d);
            const std::string sign = above ? " + " : " - ";
            const Integer value = m * n;
            return simplify_question(
                "near_hundred", t(m) + " × " + t(n),
                {"(100" + sign + t(d) + ") × " + t(n), t(100 * n) + sign + t(d * n), t(value)},
                whole(value));
        }
        case 4: {  // 25 × (40 + 4)
            const Pair& p = random.index(2) == 0 ? whole_products[0] : whole_products[1];
            const Integer tens = 10 * random.uniform(1, 9);
            const Integer f = p.first, g = p.second;
            // `big` is a multiple of `g`, which makes both partial products round. With 25, 4 and
            // tens = 30, 25 × (120 + 4) becomes 3000 + 100 = 3100.
            const Integer big = g * tens;
            const Integer value = f * (big + g);
            return simplify_question("distribute", t(f) + " × (" + t(big) + " + " + t(g) + ")",
                                     {t(f) + " × " + t(big) + " + " + t(f) + " × " + t(g),
                                      t(f * big) + " + " + t(f * g), t(value)},
                                     whole(value));
        }
        default: {  // 478 - 93 - 7: the two make 100, or 10 for a free number up to 100
            // The free number is at least 11, so the result stays at 1 or more in both cases: 101
            // loses 100, and 11 loses 10. Exactly 100 still takes the smaller sum.
            const Integer ten = n > 100 ? Integer(100) : Integer(10);
            const Integer a =
                ten == 100 ? not_round(random, 11, 89) : random.uniform(Integer(1), Integer(9));
            const Integer b = ten - a;
            return simplify_question(
                "subtract_sum", t(n) + " - " + t(a) + " - " + t(b),
                {t(n) + " - (" + t(a) + " + " + t(b) + ")", t(n) + " - " + t(ten), t(n - ten)},
                whole(n - ten));
        }
    }
}

Question SimplifyDraws::draw_decimal(RandomSource& random) const {
    // The free number: tenths from 1.1 to 9.9, not whole.
    const Decimal d(not_round(random, 11, 99), 1);
    switch (random.index(3)) {
        case 0: {  // 1.25 × 3.7 × 8
            std::vector<Pair> pairs;
            // Keeps the pairs that fit the allowed places; `places_` 1 leaves 2.5 × 4, 0.5 × 2 and
            // 0.2 × 5. From 1 place up the list is not empty, which `pick` needs.
            for (const Pair& p : decimal_products) {
                if (p.places <= places_) pairs.push_back(p);
            }
            const Pair& p = random.pick(pairs);
            const Decimal f(p.first, p.places), g(p.second, 0);
            const Decimal product = f * g;
            return simplify_question(
                "multiply_pair", t(f) + " × " + t(d) + " × " + t(g),
                {t(f) + " × " + t(g) + " × " + t(d), t(product) + " × " + t(d), t(product * d)},
                product * d);
        }
        case 1: {  // 3.7 + 4.5 + 6.3: the two make 10
            // With two places the scale is 100 and `a` runs from 1.01 to 8.99, so `b`, the rest up
            // to 10, lies between the same bounds.
            const Integer scale = power_of_ten(places_);
            const Decimal a(not_round(random, scale + 1, 9 * scale - 1), places_);
            const Decimal b = Decimal(10, 0) - a;
            return simplify_question(
                "add_pair", t(a) + " + " + t(d) + " + " + t(b),
                {t(a) + " + " + t(b) + " + " + t(d), "10 + " + t(d), t(Decimal(10, 0) + d)},
                Decimal(10, 0) + d);
        }
        default: {  // 18.6 - 2.3 - 7.7
            const Integer scale = power_of_ten(places_);
            const Decimal a(not_round(random, scale + 1, 9 * scale - 1), places_);
            const Decimal b = Decimal(10, 0) - a;
            // Built backwards from the answer: adding the 10 that will be taken away makes the
            // value `d` itself. For d = 8.6 the question is 18.6 - 2.3 - 7.7.
            const Decimal n = d + Decimal(10, 0);
            return simplify_question(
                "subtract_sum", t(n) + " - " + t(a) + " - " + t(b),
                {t(n) + " - (" + t(a) + " + " + t(b) + ")", t(n) + " - 10", t(d)}, d);
        }
    }
}

}  // namespace mathpractice
