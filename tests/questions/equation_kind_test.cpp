// 解方程, checked by a worker of its own: the equation is read back, the solution from the answer
// put in for x and both sides worked out again with plain integers (a small parser of its own,
// not the program's helpers), and so is every line of the working, over seeds 1 to 40.

#include "questions/equation_questions.hpp"
#include "questions/generation_options.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace mathpractice {
namespace {

using Whole = std::int64_t;

// Works out an expression of whole numbers, x, + - × ÷ and brackets, a number right before x or
// "(" multiplying it ("3x", "2(x + 1)"); a division must come out whole.
class Evaluator {
  public:
    Evaluator(std::string text, Whole x) : text_(std::move(text)), x_(x) {}

    // Reads one sum and then insists that the text is used up; otherwise a stray bracket or
    // unknown sign would end the reading early and go unnoticed. at_ is not reset, so an Evaluator
    // serves for one call.
    Whole whole() {
        const Whole value = sum();
        skip_spaces();
        EXPECT_EQ(at_, text_.size()) << "left over in " << text_;
        return value;
    }

  private:
    void skip_spaces() {
        while (at_ < text_.size() && text_[at_] == ' ') ++at_;
    }
    // Steps over the token only if it comes next, though leading spaces are skipped either way.
    // Tokens are strings because × and ÷ take more than one byte.
    bool take(const std::string& token) {
        skip_spaces();
        if (text_.compare(at_, token.size(), token) != 0) return false;
        at_ += token.size();
        return true;
    }
    // Lowest level of the grammar: products are added and subtracted from left to right, so "20 -
    // 8 + 3" is 15.
    Whole sum() {
        Whole value = product();
        for (;;) {
            if (take("+")) {
                value += product();
            } else if (take("-")) {
                value -= product();
            } else {
                return value;
            }
        }
    }
    // Binds tighter than sum() because it collects all its factors before returning there.
    Whole product() {
        Whole value = factor();
        for (;;) {
            if (take("×")) {
                value *= factor();
            } else if (take("÷")) {
                const Whole divisor = factor();
                EXPECT_NE(divisor, 0) << text_;
                // EXPECT_NE lets the function run on, so this return is what keeps the % and /
                // below from dividing by zero.
                if (divisor == 0) return 0;
                // Checked before dividing, since integer division would cut 7 ÷ 2 down to 3 and
                // might let a wrong line pass.
                EXPECT_EQ(value % divisor, 0) << "inexact division in " << text_;
                value /= divisor;
            } else {
                return value;
            }
        }
    }
    // For "3(x + 4)" with x = 5 it reads 3, works out the bracket through sum() as 9 and returns
    // 27. The product is formed here, so a coefficient binds more tightly than a written × or ÷.
    Whole factor() {
        skip_spaces();
        // Starts at 1 so that an x or a bracket without a number before it counts once.
        Whole value = 1;
        bool number = false;
        if (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
            std::size_t used = 0;
            // stoll stops at the first character that is no digit and reports how many it used,
            // which leaves at_ on the x of "3x".
            value = std::stoll(text_.substr(at_), &used);
            at_ += used;
            number = true;
        }
        // A number written right before x or a bracket multiplies it.
        if (at_ < text_.size() && text_[at_] == 'x') {
            ++at_;
            return value * x_;
        }
        if (at_ < text_.size() && text_[at_] == '(') {
            ++at_;
            const Whole inner = sum();
            EXPECT_TRUE(take(")")) << text_;
            return value * inner;
        }
        // Reached with neither x nor a bracket next; without a number either, the text is
        // malformed and the test is marked as failed.
        EXPECT_TRUE(number) << "no number at " << at_ << " in " << text_;
        return value;
    }

