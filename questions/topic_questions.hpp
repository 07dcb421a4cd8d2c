#pragma once
// The records of the kinds of a textbook unit beyond the four operations: 连加连减, 估算, 比,
// 百分数, 约分 and 通分, each made whole here with its text, its answer for the card and its JSON
// entries.

#include "questions/fraction.hpp"
#include "questions/operation.hpp"
#include "questions/question.hpp"
#include "questions/topic_options.hpp"
#include "questions/whole_number.hpp"

#include <string>
#include <string_view>

namespace mathpractice {

// The blank of a ratio or percent question, full-width brackets round a space.
inline constexpr std::string_view answer_brackets = "\uFF08 \uFF09";  // （ ）
inline constexpr std::string_view about_sign = "\u2248";              // ≈

// "35 + 27 - 18 =", worked out left to right. std::invalid_argument unless both operations are
// + or -.
Question chain_question(Integer a, Operation first, Integer b, Operation second, Integer c);

// n rounded half up to its highest place (398 → 400, 49 → 50, 95 → 100); n below 10 as it is.
// std::invalid_argument for a negative n.
Integer rounded_to_highest_place(const Integer& n);

// The dividend of an estimated division: the multiple of divisor × the place of the quotient's
// highest digit nearest the dividend (half up): 362 ÷ 6 → 360, 47 ÷ 6 → 48, 842 ÷ 4 → 800.
// std::invalid_argument unless dividend >= divisor >= 1.
Integer estimated_dividend(const Integer& dividend, const Integer& divisor);

// "398 + 203 ≈", answered "400 + 200 = 600": each operand rounded to its highest place (a factor
// below 10 kept), for ÷ the dividend by estimated_dividend and the divisor kept. Throws
// std::invalid_argument for an estimated difference below 0.
Question estimate_question(Integer a, Operation operation, Integer b);

// 化简比 "12 : 18 = （ ）:（ ）" answered "2 : 3", or 求比值 "12 : 18 = （ ）" answered "2/3", of
// two positive numbers given by value and printed text ("0.6", "1/2").
Question ratio_question(RatioForm form, const Fraction& left, std::string left_text,
                        const Fraction& right, std::string right_text);

// 百分数、小数、分数互化.
enum class PercentForm {
    decimal_to_percent,   // "0.25 = （ ）%", answered "25%"
    fraction_to_percent,  // "3/4 = （ ）%", answered "75%"
    percent_to_fraction,  // "40% = （ ）（填分数）", answered "2/5"
};

// The question of `form` about `percent` % (1..99); for fraction_to_percent percent must be a
// fraction with a denominator dividing 100, given as `fraction`.
Question percent_question(PercentForm form, const Integer& percent,
                          const Fraction& fraction = Fraction());

// 约分 "6/8 = （ ）/4", answered "3": numerator/denominator written over `target`, a divisor of
// the denominator that the fraction can be written over. std::invalid_argument otherwise.
Question reduce_question(const Integer& numerator, const Integer& denominator,
                         const Integer& target);

// 通分 "把 2/3 和 3/4 通分", answered "8/12 和 9/12": both over the least common denominator.
// std::invalid_argument unless both are proper fractions above 0 with different denominators.
Question common_denominator_question(const Fraction& left, const Fraction& right);

}  // namespace mathpractice
