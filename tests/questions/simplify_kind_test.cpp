// 简便运算, checked by a worker of its own: each expression and every line of its working worked
// out again exactly (a small parser over fractions of plain integers, not the program's helpers),
// and each question shown to hold the pair its law makes round, over seeds 1 to 40.

#include "questions/generation_options.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace mathpractice {
namespace {

using Whole = std::int64_t;

// Kept in lowest terms with a positive denominator, which is what lets operator== compare the two
// fields directly.
struct Exact {
    Whole num = 0, den = 1;
};

// Moves the sign to the numerator and divides by the gcd, so 375/100 becomes 15/4 and 0/100
// becomes 0/1. The gcd is 0 only when both parts are 0, and that case is answered before the
// division.
Exact reduced(Whole num, Whole den) {
    if (den < 0) num = -num, den = -den;
    const Whole g = std::gcd(num, den);
    return g == 0 ? Exact{0, 1} : Exact{num / g, den / g};
}
Exact operator+(Exact a, Exact b) { return reduced(a.num * b.den + b.num * a.den, a.den * b.den); }
Exact operator-(Exact a, Exact b) { return reduced(a.num * b.den - b.num * a.den, a.den * b.den); }
Exact operator*(Exact a, Exact b) { return reduced(a.num * b.num, a.den * b.den); }
bool operator==(Exact a, Exact b) { return a.num == b.num && a.den == b.den; }

// "3.75" as 375/100.
Exact number_of(const std::string& text) {
    // Dropping the point and dividing by a power of ten keeps the value exact: "0.05" is read as
    // 005 over 100, then reduced to 1/20.
    const std::size_t point = text.find('.');
    if (point == std::string::npos) return {std::stoll(text), 1};
    Whole den = 1;
    for (std::size_t i = point + 1; i < text.size(); ++i) den *= 10;
    return reduced(std::stoll(text.substr(0, point) + text.substr(point + 1)), den);
}

// Recursive descent over one cursor, at_: sum() calls product(), product() calls factor(), and
// factor() returns to sum() inside brackets. The cursor only moves forward, so an instance
// evaluates its text once.
class Evaluator {
  public:
    explicit Evaluator(std::string text) : text_(std::move(text)) {}
    Exact value() {
        const Exact v = sum();
        skip();
        // Without this check a text such as "3 4" would pass as 3, since sum() simply stops at
        // what it cannot read.
        EXPECT_EQ(at_, text_.size()) << "left over in " << text_;
        return v;
    }
    // The numbers of the text, left to right.
    static std::vector<std::string> numbers(const std::string& text) {
        std::vector<std::string> list;
        for (std::size_t i = 0; i < text.size();) {
            // The operator signs are not all ASCII, and a negative char passed to isdigit is
            // undefined, hence the cast.
            if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < text.size() &&
                   (std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == '.')) {
                ++j;
            }
            list.push_back(text.substr(i, j - i));
            i = j;
        }
        return list;
    }

  private:
    void skip() {
        while (at_ < text_.size() && text_[at_] == ' ') ++at_;
    }
    // On a match the cursor moves by the token's length in bytes, so a multi-byte sign is consumed
    // whole. On a miss only the spaces before it are gone, and the caller can try another token.
    bool take(const std::string& token) {
        skip();
        if (text_.compare(at_, token.size(), token) != 0) return false;
        at_ += token.size();
        return true;
    }
    // Folds from the left, so 9 - 4 - 2 gives 3 and not 7.
    Exact sum() {
        Exact v = product();
        for (;;) {
            if (take("+")) {
                v = v + product();
            } else if (take("-")) {
                v = v - product();
            } else {
                return v;
            }
        }
    }
    // Consumes all its × factors before sum() sees the next sign: 36 × 99 + 36 is 3564 + 36 =
    // 3600.
    Exact product() {
        Exact v = factor();
        while (take("×")) v = v * factor();
        return v;
    }
    Exact factor() {
        if (take("(")) {
            const Exact v = sum();
            EXPECT_TRUE(take(")")) << text_;
            return v;
        }
        skip();
        std::size_t j = at_;
        while (j < text_.size() &&
               (std::isdigit(static_cast<unsigned char>(text_[j])) || text_[j] == '.')) {
            ++j;
        }
        // The fatal ASSERT macros need a void function, so a missing number is reported here and
        // std::stoll then throws on the empty text.
        EXPECT_GT(j, at_) << "no number at " << at_ << " in " << text_;
        const Exact v = number_of(text_.substr(at_, j - at_));
        at_ = j;
        return v;
    }
    std::string text_;
    std::size_t at_ = 0;
};

bool round_number(Exact v) {
    return v.den == 1 && (v.num == 1 || v.num == 10 || v.num == 100 || v.num == 1000);
}

// Whether two of the numbers make a round number by `combine`.
template <typename Combine>
bool some_pair(const std::vector<std::string>& numbers, Combine combine) {
    // Starting j after i tries each pair once and never pairs a number with itself; equal numbers
    // at two places still count as a pair.
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        for (std::size_t j = i + 1; j < numbers.size(); ++j) {
            if (round_number(combine(number_of(numbers[i]), number_of(numbers[j])))) return true;
        }
    }
    return false;
}

// The caller must have checked dict.kind. A field that holds something other than a string makes
// std::get throw, and an absent key gives an empty form that matches no branch of the test.
std::string field_text(const QuestionDict& dict, const std::string& key) {
    for (const KindField& field : dict.kind->fields) {
        if (field.key == key) return std::get<std::string>(field.value);
    }
    return {};
}

