// Fractions as grades 3 and 5 have them: answers over the common denominator, not reduced
// (同分母分数加减), 约分 and 通分. Each text is read back and its answer worked out again with
// plain integers over seeds 1 to 40.

#include "questions/generation_options.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace mathpractice {
namespace {

using Whole = std::int64_t;

// A fraction exactly as a question shows it: nothing here reduces it, so 2/4 and 1/2 stay
// different values. The tests read operands into it and work out the expected answer from top and
// bottom.
struct Ratio {
    Whole top = 0;
    Whole bottom = 1;
};

// "7/10" as it is written, not reduced; "1" as 1/1.
Ratio read_written(const std::string& text) {
    const auto slash = text.find('/');
    // A text without a slash is a whole number and gets bottom 1, so lcm and the scaling of tops
    // work on it unchanged.
    if (slash == std::string::npos) return {std::stoll(text), 1};
    return {std::stoll(text.substr(0, slash)), std::stoll(text.substr(slash + 1))};
}

std::vector<std::string> words_of(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    // Splits at runs of whitespace, so "1/10 + 7/10 =" gives four words and an empty text gives
    // none.
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

std::vector<Question> drawn(const GenerationOptions& options, std::vector<std::string> operators,
                            std::uint64_t seed, std::size_t count = 60) {
    // The source is made here from the seed, so the same arguments give the same list and a
    // failing seed can be drawn again alone.
    RandomSource random(seed);
    return QuestionPlan(options, std::move(operators), 1, 100).draw_questions(count, random);
}

// The blank as it is printed: two full-width brackets of three UTF-8 bytes each around a plain
// space, 7 bytes in all. words_of would split it at that space, so the reduce test searches for it
// as a whole.
const std::string brackets = "\uFF08 \uFF09";

TEST(UnreducedFractions, AnswersStayOverTheCommonDenominator) {
    struct Case {
        const char* name;
        FractionKind kind;
        bool within;
        std::vector<std::string> operators;
    };
    const std::vector<Case> cases{
        {"same denominators", FractionKind::same, false, {"+", "-"}},
        {"same, sums at most 1", FractionKind::same, true, {"+"}},
        {"different denominators", FractionKind::different, false, {"+", "-"}},
        {"different, within", FractionKind::different, true, {"+", "-"}},
    };
    bool saw_unreduced = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GenerationOptions options{.within = c.within};
        options.numbers = {.fractions = c.kind, .unreduced = true};
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            for (const Question& q : drawn(options, c.operators, seed)) {
                const std::vector<std::string> w = words_of(q.text());
                ASSERT_EQ(w.size(), 4u) << q.text();
                const Ratio a = read_written(w[0]);
                const Ratio b = read_written(w[2]);
                // For 1/4 and 1/6 this is 12 and the tops become 3 and 2, so their sum is 5/12.
                // With equal denominators the tops are used as they are.
                const Whole common = std::lcm(a.bottom, b.bottom);
                const Whole top = w[1] == "+"
                                      ? a.top * (common / a.bottom) + b.top * (common / b.bottom)
                                      : a.top * (common / a.bottom) - b.top * (common / b.bottom);
                // ASSERT, since the quotient and remainder taken below would carry a minus sign
                // for a negative top.
                ASSERT_GE(top, 0) << q.text();
                const std::string& answer = q.answer_text();
                // A whole result is written without a denominator: 3/10 + 7/10 must read 1, and a
                // fraction less itself must read 0. The continue also keeps such results from
                // counting as unreduced.
                if (top % common == 0) {
                    EXPECT_EQ(answer, std::to_string(top / common)) << q.text();
                    continue;
                }
                // With within the result is one fraction and at most 1; top equal to common was
                // handled above, so what is left here must be below it.
                if (c.within) {
                    EXPECT_EQ(answer, std::to_string(top) + "/" + std::to_string(common))
                        << q.text();
                    EXPECT_LE(top, common) << q.text();
                } else if (top < common) {
                    EXPECT_EQ(answer, std::to_string(top) + "/" + std::to_string(common))
                        << q.text();
                } else {
                    // Above 1 the answer is a mixed number whose fraction part stays unreduced
                    // too: 7/10 + 9/10 has top 16 over 10 and reads 1 6/10.
                    EXPECT_EQ(answer, std::to_string(top / common) + " " +
                                          std::to_string(top % common) + "/" +
                                          std::to_string(common))
                        << q.text();
                }
                if (std::gcd(top, common) != 1) saw_unreduced = true;
            }
        }
    }
    // Without at least one result whose top and bottom share a factor, the checks above would pass
    // just as well for a generator that reduces its answers.
    EXPECT_TRUE(saw_unreduced);
}

