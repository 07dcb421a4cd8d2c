// 连加连减, 估算, 比 and 百分数, each checked by a small worker of its own: the text is read back,
// the answer worked out again exactly (with plain integers and strings, not the program's
// helpers) and the kind's rules checked over seeds 1 to 40.

#include "questions/generation_options.hpp"
#include "questions/topic_questions.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace mathpractice {
namespace {

using Whole = std::int64_t;

// Splits on white space only, so operators written with several bytes stay whole words.
std::vector<std::string> words_of(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Builds a new source and plan on each call, so the arguments alone decide the list and a failing
// seed can be replayed by itself.
std::vector<Question> drawn(const GenerationOptions& options, std::vector<std::string> operators,
                            Integer min_val, Integer max_val, std::uint64_t seed,
                            std::size_t count = 60) {
    RandomSource random(seed);
    return QuestionPlan(options, std::move(operators), std::move(min_val), std::move(max_val))
        .draw_questions(count, random);
}

// ---- 连加连减 ----

struct ChainCheck {
    // first is the result after op1 and value the result after both; the range rule applies to
    // each of them.
    Whole a, b, c, first, value;
    std::string op1, op2;
};

// Expects the words a, op1, b, op2, c and "=". "9 - 4 + 2 =" gives first 5 and value 7. A sign
// other than "+" is worked as minus, so callers with drawn text check the signs themselves.
ChainCheck read_chain(const std::string& text) {
    const std::vector<std::string> w = words_of(text);
    EXPECT_EQ(w.size(), 6u) << text;
    EXPECT_EQ(w.back(), "=") << text;
    ChainCheck c{std::stoll(w[0]), std::stoll(w[2]), std::stoll(w[4]), 0, 0, w[1], w[3]};
    c.first = c.op1 == "+" ? c.a + c.b : c.a - c.b;
    c.value = c.op2 == "+" ? c.first + c.c : c.first - c.c;
    return c;
}

TEST(ChainKind, EveryStepStaysInTheRangeAndTheAnswerIsWorkedOutLeftToRight) {
    struct Case {
        const char* name;
        std::vector<std::string> operators;
        Whole min, max;
    };
    // The third case offers × and ÷ beside +, and the checks below then leave + as the only sign a
    // chain may use. The last lets operands be negative.
    const std::vector<Case> cases{{"+ and - to 100", {"+", "-"}, 1, 100},
                                  {"only -", {"-"}, 0, 50},
                                  {"+ among × and ÷", {"+", "×", "÷"}, 10, 1000},
                                  {"a range with negatives", {"+", "-"}, -20, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            for (const Question& q : drawn({.chain = true}, c.operators, c.min, c.max, seed)) {
                ASSERT_EQ(q.kind(), QuestionKind::chain);
                const ChainCheck r = read_chain(q.text());
                for (const std::string& op : {r.op1, r.op2}) {
                    EXPECT_TRUE(op == "+" || op == "-") << q.text();
                    EXPECT_NE(std::find(c.operators.begin(), c.operators.end(), op),
                              c.operators.end())
                        << q.text();
                }
                for (const Whole n : {r.a, r.b, r.c}) {
                    EXPECT_TRUE(n >= c.min && n <= c.max) << q.text();
                }
                // Results have a stricter floor than operands: over -20 .. 20 an operand may be
                // -5, but both the intermediate and the final result must lie in 0 .. 20.
                for (const Whole v : {r.first, r.value}) {
                    EXPECT_TRUE(v >= std::max<Whole>(c.min, 0) && v <= c.max) << q.text();
                }
                EXPECT_EQ(q.answer_text(), std::to_string(r.value)) << q.text();
                const QuestionDict dict = q.to_dict();
                ASSERT_TRUE(dict.kind);
                EXPECT_EQ(dict.kind->kind, "chain");
                EXPECT_EQ(dict.kind->answer_text, q.answer_text());
            }
        }
    }
}

// Over 1..4 with + and -, every allowed question turns up, about equally often.
TEST(ChainKind, DrawsAreUniformOverTheAllowedQuestions) {
    // Lists the allowed questions by trying all 4 × 4 × 4 × 2 × 2 = 256 texts. Each first result
    // from 1 to 4 arises in 3 ways and can be continued in 3 ways, which leaves 4 × 3 × 3 = 36
    // questions, each starting at a count of 0.
    std::map<std::string, int> allowed;
    for (Whole a = 1; a <= 4; ++a) {
        for (Whole b = 1; b <= 4; ++b) {
            for (Whole c = 1; c <= 4; ++c) {
                for (const char* op1 : {"+", "-"}) {
                    for (const char* op2 : {"+", "-"}) {
                        const std::string text = std::to_string(a) + " " + op1 + " " +
                                                 std::to_string(b) + " " + op2 + " " +
                                                 std::to_string(c) + " =";
                        const ChainCheck r = read_chain(text);
                        // Tests the intermediate result as well: 3 + 4 - 4 ends at 3 but passes
                        // through 7, so it is left out.
                        if (r.first >= 1 && r.first <= 4 && r.value >= 1 && r.value <= 4) {
                            allowed[text] = 0;
                        }
                    }
                }
            }
        }
    }
    const int per_question = 400;
    // 400 × 36 = 14400 draws. Taking the total from the map keeps the mean at 400 if the range
    // above is changed.
    const auto count = static_cast<std::size_t>(per_question) * allowed.size();
    for (const Question& q : drawn({.chain = true}, {"+", "-"}, 1, 4, 5, count)) {
        const auto found = allowed.find(q.text());
        // Must be fatal, as the next line dereferences the iterator.
        ASSERT_NE(found, allowed.end()) << q.text();
        ++found->second;
    }
    for (const auto& [text, seen] : allowed) {
        // Binomial with mean 400: six standard deviations are 120.
        EXPECT_NEAR(seen, per_question, 120) << text;
    }
}

// ---- 估算 ----

// n rounded half up at its first digit, worked on its digits.
Whole rounded_by_digits(Whole n) {
    // One-digit numbers stay as they are, which also guarantees the second digit read below.
    if (n < 10) return n;
    std::string digits = std::to_string(n);
    Whole lead = digits[0] - '0';
    // Only the second digit decides, so 449 goes to 400 and is not first rounded to 450 and then
    // up to 500.
    if (digits[1] >= '5') ++lead;
    // A lead of 9 may have become 10; multiplying needs no special case for it, as 95 gives 10 ×
    // 10 = 100.
    return lead * static_cast<Whole>(std::pow(10, digits.size() - 1));
}

// The nearest multiple of divisor × (the place of the quotient's first digit), found by walking
// the multiples.
Whole dividend_by_walking(Whole dividend, Whole divisor) {
    // Finds the place of the quotient's first digit: 842 / 4 is 210, so place ends at 100. A
    // quotient below 10 leaves it at 1. The dividend must not be smaller than the divisor, or the
    // quotient has no first digit.
    Whole place = 1;
    while (place * 10 <= dividend / divisor) place *= 10;
    const Whole step = divisor * place;
    // Starts at the first multiple, so the result is never 0.
    Whole best = step;
    // Going one step past the dividend makes sure the multiple just above it is tried too: 47 with
    // step 6 needs 48, not only 42.
    for (Whole m = step; m <= dividend + step; m += step) {
        const Whole gap = m > dividend ? m - dividend : dividend - m;
        const Whole best_gap = best > dividend ? best - dividend : dividend - best;
        // A tie goes to the larger multiple: for 45 and step 6 both 42 and 48 are 3 away, and 48
        // wins.
        if (gap < best_gap || (gap == best_gap && m > best)) best = m;
    }
    return best;
}

// Calls estimate_question directly, with no random source, so each expected card is fixed text.
TEST(EstimateKind, TextbookExamplesRoundAsTheBookDoes) {
    struct Case {
        Whole a;
        Operation operation;
        Whole b;
        const char* text;
        const char* card;
    };
    // The division rows show that the dividend goes to a multiple of the divisor rather than to a
    // round number: 47 ÷ 6 uses 48, not 50. 95 + 14 covers a carry into a new digit, and 198 × 4 a
    // one-digit factor that stays unchanged.
    const std::vector<Case> cases{
        {398, Operation::add, 203, "398 + 203 ≈", "400 + 200 = 600"},
        {49, Operation::multiply, 21, "49 × 21 ≈", "50 × 20 = 1000"},
        {362, Operation::divide, 6, "362 ÷ 6 ≈", "360 ÷ 6 = 60"},
        {47, Operation::divide, 6, "47 ÷ 6 ≈", "48 ÷ 6 = 8"},
        {842, Operation::divide, 4, "842 ÷ 4 ≈", "800 ÷ 4 = 200"},
        {95, Operation::add, 14, "95 + 14 ≈", "100 + 10 = 110"},
        {612, Operation::subtract, 285, "612 - 285 ≈", "600 - 300 = 300"},
        {198, Operation::multiply, 4, "198 × 4 ≈", "200 × 4 = 800"},
    };
    for (const Case& c : cases) {
        const Question q = estimate_question(c.a, c.operation, c.b);
        EXPECT_EQ(q.text(), c.text);
        EXPECT_EQ(q.answer_text(), c.card);
        const QuestionDict dict = q.to_dict();
        ASSERT_TRUE(dict.kind);
        EXPECT_EQ(dict.kind->kind, "estimate");
    }
}

// Numbers of one machine word are worked out in it, larger ones as cpp_int: both give the
// same roundings and common denominators on either side of the border.
TEST(TopicKinds, NumbersOnBothSidesOfAMachineWordWorkOutAlike) {
    // Numbers are given as text because the last one exceeds 64 bits. 1449999999999999999 must go
    // down, since its second digit is 4; rounding it in stages would push it up to
    // 2000000000000000000.
    const struct {
        const char* n;
        const char* rounded;
    } roundings[] = {
        {"999999999999999999", "1000000000000000000"},
        {"1000000000000000000", "1000000000000000000"},
        {"1449999999999999999", "1000000000000000000"},
        {"1500000000000000001", "2000000000000000000"},
        {"95000000000000000000", "100000000000000000000"},
    };
    for (const auto& r : roundings) {
        EXPECT_EQ(to_decimal(rounded_to_highest_place(Integer(r.n))), r.rounded) << r.n;
    }
    EXPECT_EQ(estimated_dividend(Integer(362), Integer(6)), Integer(360));
    // The pair above with 18 zeros added to the dividend, which takes it past 64 bits; the result
    // must be the same digits with the same zeros.
    EXPECT_EQ(to_decimal(estimated_dividend(Integer("362000000000000000000"), Integer(6))),
              "360000000000000000000");
    EXPECT_EQ(common_denominator_question(Fraction(2, 3), Fraction(3, 4)).answer_text(),
              "8/12 和 9/12");
    // 2^40 and 3 share no factor, so the common denominator is 3 × 2^40 = 3298534883328 and 2/3
    // becomes 2 × 2^40 over it.
    const Integer wide = Integer(1) << 40;  // 1099511627776
    EXPECT_EQ(common_denominator_question(Fraction(1, wide), Fraction(2, 3)).answer_text(),
              "3/3298534883328 和 2199023255552/3298534883328");
}

TEST(EstimateKind, EveryAnswerIsTheRoundedExpressionWorkedOut) {
    struct Case {
        const char* name;
        std::vector<std::string> operators;
        Whole min, max;
    };
    // The second case has no one-digit number in its range, yet ÷ is still expected to use
    // divisors from 2 to 9.
    const std::vector<Case> cases{{"all four to 100", {"+", "-", "×", "÷"}, 1, 100},
                                  {"three digits", {"+", "-", "×", "÷"}, 100, 999},
                                  {"÷ to 10000", {"÷"}, 1, 10000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            for (const Question& q : drawn({.estimate = true}, c.operators, c.min, c.max, seed)) {
                ASSERT_EQ(q.kind(), QuestionKind::estimate);
                const std::vector<std::string> w = words_of(q.text());
                // The words are a, the sign, b and "≈"; the fatal check protects the indexing that
                // follows.
                ASSERT_EQ(w.size(), 4u) << q.text();
                EXPECT_EQ(w[3], "≈");
                const Whole a = std::stoll(w[0]);
                const Whole b = std::stoll(w[2]);
                const std::string& op = w[1];
                // One-digit numbers round to themselves, so an operand below 10 would leave
                // nothing to estimate.
                EXPECT_TRUE(a >= c.min && a <= c.max && a >= 10) << q.text();
                // rb starts as b because a divisor is never rounded; the other signs overwrite it.
                Whole ra = 0, rb = b, value = 0;
                if (op == "÷") {
                    // The divisor is held to 2 .. 9 and not to the case's range, unlike the second
                    // operand of the other signs.
                    EXPECT_TRUE(b >= 2 && b <= 9) << q.text();
                    ra = dividend_by_walking(a, b);
                    // The estimate must divide exactly, or the integer division on the next line
                    // would hide a remainder.
                    EXPECT_EQ(ra % b, 0);
                    value = ra / b;
                } else {
                    EXPECT_TRUE(b >= c.min && b <= c.max && b >= 10) << q.text();
                    ra = rounded_by_digits(a);
                    rb = rounded_by_digits(b);
                    EXPECT_NE(rb, b) << "an operand already round: " << q.text();
                    value = op == "+" ? ra + rb : op == "-" ? ra - rb : ra * rb;
                }
                EXPECT_NE(ra, a) << "nothing to estimate: " << q.text();
                // Rules out differences that vanish after rounding, such as 52 - 49, which would
                // become 50 - 50 = 0.
                EXPECT_GT(value, 0) << q.text();
                // Compares the whole card, so the rounded operands are checked along with the
                // result; a right result from wrong roundings still fails.
                EXPECT_EQ(q.answer_text(), std::to_string(ra) + " " + op + " " +
                                               std::to_string(rb) + " = " + std::to_string(value));
            }
        }
    }
}

// ---- 比 and 百分数 ----

struct Exact {
    // Meant to be in lowest terms, since the tests compare numerators and denominators separately.
    Whole numerator;
    Whole denominator;
};

// Expects positive parts: the sign is not moved to the numerator and 0/0 has no special case.
Exact reduced(Whole n, Whole d) {
    const Whole g = std::gcd(n, d);
    return {n / g, d / g};
}

// "12", "0.6", "1/2".
Exact read_number(const std::string& text) {
    // Looks for a slash first, then a point, and otherwise reads a whole number. "0.6" becomes 06
    // over 10 and reduces to 3/5, so the same value compares equal whichever way it is written.
    if (const auto slash = text.find('/'); slash != std::string::npos) {
        return reduced(std::stoll(text.substr(0, slash)), std::stoll(text.substr(slash + 1)));
    }
    if (const auto point = text.find('.'); point != std::string::npos) {
        const std::string fraction = text.substr(point + 1);
        return reduced(std::stoll(text.substr(0, point) + fraction),
                       static_cast<Whole>(std::pow(10, fraction.size())));
    }
    return {std::stoll(text), 1};
}

TEST(RatioKind, EachRatioIsSimplifiedOrValuedExactly) {
    const std::string brackets = "（ ）";
    for (const RatioForm form : {RatioForm::simplify, RatioForm::value}) {
        SCOPED_TRACE(form == RatioForm::simplify ? "simplify" : "value");
        std::map<std::string, int> shapes;  // whole, decimal, fraction
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            for (const Question& q : drawn({.ratio = form}, {"+"}, 1, 100, seed)) {
                ASSERT_EQ(q.kind(), QuestionKind::ratio);
                const std::vector<std::string> w = words_of(q.text());
                // Only the first four words are used: x, ":", y and "=". The blanks after them are
                // compared as part of the full text further down, so the word count has just a
                // lower limit.
                ASSERT_GE(w.size(), 4u) << q.text();
                EXPECT_EQ(w[1], ":");
                EXPECT_EQ(w[3], "=");
                const Exact x = read_number(w[0]);
                const Exact y = read_number(w[2]);
                // Classified by the first term alone; the second may be written in another shape
                // without being counted.
                ++shapes[w[0].find('/') != std::string::npos   ? "fraction"
                         : w[0].find('.') != std::string::npos ? "decimal"
                                                               : "whole"];
                // Both terms are reduced, so this also refuses equal values in different writing,
                // such as 0.5 : 1/2.
                EXPECT_FALSE(x.numerator == y.numerator && x.denominator == y.denominator);
                // x / y in lowest terms.
                const Exact ratio =
                    reduced(x.numerator * y.denominator, x.denominator * y.numerator);
                if (form == RatioForm::simplify) {
                    EXPECT_EQ(q.text(), w[0] + " : " + w[2] + " = " + brackets + ":" + brackets);
                    EXPECT_EQ(q.answer_text(), std::to_string(ratio.numerator) + " : " +
                                                   std::to_string(ratio.denominator));
                    // Only two whole numbers can be in simplest form already. 12 : 18 passes with
                    // gcd 6 and 3 : 5 would fail, while a ratio with a decimal or a fraction has
                    // work left whatever its numerators share.
                    if ((w[0] + w[2]).find_first_of("./") == std::string::npos) {
                        EXPECT_NE(std::gcd(x.numerator, y.numerator), 1) << "already simplest";
                    }
                } else {
                    EXPECT_EQ(q.text(), w[0] + " : " + w[2] + " = " + brackets);
                    // A whole value is written without a denominator, so 12 : 4 must give "3" and
                    // not "3/1".
                    EXPECT_EQ(q.answer_text(), ratio.denominator == 1
                                                   ? std::to_string(ratio.numerator)
                                                   : std::to_string(ratio.numerator) + "/" +
                                                         std::to_string(ratio.denominator));
                }
            }
        }
        EXPECT_EQ(shapes.size(), 3u) << "whole numbers, decimals and fractions all appear";
    }
}

TEST(PercentKind, EveryConversionIsExact) {
    std::map<std::string, int> forms;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        for (const Question& q : drawn({.percent = true}, {"+"}, 1, 100, seed)) {
            ASSERT_EQ(q.kind(), QuestionKind::percent);
            const std::string& text = q.text();
            // The two endings differ after the shared blank, so a text can match at most one. One
            // that matches neither fails the fatal check in the else branch.
            const std::string to_percent = " = （ ）%";
            const std::string to_fraction = " = （ ）（填分数）";
            if (text.ends_with(to_fraction)) {
                ++forms["fraction"];
                const std::string number = text.substr(0, text.size() - to_fraction.size());
                ASSERT_TRUE(number.ends_with("%")) << text;
                const Whole percent = std::stoll(number.substr(0, number.size() - 1));
                EXPECT_TRUE(percent >= 1 && percent <= 99);
                const Exact answer = read_number(q.answer_text());
                // For 40% the expected answer is 2/5, and an unreduced 40/100 only passes the
                // value check because read_number reduces it too.
                const Exact expected = reduced(percent, 100);
                EXPECT_EQ(answer.numerator, expected.numerator) << text;
                EXPECT_EQ(answer.denominator, expected.denominator) << text;
                // The value alone would also accept "0.4" for 40%; asking for a slash enforces the
                // fraction that the question demands.
                EXPECT_NE(q.answer_text().find('/'), std::string::npos) << text;
            } else {
                ASSERT_TRUE(text.ends_with(to_percent)) << text;
                const std::string number = text.substr(0, text.size() - to_percent.size());
                ++forms[number.find('/') != std::string::npos ? "from fraction" : "from decimal"];
                const Exact value = read_number(number);
                // Only values that are whole percentages may be asked: 3/4 gives 300 / 4 = 75, but
                // 3/8 leaves 4 over from 300 / 8. The check comes first because the next division
                // would drop that remainder.
                ASSERT_EQ((value.numerator * 100) % value.denominator, 0) << "not exact: " << text;
                EXPECT_EQ(q.answer_text(),
                          std::to_string(value.numerator * 100 / value.denominator) + "%");
                // Values stay below 100%.
                EXPECT_LT(value.numerator, value.denominator) << text;
            }
        }
    }
    // Both sources of a percentage, decimals and fractions, and the way back from a percentage
    // must turn up over the 40 seeds.
    EXPECT_EQ(forms.size(), 3u);
}

