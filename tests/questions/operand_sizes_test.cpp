// Operands of their own sizes, checked against an independent worker: every question of a small
// space found by brute force over all operand pairs, each with its answer worked out here.

#include "questions/generation_options.hpp"
#include "questions/operation.hpp"
#include "questions/random_source.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace mathpractice {
namespace {

using Pair = std::tuple<long, long>;

// One space of single-step questions, small enough to search in full. brute_force lists its
// allowed operand pairs, and the tests build a QuestionPlan from the same fields and compare the
// two. min and max bound an operand that has no size of its own, and the result too when
// options.within is set.
struct Case {
    const char* name;
    std::string op;  // one operator symbol
    long min;
    long max;
    GenerationOptions options;
};

// The first carry (or borrow) comes at the lowest column whose digits make one by themselves.
bool carries(long a, long b, bool add) {
    // Goes on until both numbers run out, since either may have more digits. 47 + 38 stops at once
    // with 7 + 8 = 15, and 52 - 38 with 2 < 8; 52 + 34 finds no such column. The numbers must not
    // be negative.
    for (; a > 0 || b > 0; a /= 10, b /= 10) {
        if (add ? a % 10 + b % 10 >= 10 : a % 10 < b % 10) return true;
    }
    return false;
}

// The equation behind a question of any single-step kind, as written.
MathQuestion equation(const Question& q) {
    // Takes the first two terms and the first operation only, so a question of two steps would
    // lose its last term. A term's value is read even where the text shows a blank, which lets the
    // tests check an operand the pupil has to find.
    return MathQuestion(q.terms()[0].value, q.terms()[1].value,
                        std::string(symbol_of(q.operations()[0])));
}

bool in(const std::optional<SizeRange>& range, long v) {
    // No range means no limit; both ends of a range belong to it.
    return !range || (range->lo <= v && v <= range->hi);
}

// Every question (first, second) of `c`, as the worksheet writes it, found by trying all pairs.
std::set<Pair> brute_force(const Case& c) {
    const OperandSizes& s = c.options.sizes;
    const bool divide = c.op == "÷";
    std::set<Pair> found;
    // The search tries 0 to 1200 on both sides. A case that allows a larger operand would have
    // questions the search misses, and the plan would then seem to draw too much.
    for (long a = 0; a <= 1200; ++a) {
        for (long b = 0; b <= 1200; ++b) {
            // A size replaces the range from min to max for its operand; it does not narrow it.
            const bool first_ok = s.first ? in(s.first, a) : c.min <= a && a <= c.max;
            // Without a size for the second operand a divisor starts at 2, or at min when that is
            // larger, so division by 1 comes up only when a size asks for it.
            const long second_lo = divide ? std::max(s.second ? 1L : 2L, c.min) : c.min;
            bool second_ok = s.second ? in(s.second, b) : second_lo <= b && b <= c.max;
            // Keeps 0 out as a divisor before a / b and a % b are reached.
            if (divide && b < 1) second_ok = false;
            if (divide && c.options.divisors) {
                // The divisor range narrows a size instead of replacing it: a second operand of 2
                // to 12 with divisors 5 to 30 leaves 5 to 12.
                second_ok = second_ok && c.options.divisors->lo <= b && b <= c.options.divisors->hi;
            }
            if (divide && c.options.division == DivisionRule::remainder && b < 2) second_ok = false;
            if (!first_ok || !second_ok) continue;
            // A multiple of 1 lets every number pass, and 0 passes for any multiple. The multiple
            // itself must not be 0 here, since the remainder is taken by it.
            if (a % s.first_multiple.convert_to<long>() != 0) continue;
            if (b % s.second_multiple.convert_to<long>() != 0) continue;
            long answer = 0;
            if (c.op == "+") answer = a + b;
            if (c.op == "-") answer = a - b;
            if (c.op == "×") answer = a * b;
            if (divide) answer = a / b;
            if (c.op == "-" && a < b) continue;
            if (divide) {
                const bool exact = a % b == 0;
                // With the remainder rule a division must leave one and the dividend must exceed
                // the divisor: 17 ÷ 5 stays, 15 ÷ 5 and 3 ÷ 5 go. Otherwise only exact divisions
                // stay.
                if (c.options.division == DivisionRule::remainder ? exact || a <= b : !exact) {
                    continue;
                }
                // Without a quotient range the quotient must be at least 1, which drops 0 ÷ 3; a
                // range that starts at 0 lets it back in.
                if (s.quotients ? !in(s.quotients, answer) : answer < 1) continue;
            }
            // min and max limit the result here even when both operands have sizes of their own.
            if (c.options.within && (answer < c.min || answer > c.max)) continue;
            if (c.options.carry != CarryRule::any && (c.op == "+" || c.op == "-")) {
                // Skips a pair whose carrying differs from what is asked: some wants a carry or
                // borrow, none wants a pair without one.
                if (carries(a, b, c.op == "+") != (c.options.carry == CarryRule::some)) continue;
            }
            found.insert({a, b});
        }
    }
    return found;
}

SizeRange span(long lo, long hi) { return SizeRange{lo, hi}; }

// The sizes given replace any already in options, so the second argument serves for the other
// settings.
GenerationOptions sized(OperandSizes sizes, GenerationOptions options = {}) {
    options.sizes = std::move(sizes);
    return options;
}

std::vector<Case> cases() {
    return {
        {"两位数乘一位数", "×", 1, 100, sized({.first = span(10, 99), .second = span(2, 9)})},
        {"两位数除以一位数，商是一位数", "÷", 1, 100,
         sized({.first = span(10, 99), .second = span(2, 9), .quotients = span(1, 9)})},
        {"三位数除以一位数，有余数", "÷", 1, 100,
         sized({.first = span(100, 999), .second = span(2, 9), .quotients = span(10, 99)},
               {.division = DivisionRule::remainder})},
        {"整十数加减（加）", "+", 10, 90, sized({.first_multiple = 10, .second_multiple = 10})},
        {"整十数加减（减）", "-", 10, 90, sized({.first_multiple = 10, .second_multiple = 10})},
        {"整百数除以一位数", "÷", 1, 100,
         sized({.first = span(100, 900), .second = span(2, 9), .first_multiple = 100})},
        {"两位数除以整十数", "÷", 1, 100,
         sized({.first = span(10, 99), .second = span(10, 90), .second_multiple = 10})},
        {"第二个数代替范围，第一个数从最小值到最大值", "-", 20, 60, sized({.second = span(3, 7)})},
        {"结果在范围内的加法", "+", 1, 100,
         sized({.first = span(30, 99), .second = span(5, 40)}, {.within = true})},
        {"结果在范围内的减法", "-", 10, 50,
         sized({.first = span(30, 99), .second = span(5, 40)}, {.within = true})},
        {"结果在范围内的乘法", "×", 20, 60,
         sized({.first = span(2, 30), .second = span(3, 12)}, {.within = true})},
        {"不进位的加法", "+", 1, 100,
         sized({.first = span(10, 99), .second = span(1, 9)}, {.carry = CarryRule::none})},
        {"退位的减法", "-", 1, 100,
         sized({.first = span(10, 99), .second = span(1, 9)}, {.carry = CarryRule::some})},
        {"除数范围之内的除数", "÷", 1, 200,
         sized({.second = span(2, 12)}, {.divisors = DivisorRange{5, 30}})},
        {"除数 1 和商 0 按范围要的出", "÷", 0, 20,
         sized({.first = span(0, 20), .second = span(1, 3), .quotients = span(0, 4)})},
        {"第一个数是整十数的乘法", "×", 1, 100,
         sized({.first = span(10, 90), .second = span(2, 9), .first_multiple = 10})},
    };
}

// The plan's distinct questions are exactly the brute force's: all of them can be drawn without
// a repeat, and one more is too many.
TEST(OperandSizes, TheQuestionsAreExactlyThoseTheSizesAllow) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const std::set<Pair> expected = brute_force(c);
        // An empty list would let the checks below pass without testing a question.
        ASSERT_FALSE(expected.empty());
        GenerationOptions options = c.options;
        // Set on a copy. Asking for as many different questions as the search found forces each of
        // them to come up.
        options.unique = true;
        const QuestionPlan plan(options, {c.op}, c.min, c.max);
        RandomSource random(3);
        std::set<Pair> drawn;
        for (const Question& q : plan.draw_questions(expected.size(), random)) {
            const MathQuestion plain = equation(q);
            const Pair pair{plain.num1().convert_to<long>(), plain.num2().convert_to<long>()};
            EXPECT_TRUE(expected.contains(pair)) << q.text();
            drawn.insert(pair);
            // The answer as worked out here.
            const long a = std::get<0>(pair), b = std::get<1>(pair);
            const long answer = c.op == "+"   ? a + b
                                : c.op == "-" ? a - b
                                : c.op == "×" ? a * b
                                              : a / b;
            EXPECT_EQ(q.answer(), answer) << q.text();
            if (c.options.division == DivisionRule::remainder) {
                EXPECT_EQ(q.remainder(), a % b) << q.text();
            }
        }
        // With the membership check above this proves the two sets equal: as many different pairs
        // as expected, each an expected one, leave none out. A repeated pair would make the set
        // smaller.
        EXPECT_EQ(drawn.size(), expected.size());
        try {
            RandomSource again(3);
            (void)plan.draw_questions(expected.size() + 1, again);
            ADD_FAILURE() << "one question more than there are was drawn";
        } catch (const TooFewQuestionsError& e) {
            // The refusal must carry the exact size of the space, not just say that it is too
            // small.
            EXPECT_EQ(e.available(), expected.size());
        } catch (const QuestionSettingsError&) {
            // Spaces thinned by carrying are counted by a search; their refusal says so.
            EXPECT_NE(c.options.carry, CarryRule::any);
        }
    }
}

