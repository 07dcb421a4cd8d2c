// Fill-the-blank and two-step questions over decimals: every question text read back and worked
// out independently with boost's rationals, step by step, against the rules of its setting.

#include "questions/generation_options.hpp"

#include <gtest/gtest.h>
#include <boost/multiprecision/cpp_int.hpp>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

namespace mathpractice {
namespace {

using Rational = boost::multiprecision::cpp_rational;
// Operator signs are longer than one char in UTF-8, so they are compared as whole strings here,
// not char by char.
const std::string times = "\u00D7";
const std::string divided = "\u00F7";
const std::string box = "\u25A1";

// Counts the characters after the point: "12.05" gives 5 - 2 - 1 = 2. Whole numbers, operators and
// brackets have no point and give 0.
int places_of(const std::string& text) {
    const auto point = text.find('.');
    return point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

// "12.05" or "3" as a rational, written the school way ("0.5", no trailing zeros).
Rational read_decimal(const std::string& text) {
    // A text such as ".5" or "1.50" fails the test here but is still read, because EXPECT does not
    // leave the function.
    const auto point = text.find('.');
    EXPECT_NE(point, 0U) << text;
    if (point != std::string::npos) {
        EXPECT_NE(text.back(), '0') << text;
    }
    // The point is taken out and put back as a power of ten: "12.05" becomes 1205 over 100, with
    // no floating point involved.
    std::string digits =
        point == std::string::npos ? text : text.substr(0, point) + text.substr(point + 1);
    // cpp_int would take "008" from "0.08" as octal. The minimum with size - 1 keeps the last
    // digit, so "0" stays "0" instead of becoming empty.
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));  // not octal
    Integer scale = 1;
    for (int i = 0; i < places_of(text); ++i) scale *= 10;
    return Rational(Integer(digits), scale);
}

// Symbols other than the first three fall through to the division. A zero divisor is reported
// first, then boost's rational throws on it.
Rational apply(const Rational& a, const std::string& symbol, const Rational& b) {
    if (symbol == "+") return a + b;
    if (symbol == "-") return a - b;
    if (symbol == times) return a * b;
    EXPECT_NE(b, 0);
    return a / b;
}

// Tells Worker::product which operators it takes before sum sees the rest.
bool binds(const std::string& symbol) { return symbol == times || symbol == divided; }

// One operation with the values it really had, so an operand may itself be the value of an earlier
// step.
struct Step {
    Rational left;
    std::string symbol;
    Rational right;
    Rational value;
};

// Works an expression of numbers, operators and brackets out by the usual order, noting every
// step. Tokens are separated by spaces, brackets stick to their numbers.
class Worker {
  public:
    // Only a reference to the tokens is kept, so the vector must outlive the worker.
    explicit Worker(const std::vector<std::string>& tokens) : tokens_(tokens) {}
    // The lower level of precedence, worked from left to right. The right-hand product is finished
    // before its own step is noted: 2 + 3 × 4 records 12 first and 14 second.
    Rational sum() {
        Rational value = product();
        // A closing bracket also ends the loop. It is left in place for number(), which called
        // sum() for the inside of the bracket.
        while (at_ < tokens_.size() && (tokens_[at_] == "+" || tokens_[at_] == "-")) {
            const std::string symbol = tokens_[at_++];
            value = step(value, symbol, product());
        }
        return value;
    }
    // In order of evaluation, one entry per operator worked, so intermediate values can be checked
    // as well as the last one.
    std::vector<Step> steps;

