// 解方程 with decimal places: every equation drawn over seeds 1 to 40 is worked out again here
// in exact tenths and hundredths, each number written keeps to the places and the range, and
// the textbook's own examples come out as the book writes them.

#include "questions/decimal_equations.hpp"
#include "questions/generation_options.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace mathpractice {
namespace {

// A product of two such values is in 10^-8, so the checks below multiply a lone number by scale
// once more before comparing: 0.5 × 4 = 2 is 5000 * 40000 == 20000 * 10000.
constexpr std::int64_t scale = 10000;  // every number is read in 10^-4

struct Read {
    std::int64_t units;  // in 10^-4
    // Digits written after the point, so "1.50" would count 2 although its units equal those of
    // "1.5".
    int places;
};

// "1.5" splits into "1" and "5", the fraction is padded to "5000", and the result is 15000 units
// with 1 place. Without a point, substr(0, npos) takes the whole text and the fraction becomes
// "0000". More than four places would give wrong units, as the padding only lengthens.
Read read(const std::string& text) {
    const std::size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    // Counted before the padding, which would otherwise make it at least 4.
    const int places = static_cast<int>(fraction.size());
    while (fraction.size() < 4) fraction += '0';
    return {std::stoll(whole) * scale + std::stoll(fraction), places};
}

// Whether x solves the equation `text`, every number of which keeps to `places` and lo..hi.
void check(const std::string& text, const std::string& answer, int places, std::int64_t lo,
           std::int64_t hi) {
    // The inner group does not capture, so each number in a pattern adds exactly one entry to the
    // match.
    static const std::string num = "([0-9]+(?:\\.[0-9]+)?)";
    ASSERT_EQ(answer.rfind("x = ", 0), 0u) << answer;
    // The solution goes first and the equation's numbers follow in written order, so below v[0] is
    // x and v[1] onwards are the numbers as read from left to right.
    std::vector<std::string> numbers{answer.substr(4)};
    std::smatch m;
    const auto matches = [&](const std::string& pattern) {
        if (!std::regex_match(text, m, std::regex(pattern))) return false;
        // m[0] is the whole match, so the captured numbers start at 1.
        for (std::size_t i = 1; i < m.size(); ++i) numbers.push_back(m[i]);
        return true;
    };
    std::vector<std::int64_t> v;
    const auto values = [&] {
        for (const std::string& number : numbers) {
            const Read r = read(number);
            EXPECT_LE(r.places, places) << text;
            // With lo at 0 the floor is still one unit, which refuses a written zero.
            EXPECT_GE(r.units, std::max<std::int64_t>(lo * scale, 1)) << text;
            EXPECT_LE(r.units, hi * scale) << text;
            v.push_back(r.units);
        }
    };
    if (matches("x \\+ " + num + " = " + num)) {
        values();
        EXPECT_EQ(v[0] + v[1], v[2]) << text;
    } else if (matches("x - " + num + " = " + num)) {
        values();
        EXPECT_EQ(v[0] - v[1], v[2]) << text;
    } else if (matches(num + " - x = " + num)) {
        values();
        EXPECT_EQ(v[1] - v[0], v[2]) << text;
    } else if (matches(num + "x = " + num)) {
        values();
        // A coefficient of 1 would be written as a plain x, so it is not accepted here.
        EXPECT_NE(v[1], scale) << text;
        EXPECT_EQ(v[1] * v[0], v[2] * scale) << text;
    } else if (matches("x ÷ " + num + " = " + num)) {
        values();
        EXPECT_NE(v[1], scale) << text;
        // Multiplied out to avoid a division: x ÷ 4 = 0.3 with x = 1.2 gives 12000 * 10000 ==
        // 40000 * 3000.
        EXPECT_EQ(v[0] * scale, v[1] * v[2]) << text;
    } else if (matches(num + "x \\+ " + num + " = " + num)) {
        values();
        // For 2x + 0.8 = 3.8 and x = 1.5 this is 20000 * 15000 + 8000 * 10000 == 38000 * 10000.
        EXPECT_EQ(v[1] * v[0] + v[2] * scale, v[3] * scale) << text;
    } else if (matches(num + "\\(x \\+ " + num + "\\) = " + num)) {
        values();
        EXPECT_EQ(v[1] * (v[0] + v[2]), v[3] * scale) << text;
    } else {
        ADD_FAILURE() << "not an equation of the book: " << text;
    }
}

TEST(DecimalEquation, EveryEquationIsWorkedOutAgain) {
    struct Case {
        std::vector<std::string> ops;
        int places;
        std::int64_t lo, hi;
    };
    const std::vector<Case> cases{
        {{"+", "-", "×", "÷"}, 1, 1, 100},
        {{"+", "×"}, 2, 0, 10},
        {{"×", "÷"}, 1, 1, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.places);
        GenerationOptions options;
        options.equation = true;
        options.numbers.decimals = c.places;
        const QuestionPlan plan(options, c.ops, c.lo, c.hi);
        std::set<std::string> forms;
        bool decimal_solution = false;
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            RandomSource random(seed);
            for (const Question& q : plan.draw_questions(20, random)) {
                EXPECT_EQ(q.kind(), QuestionKind::equation);
                check(q.text(), q.answer_text(), c.places, c.lo, c.hi);
                decimal_solution =
                    decimal_solution || q.answer_text().find('.') != std::string::npos;
            }
        }
        // The places are only an upper limit, so a list of whole numbers alone would pass check();
        // at least one solution must have a point.
        EXPECT_TRUE(decimal_solution);
    }
}

