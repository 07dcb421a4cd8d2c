// Decimal and fraction questions: every text read back independently with boost's rationals,
// every answer the exact value of its question, and the rules of each setting.

#include "questions/exact_draws.hpp"
#include "questions/question_space.hpp"

#include <gtest/gtest.h>
#include <boost/multiprecision/cpp_int.hpp>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace mathpractice {
namespace {

using Rational = boost::multiprecision::cpp_rational;
// Tests that draw from this list expect to see all 4 operators again among their questions.
const std::vector<std::string> all_operations{"+", "-", "\u00D7", "\u00F7"};

// "12.05", "3", "-0.5" as a rational; fails the test on anything else.
Rational read_decimal(const std::string& text) {
    // "12.05" is read as 1205 over 100, which the rational reduces to 241/20. A text without a
    // point is handed to Integer as it is.
    const auto point = text.find('.');
    if (point == std::string::npos) return Rational(Integer(text));
    EXPECT_NE(text.back(), '0') << text;  // no trailing zeros
    EXPECT_GT(point, 0U) << text;         // "0.5", never ".5"
    Integer scale = 1;
    // One factor of ten for each character after the point.
    for (std::size_t i = point + 1; i < text.size(); ++i) scale *= 10;
    std::string digits = text.substr(0, point) + text.substr(point + 1);
    // cpp_int reads a leading 0 as octal
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    return Rational(Integer(digits), scale);
}

// "3/4", "1 1/2", "7/2" or "2" as a rational, checking lowest terms and, for a mixed number, a
// proper fraction after the whole part.
Rational read_fraction(const std::string& text) {
    // For "1 1/2" the space is at 1 and the slash at 3, so the whole part is 1, the top 1 and the
    // bottom 2, together 3/2. For "7/2" there is no space and the whole part is 0.
    const auto slash = text.find('/');
    if (slash == std::string::npos) return Rational(Integer(text));
    const auto space = text.find(' ');
    const Integer whole = space == std::string::npos ? 0 : Integer(text.substr(0, space));
    const auto top_start = space == std::string::npos ? 0 : space + 1;
    const Integer top(text.substr(top_start, slash - top_start));
    const Integer bottom(text.substr(slash + 1));
    // An unreduced "2/4" fails here. It has to be checked on the text, because the rational would
    // reduce it unnoticed.
    EXPECT_EQ(gcd(top, bottom), 1) << text;
    // A value of zero must be written as plain "0", not as a fraction with 0 on top.
    EXPECT_GT(top, 0) << text;
    // Only a mixed number needs a proper fraction: "7/2" is accepted, "1 3/2" and "0 1/2" are not.
    if (space != std::string::npos) {
        EXPECT_LT(top, bottom) << text;
        EXPECT_GT(whole, 0) << text;
    }
    return Rational(whole) + Rational(top, bottom);
}

// Counts the characters after the point, 0 without one: "0.35" gives 4 - 1 - 1 = 2.
int places_of(const std::string& text) {
    const auto point = text.find('.');
    return point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

// Works the expected value out from the texts alone, apart from the plan's own arithmetic. Any
// symbol but the first three divides, so b must not be 0 then.
Rational reference(const Rational& a, const std::string& symbol, const Rational& b) {
    if (symbol == "+") return a + b;
    if (symbol == "-") return a - b;
    if (symbol == "\u00D7") return a * b;
    return a / b;
}

// What the range limits depends on the kind: the operands of decimals, the whole parts of mixed
// numbers, and nothing for proper fractions.
struct Setting {
    std::string name;
    ExactNumberOptions numbers;
    Integer min_val;
    Integer max_val;
};

// Leaves the fraction options at their defaults, as a plan refuses decimals and fractions
// together.
ExactNumberOptions decimals(int places) {
    ExactNumberOptions options;
    options.decimals = places;
    return options;
}

// Leaves decimals at its default; the main test tells the two sorts of question apart by decimals
// being 0 or not.
ExactNumberOptions fractions(FractionKind kind, int low = 2, int high = 12,
                             FractionStyle style = FractionStyle::mixed) {
    ExactNumberOptions options;
    options.fractions = kind;
    options.min_denominator = low;
    options.max_denominator = high;
    options.answer_style = style;
    return options;
}

TEST(ExactDraws, EveryAnswerIsTheExactValueAndFollowsItsSetting) {
    const std::vector<Setting> settings{
        {"one place 0-10", decimals(1), 0, 10},
        {"two places 1-100", decimals(2), 1, 100},
        {"three places 0-1", decimals(3), 0, 1},
        {"same 2-12", fractions(FractionKind::same), 1, 100},
        {"same 2-3", fractions(FractionKind::same, 2, 3), 1, 100},
        {"different 2-9", fractions(FractionKind::different, 2, 9), 1, 100},
        {"different 5-6", fractions(FractionKind::different, 5, 6), 1, 100},
        {"mixed 1-5", fractions(FractionKind::mixed), 1, 5},
        {"mixed improper", fractions(FractionKind::mixed, 2, 12, FractionStyle::improper), 1, 3},
    };
    // One source runs through all settings, so adding a row or changing the number of draws
    // changes the questions of the rows after it.
    RandomSource random(19);
    for (const Setting& s : settings) {
        SCOPED_TRACE(s.name);
        // The false lets questions repeat, so small settings such as denominators 2 to 3 can still
        // supply 400.
        const ExactPlan plan(s.numbers, false, all_operations, s.min_val, s.max_val);
        std::set<std::string> seen_operations;
        for (const ExactQuestion& q : plan.draw(400, random)) {
            SCOPED_TRACE(q.text() + " " + q.answer_text);
            seen_operations.insert(q.operator_);
            const bool decimal = s.numbers.decimals != 0;
            // The same reader serves both operands and the answer, so each of them is also checked
            // for how it is written.
            const auto read = decimal ? read_decimal : read_fraction;
            const Rational a = read(q.num1_text);
            const Rational b = read(q.num2_text);
            // The text and the stored number must agree, otherwise the pupil would see a different
            // question from the one worked out.
            EXPECT_EQ(a, Rational(q.num1.numerator(), q.num1.denominator()));
            EXPECT_EQ(b, Rational(q.num2.numerator(), q.num2.denominator()));
            // Has to stop the test before reference() divides by b.
            if (q.operator_ == "\u00F7") {
                ASSERT_NE(b, 0);
            }
            const Rational answer = reference(a, q.operator_, b);
            EXPECT_EQ(read(q.answer_text), answer);
            EXPECT_EQ(Rational(q.answer.numerator(), q.answer.denominator()), answer);
            EXPECT_GE(answer, 0);
            EXPECT_EQ(q.text(), q.num1_text + " " + q.operator_ + " " + q.num2_text + " =");
            if (decimal) {
                const int p = s.numbers.decimals;
                const bool divide = q.operator_ == "\u00F7";
                // The dividend is the product of quotient and divisor, so it may need the places
                // of both: 0.35 ÷ 0.5 = 0.7 with one place.
                EXPECT_LE(places_of(q.num1_text), divide ? 2 * p : p);
                EXPECT_LE(places_of(q.num2_text), p);
                // A product takes the places of both factors, as in 0.3 × 0.7 = 0.21. The other
                // operations stay within p, including the quotient.
                EXPECT_LE(places_of(q.answer_text), q.operator_ == "\u00D7" ? 2 * p : p);
                // Only the operands are held in the range here; the answer may leave it, since
                // this plan does not ask for results within it.
                for (const Rational& operand : {a, b}) {
                    EXPECT_GE(operand, Rational(s.min_val));
                    EXPECT_LE(operand, Rational(s.max_val));
                }
                if (divide) {
                    EXPECT_LE(answer, 20);
                }
                // The checks below are about denominators and whole parts and do not apply to
                // decimals.
                continue;
            }
            // The style concerns the answer only: 7/2 in place of 3 1/2. Operands may still be
            // written as mixed numbers.
            if (s.numbers.answer_style == FractionStyle::improper) {
                EXPECT_EQ(q.answer_text.find(' '), std::string::npos);
            }
            const FractionKind kind = s.numbers.fractions;
            for (const Fraction& operand : {q.num1, q.num2}) {
                EXPECT_GE(operand.denominator(), s.numbers.min_denominator);
                EXPECT_LE(operand.denominator(), s.numbers.max_denominator);
                // Integer division leaves the whole part: 7/2 gives 3, and a proper fraction gives
                // 0.
                const Integer whole = operand.numerator() / operand.denominator();
                if (kind == FractionKind::mixed) {
                    EXPECT_GE(whole, s.min_val);
                    EXPECT_LE(whole, s.max_val);
                } else {
                    EXPECT_EQ(whole, 0);
                }
            }
            // The denominators must still agree in lowest terms, so 2/4 is no partner for 1/4.
            if (kind == FractionKind::same) {
                EXPECT_EQ(q.num1.denominator(), q.num2.denominator());
            }
            // Such a question would give away its answer, 0 or 1. This holds while the setting
            // offers another choice; the next test covers the one that does not.
            if (q.operator_ == "-" || q.operator_ == "\u00F7") {
                EXPECT_NE(a, b);  // never a number against itself
            }
            if (kind == FractionKind::different) {
                EXPECT_NE(q.num1.denominator(), q.num2.denominator());
            }
        }
        // A set keeps each symbol once, so 4 means that no operator was left out in the 400 draws.
        EXPECT_EQ(seen_operations.size(), 4U);
    }
}

TEST(ExactDraws, OnlyHalvesStillGiveQuestionsAgainstThemselves) {
    RandomSource random(3);
    // 1/2 is the only proper fraction with denominator 2, so the rule against equal operands has
    // to give way instead of leaving the plan without questions.
    const ExactPlan plan(fractions(FractionKind::same, 2, 2), false, {"-", "\u00F7"}, 1, 100);
    for (const ExactQuestion& q : plan.draw(4, random)) {
        EXPECT_EQ(q.num1_text, "1/2");
        EXPECT_EQ(q.num2_text, "1/2");
    }
}

TEST(ExactDraws, ImpossibleSettingsAreRefusedBeforeAnyDraw) {
    // Each sort is valid alone; only the combination is refused.
    ExactNumberOptions both = decimals(1);
    both.fractions = FractionKind::same;
    struct Case {
        std::string name;
        ExactNumberOptions numbers;
        std::vector<std::string> operators;
        Integer min_val;
        Integer max_val;
        std::string message;
    };
    const std::vector<Case> cases{
        {"both", both, {"+"}, 1, 10, "小数和分数不能同时选"},
        {"four places", decimals(4), {"+"}, 1, 10, "小数位数只能是 1、2 或 3"},
        {"decimal divisor",
         decimals(1),
         {"+", "\u00F7"},
         -5,
         0,
         "无法出小数除法题：除数须大于 0，范围 -5 到 0 里没有"},
        {"denominator 1",
         fractions(FractionKind::same, 1, 12),
         {"+"},
         1,
         10,
         "分母范围须在 2 到 100 之间，且最小分母不大于最大分母：收到 1 到 12"},
        {"reversed",
         fractions(FractionKind::same, 9, 3),
         {"+"},
         1,
         10,
         "分母范围须在 2 到 100 之间，且最小分母不大于最大分母：收到 9 到 3"},
        {"too large",
         fractions(FractionKind::same, 2, 101),
         {"+"},
         1,
         10,
         "分母范围须在 2 到 100 之间，且最小分母不大于最大分母：收到 2 到 101"},
        {"one denominator",
         fractions(FractionKind::different, 6, 6),
         {"+"},
         1,
         10,
         "异分母分数题需要至少两个不同的分母：分母范围只有 6"},
        {"no whole part",
         fractions(FractionKind::mixed),
         {"+"},
         -5,
         0,
         "无法出带分数题：整数部分须不小于 1 且不大于最大值 0"},
    };
    for (const Case& c : cases) {
        try {
            // Nothing is drawn in this test, so the exception must come from the constructor.
            // Reaching the next line means that the setting was accepted.
            const ExactPlan plan(c.numbers, false, c.operators, c.min_val, c.max_val);
            ADD_FAILURE() << c.name << ": not refused";
        } catch (const QuestionSettingsError& error) {
            // The whole message is compared, so the limits quoted in it must be those of the row.
            EXPECT_EQ(std::string(error.what()), c.message) << c.name;
        }
    }
    // The letter x is not the sign ×, so no usable operator remains, which has an error type of
    // its own.
    EXPECT_THROW(ExactPlan(decimals(1), false, {"x"}), NoOperatorError);
}

// With results within the range every answer lies in it too; settings whose results never can
// are refused before any draw.
TEST(ExactDraws, DecimalResultsWithinTheRange) {
    RandomSource random(5);
    // The last argument, true, asks for results within the range, here 0 to 10.
    const ExactPlan plan(decimals(1), false, all_operations, 0, 10, std::nullopt, true);
    std::set<std::string> seen;
    for (const ExactQuestion& q : plan.draw(400, random)) {
        seen.insert(q.operator_);
        EXPECT_GE(q.answer, Fraction(0)) << q.text();
        EXPECT_LE(q.answer, Fraction(10)) << q.text();
    }
    EXPECT_EQ(seen.size(), 4U);
    // From 6 to 10 the smallest sum is 6 + 6 = 12 and the smallest product 36, both above 10,
    // while the largest difference is 10 - 6 = 4, below 6.
    const struct {
        ExactNumberOptions numbers;
        std::string symbol;
        std::string message;
    } refused[] = {
        {decimals(1), "+", "按这些设置出不了结果在范围内的小数题（+）：范围是 6 到 10"},
        {decimals(1), "\u00D7", "按这些设置出不了结果在范围内的小数题（×）：范围是 6 到 10"},
        {decimals(2), "-", "按这些设置出不了结果在范围内的小数题（-）：范围是 6 到 10"},
    };
    for (const auto& c : refused) {
        try {
            const ExactPlan impossible(c.numbers, false, {c.symbol}, 6, 10, std::nullopt, true);
            ADD_FAILURE() << c.message << ": not refused";
        } catch (const QuestionSettingsError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

// Mixed numbers take their whole parts from the range, so their results can be held in it: each
// answer the exact value of its texts, every operation still drawn. Proper fractions, whose
// operands the range does not give, and operations whose results never reach the range are
// refused.
TEST(ExactDraws, MixedNumberResultsWithinTheRange) {
    // The lower limit 0 lets answers fall below the smallest whole part, the lower limit 2 does
    // not.
    for (const int min_val : {0, 2}) {
        RandomSource random(11);
        const ExactPlan plan(fractions(FractionKind::mixed), false, all_operations, min_val, 12,
                             std::nullopt, true);
        std::set<std::string> seen;
        bool below_one = false;  // whole parts start from 1, the results from the range's 0
        for (const ExactQuestion& q : plan.draw(400, random)) {
            seen.insert(q.operator_);
            // Worked out from the texts, so a wrong text is noticed even if the stored numbers are
            // right.
            const Rational answer =
                reference(read_fraction(q.num1_text), q.operator_, read_fraction(q.num2_text));
            EXPECT_EQ(read_fraction(q.answer_text), answer) << q.text();
            EXPECT_GE(answer, Rational(min_val)) << q.text();
            EXPECT_LE(answer, Rational(12)) << q.text();
            below_one = below_one || answer < 1;
        }
        EXPECT_EQ(seen.size(), 4U);
        // Checks both directions: from 0 some answer such as 1 1/2 ÷ 2 = 3/4 must appear, from 2
        // none may.
        EXPECT_EQ(below_one, min_val == 0);
    }
    // These rows are tried with the range 5 to 10. The first two fail by their kind alone,
    // whatever the range. The others fail on their extremes: 5 1/12 + 5 1/12 = 10 1/6, 5 1/4 × 5
    // 1/4 = 441/16, and 131/12 ÷ 61/12 = 131/61.
    const struct {
        ExactNumberOptions numbers;
        std::string symbol;
        std::string message;
    } refused[] = {
        {fractions(FractionKind::same), "+",
         "结果在范围内只用于整数、小数和带分数题：同分母、异分母分数题的运算数是真分数，"
         "不从范围里取"},
        {fractions(FractionKind::different), "\u00F7",
         "结果在范围内只用于整数、小数和带分数题：同分母、异分母分数题的运算数是真分数，"
         "不从范围里取"},
        // 5 1/12 + 5 1/12 passes 10
        {fractions(FractionKind::mixed), "+",
         "按这些设置出不了结果在范围内的带分数题（+）：整数部分是 5 到 10，分母是 2 到 12"},
        // 5 1/4 × 5 1/4 passes 10 even with the largest denominator 4
        {fractions(FractionKind::mixed, 2, 4), "\u00D7",
         "按这些设置出不了结果在范围内的带分数题（×）：整数部分是 5 到 10，分母是 2 到 4"},
        // 10 11/12 ÷ 5 1/12 is about 2, below 5
        {fractions(FractionKind::mixed), "\u00F7",
         "按这些设置出不了结果在范围内的带分数题（÷）：整数部分是 5 到 10，分母是 2 到 12"},
    };
    for (const auto& c : refused) {
        try {
            const ExactPlan impossible(c.numbers, false, {c.symbol}, 5, 10, std::nullopt, true);
            ADD_FAILURE() << c.message << ": not refused";
        } catch (const QuestionSettingsError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

// Denominators 2 and 3 give five distinct sums of proper fractions in lowest terms (1/2 + 1/2 and
// the four of thirds): five distinct questions are found, a sixth is refused with that number.
TEST(ExactDraws, DistinctQuestionsOrARefusalWithTheNumberFound) {
    // The true asks for distinct questions. Order counts: 1/3 + 2/3 and 2/3 + 1/3 are two of the
    // four sums of thirds.
    const ExactPlan plan(fractions(FractionKind::same, 2, 3), true, {"+"});
    RandomSource random(7);
    std::set<std::string> texts;
    // The set drops equal texts, so its size stays 5 only if no question came twice.
    for (const ExactQuestion& q : plan.draw(5, random)) texts.insert(q.text());
    EXPECT_EQ(texts.size(), 5U);
    try {
        // The same plan is used again and still reports 5 found, so questions from the draw before
        // do not count as used up.
        plan.draw(6, random);
        ADD_FAILURE() << "not refused";
    } catch (const QuestionSettingsError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "不重复的题目不够：按这些设置只找到 5 道不同的题目，少于要出的 6 道");
    }
}

}  // namespace
}  // namespace mathpractice