// Without `even` each allowed question is equally likely: drawn 200 times each on average, no
// question far from that.
TEST(OperandSizes, DrawsAreUniformOverTheAllowedQuestions) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const std::set<Pair> expected = brute_force(c);
        // Caps the work at 400,000 draws a case.
        if (expected.size() > 2'000) continue;
        // Built from the case's own options, without unique, since 200 draws of each question on
        // average need repeats.
        const QuestionPlan plan(c.options, {c.op}, c.min, c.max);
        RandomSource random(17);
        std::map<Pair, int> tally;
        const std::size_t per = 200;
        for (const Question& q : plan.draw_questions(per * expected.size(), random)) {
            const MathQuestion plain = equation(q);
            ++tally[{plain.num1().convert_to<long>(), plain.num2().convert_to<long>()}];
        }
        // A question that never came up would have no entry in tally and escape the loop below.
        ASSERT_EQ(tally.size(), expected.size());
        for (const auto& [pair, n] : tally) {
            // Around a mean of 200 a uniform draw spreads by about 14, the square root of 200, so
            // 120 and 290 lie more than five such spreads away. One question twice as likely as
            // the many others would land near 400.
            EXPECT_GT(n, 120) << std::get<0>(pair) << " " << std::get<1>(pair);
            EXPECT_LT(n, 290) << std::get<0>(pair) << " " << std::get<1>(pair);
        }
    }
}