TEST(SimplifyKind, EveryLineOfTheWorkingHasTheValueAndEachQuestionHoldsItsRoundPair) {
    struct Case {
        const char* name;
        int places;
        Whole min, max;
        std::set<std::string> forms;
    };
    const std::set<std::string> whole_forms{"multiply_pair", "add_pair",   "common_factor",
                                            "near_hundred",  "distribute", "subtract_sum"};
    const std::set<std::string> decimal_forms{"multiply_pair", "add_pair", "subtract_sum"};
    // The decimal cases expect three forms only. The operator list passed below is just "+", yet
    // products and differences are expected too, so the forms do not follow that list.
    const std::vector<Case> cases{
        {"to 100", 0, 1, 100, whole_forms},         {"to 1000", 0, 1, 1000, whole_forms},
        {"two-digit only", 0, 50, 99, whole_forms}, {"tenths", 1, 1, 100, decimal_forms},
        {"hundredths", 2, 1, 100, decimal_forms},   {"thousandths", 3, 1, 100, decimal_forms}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gathers forms over all 40 seeds, 2400 questions a case. The equality after the loop then
        // fails both for a form that never turns up and for one the case does not allow.
        std::set<std::string> seen;
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            RandomSource random(seed);
            GenerationOptions options{.simplify = true};
            options.numbers.decimals = c.places;
            const std::vector<Question> questions =
                QuestionPlan(options, {"+"}, c.min, c.max).draw_questions(60, random);
            for (const Question& q : questions) {
                ASSERT_EQ(q.kind(), QuestionKind::simplify);
                const QuestionDict dict = q.to_dict();
                ASSERT_TRUE(dict.kind);
                const std::string& text = q.text();
                ASSERT_TRUE(text.ends_with(" =")) << text;
                // Cuts the two bytes of " =", which the evaluator would report as left over.
                const std::string expression = text.substr(0, text.size() - 2);
                const Exact value = Evaluator(expression).value();
                const std::vector<std::string>& steps = dict.kind->steps;
                ASSERT_FALSE(steps.empty()) << text;
                EXPECT_LE(steps.size(), 3u) << "more lines than a card's cell holds: " << text;
                // Each line is evaluated on its own against the question's value, so two mistakes
                // that cancel out between lines are still caught.
                for (const std::string& step : steps) {
                    EXPECT_TRUE(Evaluator(step).value() == value) << text << " = " << step;
                }
                EXPECT_EQ(dict.kind->answer_text, steps.back());
                EXPECT_TRUE(number_of(steps.back()) == value) << text << " = " << steps.back();
                std::vector<std::string> numbers = Evaluator::numbers(expression);
                const std::string form = field_text(dict, "form");
                seen.insert(form);
                bool friendly = false;
                if (form == "multiply_pair" || form == "distribute") {
                    friendly = some_pair(numbers, [](Exact a, Exact b) { return a * b; });
                } else if (form == "add_pair" || form == "subtract_sum" ||
                           form == "common_factor") {
                    // "36 × 99 + 36" takes 36 once more: 36 × 1.
                    if (form == "common_factor" && numbers.size() == 3) numbers.push_back("1");
                    friendly = some_pair(numbers, [](Exact a, Exact b) { return a + b; });
                } else if (form == "near_hundred") {
                    // Accepts 98 to 102. std::stoll would drop decimal places, which is harmless
                    // as only whole-number cases expect this form.
                    for (const std::string& n : numbers) {
                        friendly = friendly || std::llabs(std::stoll(n) - 100) <= 2;
                    }
                }
                EXPECT_TRUE(friendly) << form << ": " << text;
                if (c.places == 0) {
                    // Comparing the numerator is enough: whole numbers under +, - and × leave a
                    // denominator of 1.
                    EXPECT_EQ(dict.answer, value.num) << text;
                    for (const std::string& n : numbers) EXPECT_EQ(n.find('.'), std::string::npos);
                } else {
                    for (const std::string& n : numbers) {
                        const std::size_t point = n.find('.');
                        if (point != std::string::npos) {
                            // For "3.75" the count is 4 - 1 - 1 = 2. It is an upper limit, so
                            // shorter decimals and whole numbers may be mixed in.
                            EXPECT_LE(n.size() - point - 1, static_cast<std::size_t>(c.places))
                                << text;
                        }
                    }
                }
            }
        }
        EXPECT_EQ(seen, c.forms);
    }
}

TEST(SimplifyKind, SettingsThatAllowNoQuestionAreRefusedByName) {
    struct Case {
        const char* name;
        GenerationOptions options;
        Whole min, max;
        // A part of the message that names the setting at fault; the rest of the wording is free
        // to change.
        const char* named;
    };
    const std::vector<Case> cases{
        {"a range below two digits", {.simplify = true}, 1, 10, "最大值"},
        {"fractions",
         {.numbers = {.fractions = FractionKind::same}, .simplify = true},
         1,
         100,
         "分数"},
        {"decimals beside chains",
         {.numbers = {.decimals = 1}, .chain = true, .simplify = true},
         1,
         100,
         "小数"},
        {"with two steps", {.steps = 2, .simplify = true}, 1, 100, "两步"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RandomSource random(1);
        try {
            // Building the plan and drawing share the try block, so a refusal from either counts.
            // An exception of another type escapes the handler and fails the test.
            QuestionPlan(c.options, {"+"}, c.min, c.max).draw_questions(1, random);
            ADD_FAILURE() << "not refused";
        } catch (const QuestionSettingsError& error) {
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace mathpractice