// ---- refusals and mixing ----

TEST(TopicKinds, SettingsThatAllowNoQuestionAreRefusedByName) {
    struct Case {
        const char* name;
        GenerationOptions options;
        std::vector<std::string> operators;
        Whole min, max;
        const char* names;  // a part of the refusal
    };
    // Each case fails for its own reason. From 50 to 100 the smallest sum, 50 + 50, already
    // reaches 100, so no third operand fits. The range 10 .. 10 holds only a number that is
    // already round. The last three combine a kind with a setting it does not accept.
    const std::vector<Case> cases{
        {"chain without + or -", {.chain = true}, {"×", "÷"}, 1, 100, "连加连减"},
        {"chain over a narrow range", {.chain = true}, {"+"}, 50, 100, "连加连减"},
        {"estimate of one-digit numbers", {.estimate = true}, {"+"}, 1, 9, "估算"},
        {"estimate of round numbers", {.estimate = true}, {"+"}, 10, 10, "估算"},
        {"chain with blanks", {.blank = BlankPlace::any, .chain = true}, {"+"}, 1, 100, "填空"},
        {"percent with fractions",
         {.numbers = {.fractions = FractionKind::same}, .percent = true},
         {"+"},
         1,
         100,
         "分数"},
        {"estimate with remainders",
         {.division = DivisionRule::remainder, .estimate = true},
         {"÷"},
         1,
         100,
         "除法"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // Nothing is drawn: the constructor itself has to refuse, so bad settings surface
            // before a random source is needed.
            QuestionPlan plan(c.options, c.operators, c.min, c.max);
            ADD_FAILURE() << "not refused";
        } catch (const QuestionSettingsError& e) {
            EXPECT_NE(std::string(e.what()).find(c.names), std::string::npos) << e.what();
        }
    }
}

