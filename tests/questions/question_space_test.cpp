/*
 * Checks QuestionSpace, which counts the questions that given settings allow and turns a rank into
 * a question, against slow, independent answers. The digit helpers decide carries and borrows
 * column by column; brute_count and allowed build on them and on windows written by hand in a
 * table of cases. The parameterised test compares counts first and then ranks, since ranks run
 * from 0 to count - 1. Later tests compare a small space with the generator's random draws, and
 * check 30-digit ranges by formula where listing is impossible.
 */
#include "questions/question_space.hpp"
#include "questions/math_generator.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

namespace mathpractice {
namespace {

// Written addition, column by column: does any column carry?
bool carries(long long a, long long b) {
    // The carry out of one column goes into the next, so the columns must run from the units
    // upwards. For 1 + 99 the units give 10 and carry 1, then the tens give 0 + 9 + 1 = 10 and
    // carry again.
    int carry = 0;
    bool any = false;
    for (; a > 0 || b > 0; a /= 10, b /= 10) {
        carry = a % 10 + b % 10 + carry >= 10 ? 1 : 0;
        any = any || carry == 1;
    }
    return any;
}

// Written subtraction of a >= b, column by column: does any column borrow?
bool borrows(long long a, long long b) {
    int borrow = 0;
    bool any = false;
    for (; a > 0; a /= 10, b /= 10) {
        // The previous borrow is taken off as well. In 100 - 1 the units borrow, the tens become 0
        // - 0 - 1 and borrow too, and the hundreds end at 1 - 0 - 1 = 0.
        borrow = a % 10 - b % 10 - borrow < 0 ? 1 : 0;
        any = any || borrow == 1;
    }
    return any;
}

// With the rule "any" the flag is ignored. Otherwise "some" needs it true and "none" needs it
// false, which one equality covers.
bool meets(CarryRule rule, bool carried) {
    return rule == CarryRule::any || (rule == CarryRule::some) == carried;
}

// The first three fields are the settings handed to QuestionSpace; the others are the operand
// windows expected from them, worked out by hand so that the test does not lean on the code it
// checks.
struct SpaceCase {
    int min_val;
    int max_val;
    DigitLimit digits;
    int lo, hi;          // operands of "+" and "-"
    int mul_lo, mul_hi;  // operands of "×"
    int div_lo, div_hi;  // the range of "÷" after the cut (empty when div_lo > div_hi)
};

// Every question the rules allow, written out the long way.
bool allowed(const std::string& symbol, CarryRule rule, const SpaceCase& c, long long a,
             long long b) {
    if (symbol == "+")
        return a >= c.lo && a <= c.hi && b >= c.lo && b <= c.hi && meets(rule, carries(a, b));
    if (symbol == "-") {
        // b <= a keeps the difference from going negative, and borrows relies on it.
        return b >= c.lo && b <= a && a <= c.hi && meets(rule, borrows(a, b));
    }
    if (symbol == "×") return a >= c.mul_lo && a <= c.mul_hi && b >= c.mul_lo && b <= c.mul_hi;
    const long long divisor = b;
    // The divisor is at least 2, and this is tested before the remainder, so a zero divisor never
    // reaches the % operator.
    if (divisor < std::max(2, c.div_lo) || divisor > c.div_hi || a % divisor != 0) return false;
    const long long quotient = a / divisor;
    // The rounded-down div_hi / divisor keeps the dividend within div_hi. With div_hi 9 and
    // divisor 4 the quotient is at most 2, so 8 ÷ 4 is the largest.
    return quotient >= 1 && quotient <= std::min(20LL, c.div_hi / divisor);
}

Integer brute_count(const std::string& symbol, CarryRule rule, const SpaceCase& c) {
    Integer count = 0;
    if (symbol == "÷") {
        for (int d = std::max(2, c.div_lo); d <= c.div_hi; ++d) {
            // Each divisor brings one question per quotient. For 1..9 the divisors 2, 3 and 4 give
            // 4, 3 and 2 questions and 5 to 9 give one each, 14 in all.
            count += std::min(20, c.div_hi / d);
        }
        return count;
    }
    const int lo = symbol == "×" ? c.mul_lo : c.lo;
    const int hi = symbol == "×" ? c.mul_hi : c.hi;
    for (int a = lo; a <= hi; ++a) {
        // Walks the full square of operands and lets allowed reject pairs, such as those with b >
        // a in a subtraction. A window with lo > hi counts as 0.
        for (int b = lo; b <= hi; ++b) count += allowed(symbol, rule, c, a, b) ? 1 : 0;
    }
    return count;
}

// GoogleTest finds this by argument-dependent lookup and uses it to print a case. Here 0 digits
// means no digit limit.
void PrintTo(const SpaceCase& c, std::ostream* out) {
    *out << c.min_val << ".." << c.max_val << " digits " << (c.digits ? *c.digits : 0);
}

// GoogleTest accepts only letters, digits and underscores in these names, so a minus sign is
// spelled out: -10..-5 becomes minus10_to_minus5_digits_none.
std::string case_name(const ::testing::TestParamInfo<SpaceCase>& info) {
    const auto name = [](int v) {
        return v < 0 ? "minus" + std::to_string(-v) : std::to_string(v);
    };
    const SpaceCase& c = info.param;
    return name(c.min_val) + "_to_" + name(c.max_val) + "_digits_" +
           (c.digits ? std::to_string(*c.digits) : "none");
}

class Spaces : public ::testing::TestWithParam<SpaceCase> {};

// The counts equal the brute force; the ranks give distinct questions, each allowed, and all of
// them when the space is small enough to walk through.
TEST_P(Spaces, CountsAndRanksMatchBruteForce) {
    const SpaceCase& c = GetParam();
    RandomSource random(99);
    for (const std::string symbol : {"+", "-", "×", "÷"}) {
        for (const CarryRule rule : {CarryRule::any, CarryRule::none, CarryRule::some}) {
            SCOPED_TRACE(symbol + " rule " + std::to_string(static_cast<int>(rule)));
            // A carry rule restricts only "+" and "-". The other two symbols must build and count
            // as if no rule were given, even with negative operands.
            const bool ruled = rule != CarryRule::any && (symbol == "+" || symbol == "-");
            if (ruled && c.lo < 0) {
                EXPECT_THROW(QuestionSpace(symbol, c.min_val, c.max_val, c.digits, rule),
                             QuestionSettingsError);
                continue;
            }
            const QuestionSpace space(symbol, c.min_val, c.max_val, c.digits, rule);
            // A wrong count ends the test here, because the rank checks below take their bounds
            // from it.
            ASSERT_EQ(space.count(), brute_count(symbol, rule, c));
            // An empty space has no rank to try, and count() - 1 would be -1.
            if (space.count() == 0) continue;
            std::vector<Integer> indexes;
            if (space.count() <= 5000) {
                for (Integer i = 0; i < space.count(); ++i) indexes.push_back(i);
            } else {
                // Large spaces are sampled, with both end ranks put in by hand because random
                // draws could easily miss them.
                indexes = {0, space.count() - 1};
                for (int i = 0; i < 3000; ++i)
                    indexes.push_back(random.uniform(0, space.count() - 1));
            }
            // Random draws may repeat a rank. Without removing repeats, the size comparison below
            // would fail for a correct space.
            std::set<Integer> distinct_indexes(indexes.begin(), indexes.end());
            std::set<std::pair<Integer, Integer>> questions;
            for (const Integer& index : distinct_indexes) {
                const MathQuestion q = space.unrank(index);
                ASSERT_EQ(q.operator_(), symbol);
                ASSERT_TRUE(allowed(symbol, rule, c, q.num1().convert_to<long long>(),
                                    q.num2().convert_to<long long>()))
                    << q.get_question_text() << " at " << index;
                questions.emplace(q.num1(), q.num2());
            }
            // Distinct ranks must give distinct questions. When all ranks were walked, this and
            // the matching count mean that no allowed question is missing.
            EXPECT_EQ(questions.size(), distinct_indexes.size());
            EXPECT_THROW(space.unrank(space.count()), std::out_of_range);
            EXPECT_THROW(space.unrank(-1), std::out_of_range);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, Spaces,
    ::testing::Values(
        SpaceCase{1, 100, std::nullopt, 1, 100, 1, 100, 1, 100},
        SpaceCase{1, 100, 1, 1, 9, 1, 9, 1, 9}, SpaceCase{1, 100, 2, 10, 99, 10, 99, 10, 99},
        // the cut leaves only 100: "+", "-", "×" use the whole window
        SpaceCase{1, 100, 3, 100, 999, 100, 999, 100, 100}, SpaceCase{0, 100, 1, 0, 9, 0, 9, 0, 9},
        SpaceCase{50, 100, 1, 0, 9, 0, 9, 50, 9}, SpaceCase{9, 10, 1, 0, 9, 0, 9, 9, 9},
        SpaceCase{95, 105, 3, 100, 105, 100, 105, 100, 105},
        SpaceCase{0, 9, 2, 10, 99, 10, 99, 10, 9}, SpaceCase{0, 1, std::nullopt, 0, 1, 0, 1, 0, 1},
        SpaceCase{-50, 50, std::nullopt, -50, 50, -50, 50, -50, 50},
        SpaceCase{-10, -5, std::nullopt, -10, -5, -10, -5, -10, -5},
        // direct calls: "+" and "-" fall back to hi - 1..hi, "×" keeps the range
        SpaceCase{5, 5, std::nullopt, 4, 5, 5, 5, 5, 5},
        SpaceCase{10, 5, std::nullopt, 4, 5, 10, 5, 10, 5}),
    case_name);

// Over small spaces the generator's own draws reach exactly the questions of the space, so the
// windows and fall-backs are the generator's.
TEST(QuestionSpace, HoldsExactlyWhatTheGeneratorDraws) {
    struct Settings {
        int min_val, max_val;
        DigitLimit digits;
    };
    RandomSource random(5);
    const MathQuestionGenerator generator(random);
    for (const Settings s : {Settings{1, 100, 1}, Settings{9, 10, 1}, Settings{95, 105, 3},
                             Settings{1, 100, std::nullopt}, Settings{5, 5, std::nullopt},
                             Settings{-10, -5, std::nullopt}}) {
        for (const auto& [symbol, operation] : MathQuestionGenerator::operator_map) {
            const QuestionSpace space(symbol, s.min_val, s.max_val, s.digits);
            // At 400 questions, 40000 draws still average 100 for each, so missing one by chance
            // is unlikely. Larger spaces would need more draws.
            if (space.count() > 400 || space.count() == 0) continue;
            std::set<std::string> expected, drawn;
            for (Integer i = 0; i < space.count(); ++i) {
                expected.insert(space.unrank(i).get_question_text());
            }
            for (int i = 0; i < 40000; ++i) {
                drawn.insert(
                    (generator.*operation)(s.min_val, s.max_val, s.digits).get_question_text());
            }
            // Equality works both ways: a drawn question outside the space fails, and so does a
            // listed one that was never drawn.
            EXPECT_EQ(drawn, expected) << symbol << " " << s.min_val << ".." << s.max_val;
        }
    }
}

TEST(QuestionSpace, DivisionIsCountedInTwentyGroupsOverAHugeRange) {
    const Integer hi = boost::multiprecision::pow(Integer(10), 30);
    const QuestionSpace space("÷", 1, hi, std::nullopt);
    // Quotient q goes with the divisors 2..hi / q.
    Integer expected = 0;
    // The divisors 2..hi / q number hi / q - 1, as 1 is left out. With hi = 100, quotient 20 would
    // have the four divisors 2 to 5.
    for (int q = 1; q <= 20; ++q) expected += hi / q - 1;
    EXPECT_EQ(space.count(), expected);
    // The two end ranks pin the order: the first has quotient 1 and divisor 2, the last has
    // quotient 20 and its largest divisor.
    const MathQuestion last = space.unrank(space.count() - 1);
    EXPECT_EQ(last.num2(), hi / 20);
    EXPECT_EQ(last.answer(), 20);
    EXPECT_EQ(space.unrank(0).get_question_text(), "2 ÷ 2 =");
}

TEST(QuestionSpace, SubtractionRanksReachBothCornersOfAHugeTriangle) {
    const Integer lo = boost::multiprecision::pow(Integer(10), 29);
    const Integer hi = boost::multiprecision::pow(Integer(10), 30) - 1;
    const QuestionSpace space("-", lo, hi, std::nullopt);
    // Pairs with b <= a form a triangle, so n values give n(n + 1) / 2 questions; three values
    // would give 6.
    const Integer side = hi - lo + 1;
    EXPECT_EQ(space.count(), side * (side + 1) / 2);
    EXPECT_EQ(space.unrank(0).num1(), lo);
    EXPECT_EQ(space.unrank(0).num2(), lo);
    EXPECT_EQ(space.unrank(space.count() - 1).num1(), hi);
    EXPECT_EQ(space.unrank(space.count() - 1).num2(), hi);
    // One rank before the end, only the subtrahend has dropped by one.
    EXPECT_EQ(space.unrank(space.count() - 2).num2(), hi - 1);
}

// Carries that travel: 1 + 99 carries out of the units and on through the tens; 95 + 4 is free.
TEST(QuestionSpace, CarriesTravelUpThroughTheColumns) {
    const QuestionSpace some("+", 0, 100, std::nullopt, CarryRule::some);
    const QuestionSpace none("+", 0, 100, std::nullopt, CarryRule::none);
    std::set<std::string> with_carry, without;
    for (Integer i = 0; i < some.count(); ++i)
        with_carry.insert(some.unrank(i).get_question_text());
    for (Integer i = 0; i < none.count(); ++i) without.insert(none.unrank(i).get_question_text());
    EXPECT_TRUE(with_carry.contains("1 + 99 ="));
    EXPECT_FALSE(with_carry.contains("100 + 0 ="));
    EXPECT_TRUE(without.contains("95 + 4 ="));
    EXPECT_TRUE(without.contains("100 + 0 ="));
    // Each of the 101 * 101 sums either carries or does not, so the two spaces must share them out
    // with no gap or overlap.
    EXPECT_EQ(some.count() + none.count(), Integer(101 * 101));

    const QuestionSpace borrowing("-", 0, 100, std::nullopt, CarryRule::some);
    std::set<std::string> with_borrow;
    for (Integer i = 0; i < borrowing.count(); ++i) {
        with_borrow.insert(borrowing.unrank(i).get_question_text());
    }
    EXPECT_TRUE(with_borrow.contains("100 - 1 ="));  // borrows through both zeros
    EXPECT_FALSE(with_borrow.contains("99 - 9 ="));
}

TEST(QuestionSpace, NegativeOperandsRefuseACarryRuleButNotOtherOperations) {
    try {
        QuestionSpace("-", -5, 5, std::nullopt, CarryRule::none);
        // Reached only if the constructor did not throw. A try block is used because the message
        // is checked too: it must name the refused range.
        ADD_FAILURE() << "no error";
    } catch (const QuestionSettingsError& error) {
        EXPECT_NE(std::string(error.what()).find("-5 到 5"), std::string::npos) << error.what();
    }
    // -5..5 holds 11 values, hence 11 * 11 = 121 pairs.
    EXPECT_EQ(QuestionSpace("×", -5, 5, std::nullopt, CarryRule::none).count(), 121);
    EXPECT_EQ(QuestionSpace("+", -5, 5, std::nullopt, CarryRule::any).count(), 121);
}

}  // namespace
}  // namespace mathpractice