    std::string text_;
    Whole x_;
    // Position of the next unread byte; it stays at or below the text's size, as compare() in
    // take() requires.
    std::size_t at_ = 0;
};

// Whether `equation` holds for x: both sides worked out alike.
bool holds(const std::string& equation, Whole x) {
    const std::size_t sign = equation.find(" = ");
    if (sign == std::string::npos) {
        ADD_FAILURE() << "no \" = \" in " << equation;
        return false;
    }
    // Each side gets a reader of its own; the 3 is the length of " = ".
    return Evaluator(equation.substr(0, sign), x).whole() ==
           Evaluator(equation.substr(sign + 3), x).whole();
}

// Takes runs of digits only, so "3x + 5 = 26" gives 3, 5 and 26, and a minus sign is not counted
// as part of a number.
std::vector<Whole> numbers_in(const std::string& text) {
    std::vector<Whole> numbers;
    for (std::size_t i = 0; i < text.size();) {
        if (std::isdigit(static_cast<unsigned char>(text[i]))) {
            std::size_t used = 0;
            numbers.push_back(std::stoll(text.substr(i), &used));
            // Jumps past the whole run, or 26 would be read again as 6.
            i += used;
        } else {
            ++i;
        }
    }
    return numbers;
}

// Starts a fresh source from the seed, so the same arguments give the same list. Exceptions from
// building the plan or drawing reach the caller, which the refusal test at the end relies on.
std::vector<Question> drawn(const GenerationOptions& options, std::vector<std::string> operators,
                            Integer min_val, Integer max_val, std::uint64_t seed,
                            std::size_t count = 60) {
    RandomSource random(seed);
    return QuestionPlan(options, std::move(operators), std::move(min_val), std::move(max_val))
        .draw_questions(count, random);
}

TEST(EquationKind, TextbookExamplesAreWrittenAndSolvedAsTheBookDoes) {
    struct Case {
        EquationForm form;
        // b matters only to the two forms with two steps and is 0 in the others. The right side is
        // not given but worked out: x = 7, a = 3, b = 5 has to produce 26.
        Whole x, a, b;
        const char* text;
        std::vector<std::string> steps;
    };
    const std::vector<Case> cases{
        {EquationForm::add, 7, 5, 0, "x + 5 = 12", {"x = 12 - 5", "x = 7"}},
        {EquationForm::subtract, 20, 8, 0, "x - 8 = 12", {"x = 12 + 8", "x = 20"}},
        {EquationForm::subtract_from, 6, 15, 0, "15 - x = 9", {"x = 15 - 9", "x = 6"}},
        {EquationForm::multiply, 9, 4, 0, "4x = 36", {"x = 36 ÷ 4", "x = 9"}},
        {EquationForm::divide, 42, 6, 0, "x ÷ 6 = 7", {"x = 7 × 6", "x = 42"}},
        {EquationForm::multiply_add, 7, 3, 5, "3x + 5 = 26", {"3x = 21", "x = 7"}},
        {EquationForm::multiply_bracket, 5, 3, 4, "3(x + 4) = 27", {"x + 4 = 9", "x = 5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Question q = equation_question(c.form, c.x, c.a, c.b);
        const QuestionDict dict = q.to_dict();
        EXPECT_EQ(q.text(), c.text);
        EXPECT_EQ(q.kind(), QuestionKind::equation);
        // Must stop the test here, because the lines below dereference dict.kind.
        ASSERT_TRUE(dict.kind);
        EXPECT_EQ(dict.kind->kind, "equation");
        EXPECT_EQ(dict.kind->answer_text, "x = " + std::to_string(c.x));
        EXPECT_EQ(dict.kind->steps, c.steps);
        EXPECT_TRUE(dict.kind->steps_are_lines);
        EXPECT_EQ(dict.answer, c.x);
    }
}

TEST(EquationKind, EquationsThatAreNoTextbookEquationAreRefused) {
    struct Case {
        EquationForm form;
        Whole x, a, b;
    };
    // In order: a solution of 0, a right side of 0 (5 - 5 and 9 - 9), a coefficient of 1, 10 ÷ 4
    // that is not whole, and an added number of 0.
    const std::vector<Case> cases{
        {EquationForm::add, 0, 5, 0},           {EquationForm::subtract, 5, 5, 0},
        {EquationForm::subtract_from, 9, 9, 0}, {EquationForm::multiply, 9, 1, 0},
        {EquationForm::divide, 10, 4, 0},       {EquationForm::multiply_add, 3, 2, 0}};
    for (const Case& c : cases) {
        EXPECT_THROW(equation_question(c.form, c.x, c.a, c.b), std::invalid_argument)
            << equation_form_text(c.form);
    }
}

TEST(EquationKind, EverySolutionPutBackMakesTheEquationAndEachStepTrue) {
    struct Case {
        const char* name;
        std::vector<std::string> operators;
        Whole min, max;
        // The exact set of forms that the operators and range must produce; the two-step forms are
        // expected only where both + and × are given.
        std::set<std::string> forms;
    };
    const std::vector<Case> cases{
        {"+ to 100", {"+"}, 1, 100, {"x + a = b"}},
        {"- to 50", {"-"}, 0, 50, {"x - a = b", "a - x = b"}},
        {"× and ÷ to 100", {"×", "÷"}, 1, 100, {"ax = b", "x ÷ a = b"}},
        {"all four to 200",
         {"+", "-", "×", "÷"},
         1,
         200,
         {"x + a = b", "x - a = b", "a - x = b", "ax = b", "x ÷ a = b", "ax + b = c",
          "a(x + b) = c"}},
        {"two-digit numbers",
         {"+", "×"},
         10,
         999,
         {"x + a = b", "ax = b", "ax + b = c", "a(x + b) = c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<std::string> seen;
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            // 40 seeds with 60 questions each make 2400 per case, enough for each expected form to
            // turn up.
            for (const Question& q : drawn({.equation = true}, c.operators, c.min, c.max, seed)) {
                ASSERT_EQ(q.kind(), QuestionKind::equation);
                const QuestionDict dict = q.to_dict();
                ASSERT_TRUE(dict.kind);
                const std::string& answer = dict.kind->answer_text;
                ASSERT_EQ(answer.rfind("x = ", 0), 0u) << answer;
                const Whole x = std::stoll(answer.substr(4));
                EXPECT_TRUE(holds(q.text(), x)) << q.text() << " with " << answer;
                // A line such as "3x = 21" is tested with the final solution, so a slip in the
                // middle of the working shows even if the last line is right.
                for (const std::string& step : dict.kind->steps) {
                    EXPECT_TRUE(holds(step, x)) << q.text() << ": " << step;
                }
                // Has to come before back(), which is undefined on an empty vector.
                ASSERT_FALSE(dict.kind->steps.empty());
                EXPECT_EQ(dict.kind->steps.back(), answer);
                EXPECT_LE(dict.kind->steps.size(), 3u) << "more lines than a card's cell holds";
                EXPECT_EQ(q.text().find("× x"), std::string::npos) << q.text();
                EXPECT_FALSE(q.text().ends_with("=")) << q.text();
                for (const Whole n : numbers_in(q.text())) {
                    // Covers coefficients and the right side too. The lower bound is at least 1,
                    // so a range from 0 still allows no written zero.
                    EXPECT_TRUE(n >= std::max<Whole>(c.min, 1) && n <= c.max) << q.text();
                }
                EXPECT_TRUE(x >= std::max<Whole>(c.min, 1) && x <= c.max) << q.text();
                for (const auto& field : dict.kind->fields) {
                    if (field.key == "form") seen.insert(std::get<std::string>(field.value));
                }
            }
        }
        // Equality works both ways: a form that was not drawn fails, and so does one outside the
        // case's set.
        EXPECT_EQ(seen, c.forms);
    }
}

TEST(EquationKind, SettingsThatAllowNoEquationAreRefusedByName) {
    struct Case {
        const char* name;
        GenerationOptions options;
        std::vector<std::string> operators;
        Whole min, max;
        // A piece of text the error message must contain, so a refusal for some other reason does
        // not count.
        const char* named;
    };
    // The limits sit just below the smallest equation: 1 + 1 = 2 is over 1, 2 × 2 = 4 is over 3,
    // and 5 × 5 + 5 = 30 is over 29. From 5 to 35 that last one fits, but 5(5 + 5) = 50 does not,
    // so the bracket form is the one named.
    const std::vector<Case> cases{
        {"a range too small for x + a = b", {.equation = true}, {"+"}, 1, 1, "x + a = b"},
        {"a range too small for ax = b", {.equation = true}, {"×"}, 2, 3, "ax = b"},
        {"two steps need more room", {.equation = true}, {"+", "×"}, 5, 29, "ax + b = c"},
        {"brackets need more room", {.equation = true}, {"+", "×"}, 5, 35, "a(x + b) = c"},
        {"fractions",
         {.numbers = {.fractions = FractionKind::same}, .equation = true},
         {"+"},
         1,
         100,
         "分数题"},
        {"decimals with no room",
         {.numbers = {.decimals = 1}, .equation = true},
         {"+"},
         0,
         0,
         "x + a = b"},
        {"with blanks", {.blank = BlankPlace::left, .equation = true}, {"+"}, 1, 100, "填空"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // The list is thrown away; only the exception matters, and the next line is reached
            // only when there was none. An exception of another type is not caught here and fails
            // the test.
            drawn(c.options, c.operators, c.min, c.max, 1, 1);
            ADD_FAILURE() << "not refused";
        } catch (const QuestionSettingsError& error) {
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace mathpractice