TEST(TopicKinds, ChosenKindsMixAndUniqueListsHoldNoRepeat) {
    // Four kinds are switched on at once, which is what the count of 4 and the mean of 100 below
    // rest on.
    const GenerationOptions options{.unique = true,
                                    .chain = true,
                                    .estimate = true,
                                    .ratio = RatioForm::simplify,
                                    .percent = true};
    std::map<QuestionKind, int> kinds;
    std::set<std::string> texts;
    for (const Question& q : drawn(options, {"+", "-"}, 1, 100, 3, 400)) {
        ++kinds[q.kind()];
        // insert reports false for a text already in the set, which is how a repeat is noticed.
        EXPECT_TRUE(texts.insert(q.text()).second) << q.text();
    }
    EXPECT_EQ(kinds.size(), 4u);
    // 400 questions over four kinds give a mean of 100; the margin of 40 is over four standard
    // deviations of an even, independent choice (one is near 9).
    for (const auto& [kind, seen] : kinds) EXPECT_NEAR(seen, 100, 40);

    // 1..3 holds 1 + 1 + 1, 1 + 1 - 1, ...: far fewer than 100 distinct chains.
    RandomSource random(1);
    // Each first result from 1 to 3 arises in 2 ways and can be continued in 2 ways, so there are
    // 3 × 2 × 2 = 12 chains. The settings are therefore valid and the plan is built outside the
    // check; it is the request for 100 unique ones that must throw.
    const QuestionPlan few({.unique = true, .chain = true}, {"+", "-"}, 1, 3);
    EXPECT_THROW(few.draw_questions(100, random), QuestionSettingsError);
}

}  // namespace
}  // namespace mathpractice