TEST(UnreducedFractions, TheTextbookExampleIsNotReduced) {
    GenerationOptions options;
    // A single allowed denominator leaves only tenths, so the wanted pair has a good chance to
    // come up in up to 40 lists of 60.
    options.numbers = {.fractions = FractionKind::same,
                       .min_denominator = 10,
                       .max_denominator = 10,
                       .unreduced = true};
    bool found = false;
    for (std::uint64_t seed = 1; seed <= 40 && !found; ++seed) {
        for (const Question& q : drawn(options, {"+"}, seed)) {
            if (q.text() != "1/10 + 7/10 =") continue;
            EXPECT_EQ(q.answer_text(), "8/10");
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

TEST(ReduceKind, EachFractionIsWrittenOverTheSmallerDenominator) {
    std::set<std::string> texts;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        GenerationOptions options{.reduce = true};
        // The checks below hold the denominator asked for to these bounds, not the given one,
        // which is a multiple of it.
        options.numbers.min_denominator = 2;
        options.numbers.max_denominator = 9;
        for (const Question& q : drawn(options, {"+"}, seed)) {
            ASSERT_EQ(q.kind(), QuestionKind::reduce);
            const std::string& text = q.text();
            // "6/8 = （ ）/4"
            const auto equals = text.find(" = " + brackets + "/");
            ASSERT_NE(equals, std::string::npos) << text;
            const Ratio given = read_written(text.substr(0, equals));
            // Skips the equals sign with its two spaces, the blank and the slash. In "6/8 = （ ）/4"
            // the match is at byte 3, so the number starts at 3 + 3 + 7 + 1 = 14.
            const Whole target = std::stoll(text.substr(equals + 3 + brackets.size() + 1));
            EXPECT_GE(target, 2) << text;
            EXPECT_LE(target, 9) << text;
            // ASSERT before the division: factor is exact only when target divides the given
            // bottom.
            ASSERT_EQ(given.bottom % target, 0) << text;
            const Whole factor = given.bottom / target;
            // A factor of 1 would ask for the fraction already shown.
            EXPECT_GE(factor, 2) << text;
            ASSERT_EQ(given.top % factor, 0) << text;
            EXPECT_LT(given.top, given.bottom) << text;
            // 6/8 over 4 has factor 2 and answer 3. The result need not be in lowest terms: 4/8
            // over 4 with answer 2 passes as well.
            EXPECT_EQ(q.answer_text(), std::to_string(given.top / factor)) << text;
            texts.insert(text);
        }
    }
    // Among 2,400 questions, more than 100 different texts show that the draw does not keep to a
    // few fractions.
    EXPECT_GT(texts.size(), 100u);
}

TEST(CommonDenominatorKind, BothFractionsGoOverTheLeastCommonDenominator) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        for (const Question& q : drawn({.common_denominator = true}, {"+"}, seed)) {
            ASSERT_EQ(q.kind(), QuestionKind::common_denominator);
            // "把 2/3 和 3/4 通分"
            const std::vector<std::string> w = words_of(q.text());
            ASSERT_EQ(w.size(), 5u) << q.text();
            EXPECT_EQ(w[0], "把");
            EXPECT_EQ(w[4], "通分");
            const Ratio a = read_written(w[1]);
            const Ratio b = read_written(w[3]);
            EXPECT_NE(a.bottom, b.bottom) << q.text();
            for (const Ratio& r : {a, b}) {
                EXPECT_EQ(std::gcd(r.top, r.bottom), 1) << q.text();
                EXPECT_TRUE(r.top >= 1 && r.top < r.bottom) << q.text();
                // The options set no denominators, so 2 to 12 is the range the plan must use by
                // default.
                EXPECT_TRUE(r.bottom >= 2 && r.bottom <= 12) << q.text();
            }
            // For 2/3 and 3/4 this is 12, so the answer must read 8/12 和 9/12. When one
            // denominator divides the other, as in 1/2 and 1/4, only one fraction changes: 2/4 和
            // 1/4.
            const Whole common = std::lcm(a.bottom, b.bottom);
            const auto over = [&](const Ratio& r) {
                return std::to_string(r.top * (common / r.bottom)) + "/" + std::to_string(common);
            };
            EXPECT_EQ(q.answer_text(), over(a) + " 和 " + over(b)) << q.text();
        }
    }
}

TEST(GradeFractions, SettingsThatAllowNoQuestionAreRefusedByName) {
    struct Case {
        const char* name;
        GenerationOptions options;
        std::vector<std::string> operators;
        const char* names;  // a part of the refusal
    };
    // Changes and returns its own copy, so a row can join number settings to other settings in one
    // expression.
    const auto with_numbers = [](GenerationOptions options, ExactNumberOptions numbers) {
        options.numbers = numbers;
        return options;
    };
    const std::vector<Case> cases{
        {"unreduced without fractions", with_numbers({}, {.unreduced = true}), {"+"}, "不约分"},
        {"unreduced mixed numbers",
         with_numbers({}, {.fractions = FractionKind::mixed, .unreduced = true}),
         {"+"},
         "不约分"},
        {"unreduced products",
         with_numbers({}, {.fractions = FractionKind::same, .unreduced = true}),
         {"+", "×"},
         "不约分"},
        {"unreduced decimals",
         with_numbers({}, {.decimals = 1, .unreduced = true}),
         {"+"},
         "不约分"},
        {"common denominator of one denominator",
         with_numbers({.common_denominator = true}, {.min_denominator = 6, .max_denominator = 6}),
         {"+"},
         "通分"},
        {"reduce over a bad denominator range",
         with_numbers({.reduce = true}, {.min_denominator = 1, .max_denominator = 6}),
         {"+"},
         "约分"},
        {"reduce with blanks", {.blank = BlankPlace::any, .reduce = true}, {"+"}, "填空"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // The constructor alone must refuse; nothing is drawn. With 6 as the only denominator,
            // for example, no two different ones exist to bring together.
            QuestionPlan plan(c.options, c.operators, 1, 100);
            ADD_FAILURE() << "not refused";
        } catch (const QuestionSettingsError& e) {
            // Looks for the setting's name within the message, so the rest of the wording may
            // change.
            EXPECT_NE(std::string(e.what()).find(c.names), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace mathpractice