// With `even` every second operand (every divisor) comes about as often; uniform questions would
// give ÷2 many more, since it has the most dividends.
TEST(OperandSizes, EvenGivesEverySecondOperandTheSameShare) {
    struct EvenCase {
        const char* name;
        std::string op;
        GenerationOptions options;
        long lo, hi;  // the second operands
    };
    const std::vector<EvenCase> even_cases{
        {"除数 2 到 9", "÷", sized({.first = span(10, 99), .second = span(2, 9), .even = true}), 2,
         9},
        {"除数范围 2 到 9", "÷", {.divisors = DivisorRange{2, 9}, .sizes = {.even = true}}, 2, 9},
        {"有余数", "÷",
         sized({.first = span(10, 99), .second = span(2, 9), .even = true},
               {.division = DivisionRule::remainder}),
         2, 9},
        {"乘一位数", "×", sized({.first = span(10, 99), .second = span(2, 9), .even = true}), 2, 9},
        {"退位减法", "-",
         sized({.first = span(10, 40), .second = span(1, 9), .even = true},
               {.carry = CarryRule::some}),
         1, 9},
    };
    for (const EvenCase& c : even_cases) {
        SCOPED_TRACE(c.name);
        const QuestionPlan plan(c.options, {c.op}, 1, 100);
        RandomSource random(5);
        std::map<long, int> per_second;
        const int draws = 16'000;
        for (const Question& q : plan.draw_questions(draws, random)) {
            ++per_second[equation(q).num2().convert_to<long>()];
        }
        // 16,000 draws over the divisors 2 to 9 give 2,000 each, and 15 percent either way reaches
        // from 1,700 to 2,300. The borrowing case is the most lopsided without even: taking 1 from
        // 10 to 40 borrows for 4 first numbers, taking 9 for 28.
        const double share = static_cast<double>(draws) / static_cast<double>(c.hi - c.lo + 1);
        ASSERT_EQ(per_second.size(), static_cast<std::size_t>(c.hi - c.lo + 1));
        for (const auto& [second, n] : per_second) {
            EXPECT_GT(n, share * 0.85) << second;
            EXPECT_LT(n, share * 1.15) << second;
        }
    }
    // Without it, ÷2 takes far more than an eighth of a two-digit section.
    const QuestionPlan uniform(sized({.first = span(10, 99), .second = span(2, 9)}), {"÷"}, 1, 100);
    RandomSource random(5);
    int twos = 0;
    for (const Question& q : uniform.draw_questions(8'000, random)) {
        twos += equation(q).num2() == 2;
    }
    // The expected count is about 2,195, so the limit leaves room for chance and still lies far
    // above an even share.
    EXPECT_GT(twos, 1'800);  // 45 of the 164 questions, against 1,000 of 8,000 with `even`
}

// Blanks and comparisons keep the sizes: the equation behind each one has its first operand from
// --first and its second from --second.
TEST(OperandSizes, BlanksAndComparisonsKeepTheOperandsSizes) {
    // Three kinds are mixed in one plan, and the checks are the same for each, as equation reads
    // the operands and not the text. The first operand is at least 10 and the second at most 9, so
    // no difference falls below 0.
    const GenerationOptions options =
        sized({.first = span(10, 99), .second = span(2, 9)},
              {.plain = true, .blank = BlankPlace::any, .compare = true});
    for (const std::string op : {"+", "-", "×", "÷"}) {
        SCOPED_TRACE(op);
        const QuestionPlan plan(options, {op}, 1, 100);
        for (int seed = 1; seed <= 40; ++seed) {
            RandomSource random(static_cast<std::uint64_t>(seed));
            for (const Question& q : plan.draw_questions(24, random)) {
                const MathQuestion plain = equation(q);
                EXPECT_GE(plain.num1(), 10) << q.text();
                EXPECT_LE(plain.num1(), 99) << q.text();
                EXPECT_GE(plain.num2(), 2) << q.text();
                EXPECT_LE(plain.num2(), 9) << q.text();
            }
        }
    }
}

// Settings no question can meet, and combinations that make no sense, are refused before any
// draw, naming the setting.
TEST(OperandSizes, ImpossibleSettingsAreRefusedNamingTheSetting) {
    // Each row pairs settings with words the refusal must contain. Some leave no pair by
    // arithmetic: a first number up to 19 is below a second from 30, and a dividend from 100 over
    // a divisor up to 9 has a quotient above 9.
    const struct {
        const char* name;
        std::vector<std::string> ops;
        GenerationOptions options;
        const char* named;
    } refusals[] = {
        {"reversed first", {"+"}, sized({.first = span(9, 2)}), "第一个数范围"},
        {"reversed second", {"+"}, sized({.second = span(9, 2)}), "第二个数范围"},
        {"reversed quotients", {"÷"}, sized({.quotients = span(9, 2)}), "商的范围"},
        {"multiple 0", {"+"}, sized({.first_multiple = 0}), "倍数"},
        {"even alone", {"÷"}, sized({.even = true}), "第二个数范围或除数范围"},
        {"a difference below 0",
         {"-"},
         sized({.first = span(10, 19), .second = span(30, 40)}),
         "第一个数不小于第二个数"},
        {"no multiple of 10 in 2-9",
         {"+"},
         sized({.second = span(2, 9), .first_multiple = 10, .second_multiple = 10}),
         "倍数"},
        {"no quotient 1-9 of a three-digit dividend by 2-9 … up to 10",
         {"÷"},
         sized({.first = span(100, 999), .second = span(2, 9), .quotients = span(1, 9)}),
         "商在 1 到 9 之间"},
        {"table division",
         {"÷"},
         sized({.second = span(2, 9)}, {.division = DivisionRule::table}),
         "表内除法"},
        {"two steps", {"+", "×"}, sized({.first = span(10, 99)}, {.steps = 2}), "两步混合运算"},
        {"decimals", {"+"}, sized({.first = span(1, 9)}, {.numbers = {.decimals = 1}}), "小数"},
        {"too many divisors to weigh",
         {"÷"},
         sized({.second = span(1, 200'000), .even = true}),
         "第二个数范围"},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.name);
        try {
            // Construction and draw both stand inside the try, so a refusal from either one
            // counts.
            const QuestionPlan plan(r.options, r.ops, 1, 1'000'000);
            RandomSource random(1);
            (void)plan.draw_questions(5, random);
            ADD_FAILURE() << "not refused";
        } catch (const QuestionSettingsError& e) {
            EXPECT_NE(std::string(e.what()).find(r.named), std::string::npos) << e.what();
        }
    }
}

// Over seeds 1–40, the sections the units ask for keep their rules.
TEST(OperandSizes, TextbookUnitsKeepTheirRulesOverSeeds) {
    const struct {
        const char* name;
        std::vector<std::string> ops;
        GenerationOptions options;
        long min, max;
        // A plain function pointer, so the lambdas in the rows cannot capture and must write their
        // limits out beside the sizes.
        bool (*rule)(const MathQuestion&);
    } units[] = {
        {"两位数乘一位数",
         {"×"},
         sized({.first = span(10, 99), .second = span(2, 9)}),
         1,
         100,
         [](const MathQuestion& q) {
             return q.num1() >= 10 && q.num1() <= 99 && q.num2() >= 2 && q.num2() <= 9;
         }},
        {"三位数除以一位数，商是两位数",
         {"÷"},
         sized({.first = span(100, 999),
                .second = span(2, 9),
                .quotients = span(10, 99),
                .even = true}),
         1,
         100,
         [](const MathQuestion& q) {
             // The remainder is tested apart from the answer, as the size of the quotient alone
             // would not show that the division is exact: 136 ÷ 4 = 34 passes, 137 ÷ 4 does not.
             return q.num1() >= 100 && q.num1() <= 999 && q.num2() >= 2 && q.num2() <= 9 &&
                    q.num1() % q.num2() == 0 && q.answer() >= 10 && q.answer() <= 99;
         }},
        {"整十数加减",
         {"+", "-"},
         sized({.first_multiple = 10, .second_multiple = 10}),
         10,
         90,
         [](const MathQuestion& q) {
             return q.num1() % 10 == 0 && q.num2() % 10 == 0 && q.num1() >= 10 && q.num2() <= 90 &&
                    q.answer() >= 0;
         }},
    };
    for (const auto& u : units) {
        SCOPED_TRACE(u.name);
        const QuestionPlan plan(u.options, u.ops, u.min, u.max);
        for (int seed = 1; seed <= 40; ++seed) {
            RandomSource random(static_cast<std::uint64_t>(seed));
            for (const Question& q : plan.draw_questions(30, random)) {
                // The rule judges a MathQuestion rebuilt from the operands, so its answer follows
                // from them. The seed in the message lets the failing list be drawn again.
                EXPECT_TRUE(u.rule(equation(q))) << seed << ": " << q.text();
            }
        }
    }
}

}  // namespace
}  // namespace mathpractice