  private:
    Rational product() {
        Rational value = number();
        while (at_ < tokens_.size() && binds(tokens_[at_])) {
            const std::string symbol = tokens_[at_++];
            value = step(value, symbol, number());
        }
        return value;
    }
    // A bracket goes back to sum() for its inside and then counts as a single number. The tokens
    // must be well formed, as the index is not checked against the end.
    Rational number() {
        if (tokens_[at_] == "(") {
            ++at_;
            const Rational value = sum();
            EXPECT_EQ(tokens_[at_], ")");
            ++at_;
            return value;
        }
        return read_decimal(tokens_[at_++]);
    }
    // Returns a copy, since a later push_back may move the vector's elements.
    Rational step(const Rational& a, const std::string& symbol, const Rational& b) {
        steps.push_back({a, symbol, b, apply(a, symbol, b)});
        return steps.back().value;
    }
    const std::vector<std::string>& tokens_;
    // Position of the next unread token, shared by the three levels: each one moves it past what
    // it has read.
    std::size_t at_ = 0;
};

// Brackets are tokens of their own even without spaces: "(1.5 + 2) × 3" gives "(", "1.5", "+",
// "2", ")", "×", "3".
std::vector<std::string> tokens_of(const std::string& text) {
    std::vector<std::string> tokens;
    std::string word;
    // The added space closes the last word, which would otherwise be lost. Repeated spaces yield
    // no empty tokens.
    for (const char c : text + " ") {
        if (c == '(' || c == ')') {
            if (!word.empty()) tokens.push_back(word);
            word.clear();
            tokens.emplace_back(1, c);
        } else if (c == ' ') {
            if (!word.empty()) tokens.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return tokens;
}

// The rational is kept in lowest terms, so its denominator is 1 exactly when the scaled value is
// whole. 1/8 passes with 3 places (125) and fails with 2 (25/2).
bool has_places(const Rational& value, int places) {
    Rational scaled = value;
    for (int i = 0; i < places; ++i) scaled *= 10;
    return denominator(scaled) == 1;
}

// One row of a test table: the options of a plan together with the range it draws from.
struct Setting {
    std::string name;
    int places;
    std::optional<BlankPlace> blank;
    int steps;
    bool within;
    BracketRule brackets;
    Integer min_val;
    Integer max_val;
};

// The range is not part of the options; the tests hand min_val and max_val to QuestionPlan
// themselves.
GenerationOptions options_of(const Setting& s) {
    GenerationOptions options;
    options.numbers.decimals = s.places;
    options.blank = s.blank;
    options.steps = s.steps;
    options.within = s.within;
    options.brackets = s.brackets;
    return options;
}

const std::vector<std::string> all_operations{"+", "-", times, divided};

TEST(DecimalKinds, EveryBlankIsTheMissingNumberOfAnExactEquation) {
    const std::vector<Setting> settings{
        {"left, one place", 1, BlankPlace::left, 1, false, BracketRule::some, 0, 10},
        {"right, two places", 2, BlankPlace::right, 1, false, BracketRule::some, 1, 20},
        {"either, within", 1, BlankPlace::any, 1, true, BracketRule::some, 0, 10},
        {"three places", 3, BlankPlace::any, 1, false, BracketRule::some, 0, 5},
    };
    for (const Setting& s : settings) {
        // A fresh source with a fixed seed per setting keeps the draws repeatable and independent
        // of the other rows.
        RandomSource random(11);
        const QuestionPlan plan(options_of(s), all_operations, s.min_val, s.max_val);
        bool left = false, right = false;
        for (const Question& q : plan.draw_questions(400, random)) {
            ASSERT_EQ(q.kind(), QuestionKind::blank) << s.name;
            std::vector<std::string> tokens = tokens_of(q.text());
            // The form is number, operator, number, "=", result, as in "□ + 2.5 = 4". Stopping
            // here protects the fixed indexes below.
            ASSERT_EQ(tokens.size(), 5U) << q.text();
            const std::size_t place = tokens[0] == box ? 0 : 2;
            ASSERT_EQ(tokens[place], box) << q.text();
            left = left || place == 0;
            right = right || place == 2;
            if (s.blank == BlankPlace::left) {
                EXPECT_EQ(place, 0U) << q.text();
            }
            if (s.blank == BlankPlace::right) {
                EXPECT_EQ(place, 2U) << q.text();
            }
            const std::string& symbol = tokens[1];
            // A missing dividend is quotient times divisor, so the places of both add up: □ ÷ 0.3
            // = 0.5 needs 0.15 although the setting has one place.
            const bool dividend = symbol == divided && place == 0;
            EXPECT_LE(places_of(q.answer_text()), dividend ? 2 * s.places : s.places) << q.text();
            // The answer in the box makes the equation true, exactly.
            tokens[place] = q.answer_text();
            const Rational a = read_decimal(tokens[0]);
            const Rational b = read_decimal(tokens[2]);
            const Rational result = read_decimal(tokens[4]);
            EXPECT_EQ(apply(a, symbol, b), result) << q.text();
            EXPECT_GE(result, 0) << q.text();
            if (symbol == divided) {
                EXPECT_TRUE(has_places(result, s.places)) << q.text();
            }
            // The factor that is shown must not be 0: in 0 × □ = 0 any number would fit the box.
            if (symbol == times) {  // one answer
                EXPECT_NE(place == 0 ? b : a, 0) << q.text();
            }
            // Here the range holds the result as well as both operands, including the one hidden
            // by the box.
            if (s.within) {
                for (const Rational& n : {a, b, result}) {
                    EXPECT_GE(n, Rational(s.min_val)) << q.text();
                    EXPECT_LE(n, Rational(s.max_val)) << q.text();
                }
            }
        }
        // With the place left open, both sides have to turn up among the 400 questions.
        if (s.blank == BlankPlace::any) {
            EXPECT_TRUE(left && right) << s.name;
        }
    }
}

TEST(DecimalKinds, EveryStepOfTwoStepQuestionsIsExactAndNotNegative) {
    const std::vector<Setting> settings{
        {"one place", 1, std::nullopt, 2, false, BracketRule::some, 0, 10},
        {"two places, within", 2, std::nullopt, 2, true, BracketRule::some, 1, 10},
        {"brackets always", 1, std::nullopt, 2, false, BracketRule::always, 0, 20},
        {"no brackets, within", 1, std::nullopt, 2, true, BracketRule::none, 0, 10},
    };
    for (const Setting& s : settings) {
        RandomSource random(23);
        const QuestionPlan plan(options_of(s), all_operations, s.min_val, s.max_val);
        int bracketed = 0;
        for (const Question& q : plan.draw_questions(400, random)) {
            ASSERT_EQ(q.kind(), QuestionKind::two_step) << s.name;
            std::string text = q.text();
            ASSERT_EQ(text.substr(text.size() - 2), " =");
            // The closing " =" is cut off because Worker reads only numbers, operators and
            // brackets.
            const std::vector<std::string> tokens = tokens_of(text.substr(0, text.size() - 2));
            Worker worker(tokens);
            const Rational value = worker.sum();
            ASSERT_EQ(worker.steps.size(), 2U) << text;
            EXPECT_EQ(value, read_decimal(q.answer_text())) << text;
            // The final value alone would hide a bad step in the middle: 3 - 5 + 4 ends at 2 but
            // passes through -2.
            for (const Step& step : worker.steps) {
                EXPECT_GE(step.value, 0) << text;
                if (step.symbol == divided) {
                    EXPECT_TRUE(has_places(step.value, s.places)) << text;
                    // The limit of 20 for a quotient is fixed and does not follow the range of the
                    // setting.
                    EXPECT_LE(step.value, 20) << text;
                }
                if (s.within) {
                    EXPECT_GE(step.value, Rational(s.min_val)) << text;
                    EXPECT_LE(step.value, Rational(s.max_val)) << text;
                }
            }
            // Shown numbers have the chosen places, a dividend at most twice as many.
            for (std::size_t i = 0; i < tokens.size(); ++i) {
                // Operators are skipped too, since places_of gives 0 for them.
                if (tokens[i] == "(" || tokens[i] == ")" || places_of(tokens[i]) == 0) continue;
                // Only a number directly before ÷ counts as a dividend. In (a + b) ÷ c the token
                // after b is the bracket, so b keeps the normal limit.
                const bool dividend = i + 1 < tokens.size() && tokens[i + 1] == divided;
                EXPECT_LE(places_of(tokens[i]), dividend ? 2 * s.places : s.places) << text;
            }
            const bool brackets = text.find('(') != std::string::npos;
            bracketed += brackets;
            if (s.brackets == BracketRule::none) {
                EXPECT_FALSE(brackets) << text;
            }
            if (s.brackets == BracketRule::always) {
                EXPECT_TRUE(brackets) << text;
            }
            // The drawn numbers could hide a useful bracket: 2 - (1 + 0) equals 2 - 1 + 0. With 2,
            // 3 and 5, 2 × (3 + 5) = 16 differs from 2 × 3 + 5 = 11, while 2 + (3 × 5) would be
            // caught as needless.
            if (brackets) {
                // Brackets change the value for general numbers: 2 ○ 3 ○ 5 with and without.
                std::vector<std::string> probe = tokens;
                std::vector<std::string> bare;
                const char* numbers[] = {"2", "3", "5"};
                int n = 0;
                for (std::string& token : probe) {
                    // The two steps asserted above mean three numbers, which matches the three
                    // replacements. The cast is needed because bytes of × and ÷ may be negative as
                    // char, which isdigit does not accept.
                    if (std::isdigit(static_cast<unsigned char>(token[0]))) token = numbers[n++];
                    if (token != "(" && token != ")") bare.push_back(token);
                }
                EXPECT_NE(Worker(probe).sum(), Worker(bare).sum()) << text;
            }
        }
        if (s.brackets == BracketRule::some) {
            EXPECT_GT(bracketed, 0) << s.name;
        }
    }
}

TEST(DecimalKinds, ImpossibleSettingsAreRefused) {
    struct Case {
        std::string name;
        GenerationOptions options;
        std::vector<std::string> operators;
        Integer min_val;
        std::string message;
    };
    // Valid by itself; it is the range from -5 in its row that makes it impossible.
    GenerationOptions negative;
    negative.numbers.decimals = 1;
    negative.steps = 2;
    // With "+" as the only operator, (2 + 3) + 5 equals 2 + (3 + 5), so no bracket could change
    // the value.
    GenerationOptions flat = negative;
    flat.brackets = BracketRule::always;
    GenerationOptions fraction_blank;
    fraction_blank.numbers.fractions = FractionKind::same;
    fraction_blank.blank = BlankPlace::left;
    GenerationOptions compare;
    compare.numbers.decimals = 1;
    compare.compare = true;
    const std::vector<Case> cases{
        {"negative",
         negative,
         {"+"},
         -5,
         "两步混合运算的每一步都不能为负数，范围 -5 到 10 却含有负数"},
        {"brackets never matter",
         flat,
         {"+"},
         0,
         "按这些设置出不了总带括号的两步混合运算题：所选运算怎么组合，括号都改变不了运算顺序（例"
         "如再选上 × 或 -）"},
        {"fraction blank",
         fraction_blank,
         {"+"},
         1,
         "分数题不能与填空、两步混合运算或比大小一起选"},
        {"compare", compare, {"+"}, 1, "小数题不能与比大小一起选"},
    };
    for (const Case& c : cases) {
        try {
            // The refusal has to come from the constructor, as nothing is drawn here. The upper
            // limit is 10 for each row, which the first message repeats.
            const QuestionPlan plan(c.options, c.operators, c.min_val, 10);
            ADD_FAILURE() << c.name << ": not refused";
        } catch (const QuestionSettingsError& error) {
            EXPECT_EQ(std::string(error.what()), c.message) << c.name;
        }
    }
}

// The JSON object keeps the exact texts of the numbers.
TEST(DecimalKinds, RecordsCarryTheNumbersAsTexts) {
    RandomSource random(3);
    GenerationOptions options;
    options.numbers.decimals = 2;
    options.blank = BlankPlace::right;
    // With a single operator and the blank on the right the text must be "a + □ = result", which
    // the rebuilt text below relies on.
    const Question q = QuestionPlan(options, {"+"}, 0, 10).draw_questions(1, random).front();
    const QuestionDict dict = q.to_dict();
    ASSERT_TRUE(dict.kind);
    const std::vector<KindField>& fields = dict.kind->fields;
    // The fields are read by position, so a different count has to stop the test first.
    ASSERT_EQ(fields.size(), 8U);
    EXPECT_EQ(fields[1].value, KindField::Value(q.answer_text()));
    EXPECT_EQ(fields[3].value, KindField::Value(q.answer_text()));
    EXPECT_EQ(fields[7].key, "result");
    // std::get throws if the value is held as another type, so this also checks that the result is
    // stored as text.
    const std::string& result = std::get<std::string>(fields[7].value);
    EXPECT_EQ(q.text(), std::get<std::string>(fields[0].value) + " + " + box + " = " + result);
    EXPECT_EQ(dict.kind->pieces[1].type, QuestionPiece::Type::box);
}

}  // namespace
}  // namespace mathpractice