TEST(DecimalEquation, TheBooksExamples) {
    struct Case {
        EquationForm form;
        // Digits first, then places: Decimal(27, 1) is 2.7. The one-step forms leave b at zero.
        Decimal x, a, b;
        const char* text;
        std::vector<std::string> steps;
    };
    const std::vector<Case> cases{
        {EquationForm::add,
         Decimal(27, 1),
         Decimal(15, 1),
         Decimal(0, 0),
         "x + 1.5 = 4.2",
         {"x = 4.2 - 1.5", "x = 2.7"}},
        {EquationForm::multiply,
         Decimal(4, 0),
         Decimal(5, 1),
         Decimal(0, 0),
         "0.5x = 2",
         {"x = 2 ÷ 0.5", "x = 4"}},
        {EquationForm::divide,
         Decimal(12, 1),
         Decimal(4, 0),
         Decimal(3, 1),
         "x ÷ 4 = 0.3",
         {"x = 0.3 × 4", "x = 1.2"}},
        {EquationForm::multiply_add,
         Decimal(15, 1),
         Decimal(2, 0),
         Decimal(8, 1),
         "2x + 0.8 = 3.8",
         {"2x = 3", "x = 1.5"}},
    };
    for (const Case& c : cases) {
        const Question q = decimal_equation_question(c.form, c.x, c.a, c.b);
        EXPECT_EQ(q.text(), c.text);
        EXPECT_EQ(q.steps(), c.steps) << c.text;
        EXPECT_EQ(q.answer_text(), c.steps.back());
    }
    // A coefficient of 1 is refused, and so is 2 - 2.5 below, which would come out negative.
    EXPECT_THROW(decimal_equation_question(EquationForm::multiply, Decimal(2, 0), Decimal(1, 0)),
                 std::invalid_argument);
    EXPECT_THROW(decimal_equation_question(EquationForm::subtract, Decimal(2, 0), Decimal(25, 1)),
                 std::invalid_argument);
}

TEST(DecimalEquation, FractionsAndAnEmptyRangeAreRefused) {
    GenerationOptions options;
    options.equation = true;
    options.numbers.fractions = FractionKind::same;
    EXPECT_THROW(QuestionPlan(options, {"+"}, 1, 10), QuestionSettingsError);
    GenerationOptions tight;
    tight.equation = true;
    tight.numbers.decimals = 1;
    // The range 0 to 0 holds no number above zero; the constructor itself throws, before any draw.
    EXPECT_THROW(QuestionPlan(tight, {"+"}, 0, 0), QuestionSettingsError);
}

}  // namespace
}  // namespace mathpractice
