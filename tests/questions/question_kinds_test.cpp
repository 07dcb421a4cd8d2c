/*
 * Tests the drawing of arithmetic practice questions by judging the finished text, not the
 * generator's own figures. A QuestionPlan is built from options, operators and a number range, and
 * draw_questions takes a seeded RandomSource, so a failing draw can be repeated. The question
 * texts are then cut down to their left side and handed to a small parser, which recomputes the
 * value and records the steps against which range, carry and divisor rules are checked. Counts of
 * distinct questions are compared with brute-force loops or hand-worked totals, and impossible
 * settings must be refused with messages that contain given phrases. The last tests build single
 * records directly and compare their text, pieces and answers with the dictionary form.
 */
#include "questions/generation_options.hpp"
#include "questions/kind_draws.hpp"
#include "questions/topic_questions.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace mathpractice {
namespace {

// One step of a worked-out expression.
struct Step {
    // The symbol as it stands in the text. Operands and result are the values at the moment of
    // working, so a bracket counts as one operand: "(12 - 4) ÷ 2" gives the steps 12 - 4 = 8 and 8
    // ÷ 2 = 4, in that order.
    std::string op;
    Integer left;
    Integer right;
    Integer result;
};

// Works out an expression of a question text by the school rules (brackets first, then × and
// ÷, then + and -, left to right), written apart from the generator. It fails the test on a
// division that is not exact and records every step.
class Worker {
  public:
    // With exact_division false, a quotient that leaves a remainder is accepted and cut to its
    // whole part, which remainder questions need: "17 ÷ 5" yields 3. The text should hold only the
    // expression, since parsing simply stops at the first symbol that is not an operator.
    Worker(std::string text, bool exact_division)
        : text_(std::move(text)), exact_division_(exact_division) {}

    // Lowest level of a recursive descent: it joins terms with + and -, and each term has already
    // used up its × and ÷. Folding into value as it goes gives left-to-right order, so 12 - 6 + 2
    // becomes 6 and then 8. It is also called again by factor for the inside of a bracket.
    Integer expression() {
        Integer value = term();
        while (peek("+") || peek("-")) {
            const std::string op = take_symbol();
            const Integer right = term();
            // The Integer casts give both branches of the conditional the same type, because the
            // multiprecision library may return a different unevaluated expression type for each
            // operator.
            value = record(op, value, right,
                           op == "+" ? Integer(value + right) : Integer(value - right));
        }
        return value;
    }
    // Tests for a symbol at the current position without consuming it, although leading spaces are
    // skipped for good even when the answer is false. At the end of the text the comparison sees
    // an empty remainder and is false, so the parsing loops end there.
    bool at(std::string_view what) {
        skip_spaces();
        return text_.compare(at_, what.size(), what) == 0;
    }
    // The function returns void because ASSERT_TRUE needs that. On a mismatch it leaves only this
    // function: the position stays where it was, the failure is recorded and the caller goes on.
    void expect(std::string_view what) {
        ASSERT_TRUE(at(what)) << "expected “" << what << "” in “" << text_ << "” at " << at_;
        at_ += what.size();
    }
    const std::vector<Step>& steps() const { return steps_; }

  private:
    // Middle level: it joins factors with × and ÷, which bind equally and so are taken from left
    // to right. 12 ÷ 6 × 2 gives 2 and then 4, not 1.
    Integer term() {
        Integer value = factor();
        while (peek("×") || peek("÷")) {
            const std::string op = take_symbol();
            const Integer right = factor();
            if (op == "÷") {
                EXPECT_NE(right, 0) << text_;
                // EXPECT_NE records the failure but does not stop, so this return keeps the
                // division below from running with zero. The failed division leaves no step
                // behind.
                if (right == 0) return 0;
                if (exact_division_) {
                    // The check looks at the running value, so in 12 ÷ 6 ÷ 2 it tests 12 by 6 and
                    // then 2 by 2.
                    EXPECT_EQ(value % right, 0) << "a division that is not exact: " << text_;
                }
            }
            // The step is recorded only after both operands are complete, so steps inside a
            // bracket come before the step that uses the bracket. Callers rely on this order being
            // the order of working.
            value = record(op, value, right,
                           op == "×" ? Integer(value * right) : Integer(value / right));
        }
        return value;
    }
    // Highest level: either a bracket, worked out by a fresh call of expression, or a single
    // number. Spaces are skipped first because the number is read straight from the current
    // position.
    Integer factor() {
        skip_spaces();
        if (at("(")) {
            ++at_;
            const Integer value = expression();
            expect(")");
            return value;
        }
        std::size_t end = at_;
        // A minus sign belongs to the number only as its first character. The operator loops have
        // consumed their own minus before coming here, so in "5 - -3" the first is the operator
        // and the second the sign.
        while (end < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[end])) ||
                                      (end == at_ && text_[end] == '-'))) {
            ++end;
        }
        const Integer value(text_.substr(at_, end - at_));
        at_ = end;
        return value;
    }
    // Asks whether an operator comes next and leaves it in place for take_symbol. Like at, it
    // moves past spaces.
    bool peek(std::string_view symbol) {
        return at(std::string(" ").substr(1) + std::string(symbol));
    }
    // Consumes the operator that a peek has just found and returns it. The position moves by the
    // symbol's size in bytes, which matters because × and ÷ take more than one byte in UTF-8.
    std::string take_symbol() {
        for (const std::string_view symbol : {"+", "-", "×", "÷"}) {
            if (at(symbol)) {
                at_ += symbol.size();
                return std::string(symbol);
            }
        }
        return "";
    }
    void skip_spaces() {
        while (at_ < text_.size() && text_[at_] == ' ') ++at_;
    }
    // Stores the step and passes the result through, so that the callers can log and update their
    // running value in one statement.
    Integer record(const std::string& op, const Integer& left, const Integer& right,
                   Integer result) {
        steps_.push_back({op, left, right, result});
        return result;
    }

    std::string text_;
    bool exact_division_;
    // Byte offset of the next unread character. It only grows and stops at the text's length at
    // most, which the comparison in at needs, since a start beyond the end would throw.
    std::size_t at_ = 0;
    std::vector<Step> steps_;
};

// Column by column: how many columns of a non-negative "+" or "-" carry or borrow.
int column_changes(const std::string& op, const Integer& a, const Integer& b) {
    std::string x = to_decimal(a), y = to_decimal(b);
    const std::size_t width = std::max(x.size(), y.size());
    // Leading zeros bring both numbers to the same width, so one index addresses the same column
    // in both.
    x.insert(0, width - x.size(), '0');
    y.insert(0, width - y.size(), '0');
    int carry = 0, columns = 0;
    // The decrement inside the condition visits width - 1 down to 0 and ends without the unsigned
    // index ever being compared below zero.
    for (std::size_t i = width; i-- > 0;) {
        const int da = x[i] - '0', db = y[i] - '0';
        // The carry of the column to the right enters this one, so chains are counted column by
        // column: 99 + 1 gives 2. A carry out of the leading column counts too, as in 60 + 50.
        carry = op == "+" ? (da + db + carry >= 10) : (da - db - carry < 0);
        columns += carry;
    }
    return columns;
}

// Changes the first occurrence only and returns the text unchanged when there is none, so it can
// be applied to questions without a blank. The size in bytes is what has to be replaced, since □
// is several bytes long.
std::string replaced(std::string text, std::string_view what, const std::string& with) {
    const std::size_t at = text.find(what);
    if (at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

// One plan setting with the range its questions must keep. The name goes into the failure trace.
struct KindCase {
    const char* name;
    GenerationOptions options;
    std::vector<std::string> operators;
    int min_val;
    int max_val;
};

// Every question of a seeded list, worked out from its text, keeps the rules of its kind.
TEST(QuestionKinds, SeededDrawsKeepTheRulesOfTheirKind) {
    // Options that a case does not name keep their defaults. The high-minimum case leaves the sums
    // a small corner: both operands are at least 1000000 and the sum at most 2100000, so neither
    // operand can pass 1100000. Its differences need a first number of at least 2000000.
    const std::vector<KindCase> cases{
        {"within", {.within = true}, {"+", "-", "×", "÷"}, 1, 100},
        {"within carry none", {.carry = CarryRule::none, .within = true}, {"+", "-"}, 0, 100},
        // Ranges too wide to list: drawn by rejection from covering blocks and triangles.
        {"within wide", {.within = true}, {"+", "-", "×", "÷"}, 0, 1000000},
        {"within wide from a high minimum", {.within = true}, {"+", "-"}, 1000000, 2100000},
        {"table within wide", {.within = true, .division = DivisionRule::table}, {"÷"}, 1, 1000000},
        {"remainder wide", {.division = DivisionRule::remainder}, {"÷"}, 1, 1000000},
        {"table", {.division = DivisionRule::table}, {"÷"}, 1, 9},
        {"remainder", {.division = DivisionRule::remainder}, {"÷"}, 1, 50},
        {"blank", {.blank = BlankPlace::any}, {"+", "-", "×", "÷"}, 0, 20},
        {"two steps", {.steps = 2}, {"+", "-", "×", "÷"}, 1, 100},
        {"two steps within, brackets always",
         {.within = true, .steps = 2, .brackets = BracketRule::always},
         {"+", "-", "×", "÷"},
         1,
         100},
        {"two steps carry some", {.carry = CarryRule::some, .steps = 2}, {"+", "-"}, 0, 100},
        {"compare within", {.within = true, .compare = true}, {"+", "-", "×"}, 0, 50},
        {"three steps", {.steps = 3}, {"+", "-", "×", "÷"}, 1, 100},
        {"three steps within, brackets always",
         {.within = true, .steps = 3, .brackets = BracketRule::always},
         {"+", "-", "×", "÷"},
         1,
         100},
        {"three steps without brackets",
         {.steps = 3, .brackets = BracketRule::none},
         {"+", "-", "×", "÷"},
         1,
         50},
        {"three steps carry some", {.carry = CarryRule::some, .steps = 3}, {"+", "-"}, 0, 100},
        {"three steps with plain", {.plain = true, .steps = 3}, {"+", "×"}, 1, 30},
        {"mix",
         {.plain = true, .blank = BlankPlace::left, .steps = 2, .compare = true},
         {"+", "×"},
         1,
         30},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same seed, so adding or reordering cases does not change what
        // the others draw.
        RandomSource random(99);
        const QuestionPlan plan(c.options, c.operators, c.min_val, c.max_val);
        const auto questions = plan.draw_questions(3000, random);
        ASSERT_EQ(questions.size(), 3000u);
        std::map<QuestionKind, int> kinds;
        // Filled only by comparisons, which is how the balance check after the loop knows whether
        // it applies.
        std::map<std::string, int> outcomes;
        for (const Question& q : questions) {
            ++kinds[q.kind()];
            const std::string text = q.text();
            SCOPED_TRACE(text);
            std::string expression = text;
            // The number on the right side of a blank's equation or of a comparison. The other
            // kinds leave it unused and are judged by their answer text.
            Integer expected;
            if (q.kind() == QuestionKind::blank) {
                // The missing number put back makes a true equation.
                const std::string filled = replaced(text, "□", q.answer_text());
                // The blank "36 ÷ □ = 9" with answer 4 becomes "36 ÷ 4 = 9"; the part before " = "
                // is worked out and the 9 after its three characters is the expected value.
                // Searching with both spaces works because the right-hand number follows the sign
                // here.
                const std::size_t equals = filled.find(" = ");
                expression = filled.substr(0, equals);
                expected = Integer(filled.substr(equals + 3));
            } else if (q.kind() == QuestionKind::compare) {
                const std::size_t circle = text.find(" ○ ");
                expression = text.substr(0, circle);
                // The separator's length is taken from the string itself because ○ is longer than
                // one byte.
                expected = Integer(text.substr(circle + std::string(" ○ ").size()));
            } else {
                // The kinds left over print only the left side and end in " =", which is cut off
                // here. ASSERT stops the test before a text of another form is cut in the wrong
                // place.
                ASSERT_TRUE(text.ends_with(" =")) << text;
                expression = text.substr(0, text.size() - 2);
            }
            for (const Term& term : q.terms()) {
                EXPECT_GE(term.value, c.min_val);
                // The upper bound applies to the operands only under within. Table division is a
                // reason: with factors 1 to 9 the dividend of 56 ÷ 8 is far above the maximum of
                // 9.
                if (c.options.within) {
                    EXPECT_LE(term.value, c.max_val);
                }
            }
            // Only a remainder question may hold a division that does not come out even.
            Worker worker(expression, q.kind() != QuestionKind::remainder);
            const Integer value = worker.expression();
            for (const Step& step : worker.steps()) {
                if (q.kind() != QuestionKind::remainder) {
                    EXPECT_GE(step.result, 0);
                }
                // Under within each intermediate result has to stay in the range, not just the
                // final one. A two-step question with a maximum of 100 may therefore not pass
                // through 120 on its way to 60.
                if (c.options.within) {
                    EXPECT_GE(step.result, c.min_val);
                    EXPECT_LE(step.result, c.max_val);
                }
                if (c.options.carry != CarryRule::any && (step.op == "+" || step.op == "-")) {
                    const int changes = column_changes(step.op, step.left, step.right);
                    // The carry rule holds for each + or - step separately. Under none no column
                    // may carry or borrow, and under some every such step needs at least one, so a
                    // single easy step in a longer question fails.
                    EXPECT_EQ(changes > 0, c.options.carry == CarryRule::some);
                }
            }
            // With no default branch, the kinds that a whole-number plan must not draw are listed
            // one by one, and a compiler that warns about missed enumerators can point out a new
            // one.
            switch (q.kind()) {
                case QuestionKind::plain:
                case QuestionKind::two_step:
                case QuestionKind::three_step:
                    EXPECT_EQ(q.answer_text(), to_decimal(value));
                    break;
                case QuestionKind::blank:
                    EXPECT_EQ(value, expected);
                    break;
                case QuestionKind::compare: {
                    // The text "35 + 8 ○ 42" is worked out to 43, which is above 42, so the answer
                    // has to be ">".
                    const std::string relation = value < expected    ? "<"
                                                 : value == expected ? "="
                                                                     : ">";
                    EXPECT_EQ(q.answer_text(), relation);
                    ++outcomes[relation];
                    // The number beside the circle is not a step of the expression, so the range
                    // check above does not see it and it is tested here.
                    if (c.options.within) {
                        EXPECT_GE(expected, c.min_val);
                        EXPECT_LE(expected, c.max_val);
                    }
                    break;
                }
                case QuestionKind::decimal:
                case QuestionKind::fraction:
                case QuestionKind::chain:
                case QuestionKind::estimate:
                case QuestionKind::ratio:
                case QuestionKind::percent:
                case QuestionKind::reduce:
                case QuestionKind::common_denominator:
                case QuestionKind::units:
                case QuestionKind::equation:
                case QuestionKind::simplify:
                    ADD_FAILURE() << "a whole-number plan drew " << q.text();
                    break;
                // Because the divisor is below the dividend the quotient is at least 1, and the
                // remainder may not be zero. For 17 ÷ 5 the answer text is "3……2", quotient first.
                case QuestionKind::remainder: {
                    const Integer& dividend = q.terms()[0].value;
                    const Integer& divisor = q.terms()[1].value;
                    const Integer remainder = dividend % divisor;
                    EXPECT_GE(divisor, 2);
                    EXPECT_LT(divisor, dividend);
                    EXPECT_LE(dividend, c.max_val);
                    EXPECT_NE(remainder, 0);
                    EXPECT_EQ(q.answer_text(),
                              to_decimal(dividend / divisor) + "……" + to_decimal(remainder));
                    break;
                }
            }
            if (q.kind() == QuestionKind::two_step && q.brackets() != Brackets::none) {
                // Brackets only where they change what is worked out first.
                const Operation first = q.operations()[0], second = q.operations()[1];
                // Brackets around the first pair matter only for a sum or difference that is then
                // multiplied or divided, as in (12 - 4) ÷ 2. Around the second pair they matter
                // after a minus before + or -, after ÷ before × or ÷, and after × or ÷ before + or
                // -. So a + (b + c) and a × (b × c) are rejected.
                const bool useful = q.brackets() == Brackets::first
                                        ? !binds_first(first) && binds_first(second)
                                        : (first == Operation::subtract && !binds_first(second)) ||
                                              (first == Operation::divide && binds_first(second)) ||
                                              (binds_first(first) && !binds_first(second));
                EXPECT_TRUE(useful);
            }
            // Tested on the text of each question of the case, whatever its kind. The cases that
            // ask for always therefore draw multi-step questions alone, since a single step such
            // as "35 + 8 =" shows no bracket.
            if (c.options.brackets == BracketRule::always) {
                EXPECT_NE(text.find('('), std::string::npos);
            }
            if (c.options.brackets == BracketRule::none) {
                EXPECT_EQ(text.find('('), std::string::npos);
            }
            if (q.kind() == QuestionKind::three_step) {
                EXPECT_EQ(q.terms().size(), 4u);
                EXPECT_EQ(q.operations().size(), 3u);
            }
        }
        if (!outcomes.empty()) {
            for (const auto& [relation, seen] : outcomes) {
                // With three outcomes an even split would give each a third, and the bound of a
                // quarter leaves room for chance. In the pure comparison case each has to come
                // more than 750 times in 3000.
                EXPECT_GT(seen, kinds[QuestionKind::compare] / 4) << relation;
            }
            EXPECT_EQ(outcomes.size(), 3u);
        }
        if (kinds.size() > 1) {
            // Each chosen kind about equally often.
            for (const auto& [kind, seen] : kinds) EXPECT_GT(seen, 3000 / kinds.size() * 3 / 4);
        }
    }
}

// Table division over 1..9 reaches every product of the table, 56 ÷ 8 among them.
// 12 ○ 6 ○ 2: brackets first, then × and ÷ before + and -, then from left to right.
TEST(TwoStepOrder, BracketsThenTimesAndDivideThenLeftToRight) {
    // Two operations with a bracket placement, whether the left one is worked out first, and the
    // value over the fixed operands 12, 6 and 2.
    struct Case {
        Operation first;
        Operation second;
        Brackets brackets;
        bool left_first;
        int value;
    };
    using enum Operation;
    // The operands make a wrong order visible in the value: 12 + 6 × 2 is 24 but (12 + 6) × 2 is
    // 36, and 12 ÷ 6 ÷ 2 is 1 but 12 ÷ (6 ÷ 2) is 4.
    const Case cases[] = {
        {add, multiply, Brackets::none, false, 24},
        {multiply, add, Brackets::none, true, 74},
        {subtract, add, Brackets::none, true, 8},
        {divide, multiply, Brackets::none, true, 4},
        {divide, divide, Brackets::none, true, 1},
        {subtract, divide, Brackets::none, false, 9},
        {add, multiply, Brackets::first, true, 36},
        {multiply, add, Brackets::second, false, 96},
        {subtract, subtract, Brackets::second, false, 8},
        {divide, divide, Brackets::second, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(symbol_of(c.first)) + " " + std::string(symbol_of(c.second)) +
                     " brackets " + std::to_string(static_cast<int>(c.brackets)));
        // The order and the value are checked separately, so a failure tells whether the
        // precedence decision or the arithmetic built on it is off.
        EXPECT_EQ(left_step_first(c.first, c.second, c.brackets), c.left_first);
        EXPECT_EQ(two_step_value(12, c.first, 6, c.second, 2, c.brackets), Integer(c.value));
    }
}

TEST(QuestionKinds, TableDivisionReachesTheWholeTable) {
    RandomSource random(4);
    const QuestionPlan plan({.division = DivisionRule::table}, {"÷"}, 1, 9);
    std::set<std::string> seen;
    for (const Question& q : plan.draw_questions(5000, random)) seen.insert(q.text());
    // Nine divisors times nine quotients give 81 texts, all different because dividend and divisor
    // together fix the quotient. With 5000 draws each is expected about 62 times, so a missing one
    // points to a gap and not to chance.
    EXPECT_EQ(seen.size(), 81u);
    EXPECT_TRUE(seen.contains("56 ÷ 8 ="));
}

// Spaces too large to list are drawn uniformly too: over the triangle of sums a + b <= 1000 the
// operands average 1000 / 3; over differences a - b >= 0 the first averages 2000 / 3.
TEST(QuestionKinds, WideRangesAreDrawnUniformly) {
    struct Expected {
        const char* op;
        double first, second;
    };
    // For a difference the second number may not exceed the first, which pulls the first average
    // up to two thirds of 1000 and the second down to one third. Choosing the first number evenly
    // and only then a fitting second would average 500 and fail.
    for (const Expected e :
         {Expected{"+", 1000.0 / 3, 1000.0 / 3}, Expected{"-", 2000.0 / 3, 1000.0 / 3}}) {
        const QuestionPlan plan({.within = true}, {e.op}, 0, 1000);
        RandomSource random(12);
        double first = 0, second = 0;
        const int draws = 20000;
        for (const Question& q : plan.draw_questions(draws, random)) {
            first += q.terms()[0].value.convert_to<double>();
            second += q.terms()[1].value.convert_to<double>();
        }
        // A single operand spreads by about 236 around its mean, so the average of 20000 draws
        // strays by about 1.7. The tolerance of 8 is wide enough for chance and still narrow
        // enough to expose a skewed draw.
        EXPECT_NEAR(first / draws, e.first, 8) << e.op;
        EXPECT_NEAR(second / draws, e.second, 8) << e.op;
    }
}

// A setting that must fail, with the pieces of text its message has to contain. The bounds are
// long long because one case reaches 1000000000000.
struct Refusal {
    const char* name;
    GenerationOptions options;
    std::vector<std::string> operators;
    long long min_val;
    long long max_val;
    std::vector<std::string> phrases;  // all in the message
    // Last and defaulted, so that cases without a digit limit can leave it out.
    DigitLimit digits = std::nullopt;
};

// Settings that no question meets are refused when the plan is made, naming the setting.
TEST(QuestionKinds, ImpossibleSettingsAreRefusedUpFront) {
    // Each case is impossible by a short calculation. Products of 50 to 60 start at 2500. A
    // remainder needs at least 3 ÷ 2, so a maximum of 2 is too low, and a quotient of 30 with
    // divisor 2 needs a dividend of at least 61, above 50. Table divisors from 5 with quotients
    // from 2 start at 10, above 9. Two-digit numbers up to 9 leave the empty range 10 to 9.
    const std::vector<Refusal> refusals{
        {"no product within 50..60", {.within = true}, {"×"}, 50, 60, {"乘法", "结果在范围内"}},
        {"remainder with max 2",
         {.division = DivisionRule::remainder},
         {"÷"},
         1,
         2,
         {"有余数除法"}},
        {"remainder within, quotients too small",
         {.within = true, .division = DivisionRule::remainder},
         {"÷"},
         30,
         50,
         {"有余数除法", "结果在范围内"}},
        {"brackets always over + only",
         {.steps = 2, .brackets = BracketRule::always},
         {"+"},
         1,
         100,
         {"括号"}},
        {"two steps over negatives", {.steps = 2}, {"+", "-"}, -5, 5, {"两步", "负数"}},
        {"two steps of divisions within 1..3", {.within = true, .steps = 2}, {"÷"}, 1, 3, {"两步"}},
        {"compare within 1..2", {.within = true, .compare = true}, {"+"}, 1, 2, {"比大小"}},
        {"divisors above the dividends",
         {.divisors = DivisorRange{50, 60}},
         {"÷"},
         1,
         20,
         {"除数范围 50 到 60", "被除数在 1 到 20"}},
        {"exact division by 1 only",
         {.divisors = DivisorRange{1, 1}},
         {"÷"},
         1,
         100,
         {"除数至少是 2", "除数范围 1 到 1"}},
        {"divisors over negative numbers only",
         {.divisors = DivisorRange{2, 9}},
         {"÷"},
         -50,
         -10,
         {"-50 到 -10", "没有正数"}},
        {"divisors with quotients within 50..60",
         {.within = true, .divisors = DivisorRange{2, 9}},
         {"÷"},
         50,
         60,
         {"被除数和商都在 50 到 60", "除数范围 2 到 9"}},
        {"table divisors with products within 2..9",
         {.within = true, .division = DivisionRule::table, .divisors = DivisorRange{5, 9}},
         {"÷"},
         2,
         9,
         {"除数、商和被除数都在 2 到 9", "除数范围 5 到 9"}},
        {"remainder divisors with quotients within 30..50",
         {.within = true, .division = DivisionRule::remainder, .divisors = DivisorRange{2, 9}},
         {"÷"},
         30,
         50,
         {"商不小于 30", "除数范围 2 到 9"}},
        {"remainder divisors over a digit window emptied by the maximum",
         {.division = DivisionRule::remainder, .divisors = DivisorRange{3, 43}},
         {"÷"},
         1,
         9,
         {"有余数除法", "10 到 9", "这个范围是空的"},
         2},
        {"divisors reversed, even without ÷",
         {.divisors = DivisorRange{9, 2}},
         {"+"},
         1,
         100,
         {"除数范围", "9 到 2"}},
        {"divisors from 0",
         {.divisors = DivisorRange{0, 9}},
         {"÷"},
         1,
         100,
         {"除数范围", "0 到 9"}},
        {"remainder divisors not below the dividends",
         {.division = DivisionRule::remainder, .divisors = DivisorRange{20, 30}},
         {"÷"},
         1,
         20,
         {"有余数除法", "除数范围 20 到 30"}},
        {"table divisors outside the factors",
         {.division = DivisionRule::table, .divisors = DivisorRange{10, 12}},
         {"÷"},
         1,
         9,
         {"表内除法", "除数范围 10 到 12"}},
        {"divisors of decimals",
         {.divisors = DivisorRange{2, 9}, .numbers = {.decimals = 1}},
         {"÷"},
         0,
         10,
         {"除数范围", "小数"}},
        {"more divisors than can be numbered",
         {.divisors = DivisorRange{1, 999999999}},
         {"÷"},
         1,
         1000000000000LL,
         {"除数范围太大"}},
        {"carry none under the table rule over negatives",
         {.division = DivisionRule::table},
         {"÷"},
         -9,
         9,
         {"负数"}},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        try {
            // Nothing is drawn here, so the refusal has to come from the constructor itself.
            // Reaching the next line means the setting was accepted.
            const QuestionPlan plan(r.options, r.operators, r.min_val, r.max_val, r.digits);
            ADD_FAILURE() << "not refused";
        } catch (const QuestionSettingsError& error) {
            for (const std::string& phrase : r.phrases) {
                EXPECT_NE(std::string(error.what()).find(phrase), std::string::npos)
                    << error.what();
            }
        }
    }
}

// Every ÷ under a divisor range, in single steps, blanks, comparisons and both steps of
// two-step questions, divides by a number of the range; the single steps keep their rule.
TEST(QuestionKinds, DivisorRangesHoldEveryDivision) {
    // A case needs its divisors option set, since the loop below dereferences it without asking.
    struct Case {
        const char* name;
        GenerationOptions options;
        std::vector<std::string> operators;
        long long min_val, max_val;
        DigitLimit digits;
    };
    const auto d = [](int lo, int hi) { return DivisorRange{lo, hi}; };
    const std::vector<Case> cases{
        {"two digits by one", {.divisors = d(2, 9)}, {"÷"}, 10, 99, std::nullopt},
        {"three digits by two", {.divisors = d(10, 99)}, {"÷"}, 1, 5000, 3},
        {"quotients within", {.within = true, .divisors = d(2, 9)}, {"÷"}, 10, 200, std::nullopt},
        {"dividends from a negative minimum", {.divisors = d(2, 5)}, {"÷"}, -30, 30, std::nullopt},
        {"table",
         {.division = DivisionRule::table, .divisors = d(2, 5)},
         {"÷"},
         1,
         9,
         std::nullopt},
        {"table within, wide",
         {.within = true, .division = DivisionRule::table, .divisors = d(3, 300)},
         {"÷"},
         1,
         1000000,
         std::nullopt},
        {"remainder",
         {.division = DivisionRule::remainder, .divisors = d(2, 9)},
         {"÷"},
         10,
         60,
         std::nullopt},
        {"remainder within",
         {.within = true, .division = DivisionRule::remainder, .divisors = d(2, 9)},
         {"÷"},
         5,
         80,
         std::nullopt},
        {"remainder, wide dividends",
         {.division = DivisionRule::remainder, .divisors = d(11, 19)},
         {"÷"},
         1,
         1000000000000000LL,
         std::nullopt},
        {"blanks",
         {.divisors = d(3, 7), .blank = BlankPlace::any},
         {"÷", "+"},
         1,
         50,
         std::nullopt},
        {"comparisons", {.divisors = d(2, 9), .compare = true}, {"÷"}, 10, 99, std::nullopt},
        {"two steps",
         {.divisors = d(2, 9), .steps = 2},
         {"+", "-", "×", "÷"},
         1,
         100,
         std::nullopt},
        {"two steps within, divisions only",
         {.within = true, .divisors = d(2, 3), .steps = 2},
         {"÷"},
         1,
         100,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DivisorRange& divisors = *c.options.divisors;
        const auto window = digit_window(c.digits);
        // The effective range is the overlap of minimum to maximum with the digit window, when
        // there is one. The larger lower end and the smaller upper end win, and the checks below
        // use these ends instead of the plain settings.
        const Integer lo = window ? std::max(Integer(c.min_val), window->lo) : Integer(c.min_val);
        const Integer hi = window ? std::min(Integer(c.max_val), window->hi) : Integer(c.max_val);
        const QuestionPlan plan(c.options, c.operators, c.min_val, c.max_val, c.digits);
        RandomSource random(31);
        std::set<Integer> seen_divisors;
        for (const Question& q : plan.draw_questions(2000, random)) {
            // Filling the blank first lets one parser read every kind here. Texts without a □ pass
            // through unchanged, and the left side is then cut out by the separator that belongs
            // to the kind.
            SCOPED_TRACE(q.text());
            // The expression: before " =", the filled-in blank's " = " or the comparison's " ○ ".
            const std::string text = replaced(q.text(), "□", q.answer_text());
            const std::size_t end = q.kind() == QuestionKind::compare ? text.find(" ○ ")
                                    : q.kind() == QuestionKind::blank ? text.find(" = ")
                                                                      : text.size() - 2;
            Worker worker(text.substr(0, end), q.kind() != QuestionKind::remainder);
            worker.expression();
            for (const Step& step : worker.steps()) {
                if (step.op != "÷") continue;
                // The right operand is the worked-out value, so a bracketed divisor is tested as
                // well: in 12 ÷ (6 - 2) it is the 4 that has to lie in the range.
                EXPECT_GE(step.right, divisors.lo);
                EXPECT_LE(step.right, divisors.hi);
                seen_divisors.insert(step.right);
            }
            // The rules below describe one division standing alone. Two-step questions mix
            // operations, and the blanks case also draws sums, so both have had their divisors
            // checked and go no further.
            if (q.kind() == QuestionKind::two_step || q.operations()[0] != Operation::divide) {
                continue;
            }
            // A single ÷ question leaves exactly one step. Its numbers come from the parsed text,
            // so a blank is judged with its answer filled in.
            const Step& division = worker.steps().front();
            const Integer& dividend = division.left;
            const Integer& divisor = division.right;
            switch (c.options.division) {
                // Dividends start at 1 even when the minimum is negative: with -30 to 30 they run
                // from 1 to 30. The quotient is bound to the range only under within.
                case DivisionRule::exact:
                    EXPECT_GE(divisor, 2);
                    EXPECT_GE(dividend, std::max(Integer(1), lo));
                    EXPECT_LE(dividend, hi);
                    if (c.options.within) {
                        EXPECT_GE(division.result, lo);
                        EXPECT_LE(division.result, hi);
                    }
                    break;
                case DivisionRule::table:  // divisor and quotient from the factors' range
                    EXPECT_GE(divisor, lo);
                    EXPECT_GE(division.result, lo);
                    EXPECT_LE(division.result, hi);
                    if (c.options.within) {
                        // Without within the product may leave the range, since only its factors
                        // are limited: 5 × 9 gives a dividend of 45 over factors 1 to 9.
                        EXPECT_LE(dividend, hi);
                    }
                    break;
                case DivisionRule::remainder:
                    EXPECT_GE(q.remainder(), 1);
                    EXPECT_LT(q.remainder(), divisor);
                    // Ties the record's quotient and remainder to the printed numbers, as 17 = 5 ×
                    // 3 + 2. Together with the remainder being below the divisor this allows just
                    // one quotient.
                    EXPECT_EQ(dividend, divisor * q.value() + q.remainder());
                    EXPECT_GE(dividend, lo);
                    EXPECT_LE(dividend, hi);
                    if (c.options.within) {
                        // No upper check is needed: with a divisor of at least 2 the quotient is
                        // smaller than the dividend, which is already at most hi.
                        EXPECT_GE(q.value(), lo);
                    }
                    break;
            }
        }
        // Not only the smallest divisors: the range's ends come too.
        EXPECT_TRUE(seen_divisors.contains(divisors.hi) || divisors.hi > 99);
        // A range that started at 1 would be expected to show 2 as its smallest divisor.
        EXPECT_TRUE(seen_divisors.contains(std::max(Integer(2), divisors.lo)));
    }
}

// Brute force over a small range: the pairs a remainder question can be.
int remainder_pairs(int lo, int hi) {
    int pairs = 0;
    // Starts at 3 because 3 ÷ 2 is the smallest division with a divisor from 2 up, below the
    // dividend, that leaves a remainder. For 1 to 5 the count is 1 for 3, 1 for 4 and 3 for 5,
    // together 5.
    for (int n = std::max(lo, 3); n <= hi; ++n) {
        for (int d = 2; d < n; ++d) pairs += n % d != 0;
    }
    return pairs;
}

// Distinct texts: single-step kinds know exactly how many exist and refuse one more before any
// draw; at the exact number every text comes once.
TEST(QuestionKinds, UniqueSingleStepKindsCountExactly) {
    // A small set of possible questions with its exact number of distinct texts.
    struct Space {
        const char* name;
        GenerationOptions options;
        std::vector<std::string> operators;
        int min_val, max_val;
        int distinct;
    };
    // Sums from 1 to 10 with operands of at least 1: a total of 2 has one pair and a total of 10
    // has nine, and 1 + 2 + … + 9 is 45. The mix adds 9 plain sums to 9 with the left operand
    // blank.
    const std::vector<Space> spaces{
        {"sums within 1..10", {.unique = true, .within = true}, {"+"}, 1, 10, 45},
        {"remainders 1..12",
         {.unique = true, .division = DivisionRule::remainder},
         {"÷"},
         1,
         12,
         remainder_pairs(1, 12)},
        // 9 sums of 1..3, each with either operand blank.
        {"blanks 1..3", {.unique = true, .blank = BlankPlace::any}, {"+"}, 1, 3, 18},
        // Products of 0..2: a left blank needs num2 != 0 (6 pairs), a right one num1 != 0 (6),
        // since "□ × 0 = 0" has no one answer.
        {"product blanks 0..2", {.unique = true, .blank = BlankPlace::any}, {"×"}, 0, 2, 12},
        {"mix of sums and blanks 1..3",
         {.unique = true, .plain = true, .blank = BlankPlace::left},
         {"+"},
         1,
         3,
         18},
    };
    for (const Space& s : spaces) {
        SCOPED_TRACE(s.name);
        const QuestionPlan plan(s.options, s.operators, s.min_val, s.max_val);
        RandomSource random(8);
        std::set<std::string> texts;
        // Asking for exactly as many as exist forces the draw to find the last one too, and the
        // set's size shows that none was repeated.
        for (const Question& q : plan.draw_questions(s.distinct, random)) texts.insert(q.text());
        EXPECT_EQ(texts.size(), static_cast<std::size_t>(s.distinct));
        RandomSource untouched(8);
        try {
            plan.draw_questions(s.distinct + 1, untouched);
            ADD_FAILURE() << "one more was not refused";
        } catch (const TooFewQuestionsError& error) {
            EXPECT_EQ(error.available(), s.distinct);
        }
        // The refused call must not have used any random numbers, so this source still gives the
        // same next value as a fresh one with the same seed. A refusal after some trial draws
        // would break the match.
        EXPECT_EQ(untouched.uniform(0, 1000000), RandomSource(8).uniform(0, 1000000));
    }
}

// With a divisor range the single ÷ steps are counted exactly for every rule, as a brute force
// over dividends and divisors counts them, and drawn uniformly among them.
TEST(QuestionKinds, DivisorRangesCountAndDrawEveryQuestionAlike) {
    // The ranges are kept small enough for the loops below to list each possible question.
    struct Space {
        const char* name;
        DivisionRule rule;
        bool within;
        int lo, hi, d_lo, d_hi;
    };
    const std::vector<Space> spaces{
        {"exact", DivisionRule::exact, false, 10, 40, 2, 6},
        {"exact, divisors above some dividends", DivisionRule::exact, false, 1, 30, 4, 50},
        {"exact within", DivisionRule::exact, true, 3, 60, 2, 9},
        {"table", DivisionRule::table, false, 0, 6, 2, 4},
        {"table within", DivisionRule::table, true, 1, 20, 1, 3},
        {"remainder", DivisionRule::remainder, false, 5, 30, 3, 7},
        {"remainder, divisors from 1", DivisionRule::remainder, false, 1, 12, 1, 20},
        {"remainder within", DivisionRule::remainder, true, 2, 40, 2, 9},
    };
    for (const Space& s : spaces) {
        SCOPED_TRACE(s.name);
        std::set<std::string> expected;
        for (int d = std::max(1, s.d_lo); d <= s.d_hi; ++d) {
            if (s.rule == DivisionRule::table) {
                // Under the table rule the divisor is itself one of the factors, so it has to lie
                // in the number range as well as in the divisor range.
                if (d < s.lo || d > s.hi) continue;
                // The quotient may be zero when the range starts there, so "0 ÷ 2 =" belongs to
                // the case 0 to 6. That case has 3 divisors with 7 quotients each, 21 questions in
                // all.
                for (int q = s.lo; q <= s.hi; ++q) {
                    if (!s.within || (d * q >= s.lo && d * q <= s.hi)) {
                        expected.insert(std::to_string(d * q) + " ÷ " + std::to_string(d) + " =");
                    }
                }
                continue;
            }
            for (int n = std::max(1, s.lo); n <= s.hi; ++n) {
                // An exact question needs a divisor of at least 2 that divides n; under within its
                // quotient must lie in the range too. A remainder question needs a smaller divisor
                // that does not divide n, and under within only the lower bound of the quotient is
                // tested, because the quotient stays below n.
                const bool fits =
                    s.rule == DivisionRule::exact
                        ? d >= 2 && n % d == 0 && (!s.within || (n / d >= s.lo && n / d <= s.hi))
                        : d >= 2 && n >= 3 && d < n && n % d != 0 && (!s.within || n / d >= s.lo);
                if (fits) expected.insert(std::to_string(n) + " ÷ " + std::to_string(d) + " =");
            }
        }
        // An empty list would let the comparisons below succeed without testing anything.
        ASSERT_FALSE(expected.empty());
        const GenerationOptions options{.unique = true,
                                        .within = s.within,
                                        .division = s.rule,
                                        .divisors = DivisorRange{s.d_lo, s.d_hi}};
        const QuestionPlan plan(options, {"÷"}, s.lo, s.hi);
        RandomSource random(5);
        std::set<std::string> texts;
        for (const Question& q : plan.draw_questions(expected.size(), random)) {
            texts.insert(q.text());
        }
        // Comparing the whole sets shows more than a count: a text outside the rules or one that
        // never comes would both appear as a difference.
        EXPECT_EQ(texts, expected);
        try {
            plan.draw_questions(expected.size() + 1, random);
            ADD_FAILURE() << "one more was not refused";
        } catch (const TooFewQuestionsError& error) {
            EXPECT_EQ(error.available(), expected.size());
        }
        // Without `unique` each question comes about equally often.
        GenerationOptions repeated = options;
        // With unique left on, asking for 300 times as many questions as exist would be refused.
        repeated.unique = false;
        const int per_question = 300;
        std::map<std::string, int> seen;
        for (const Question& q : QuestionPlan(repeated, {"÷"}, s.lo, s.hi)
                                     .draw_questions(per_question * expected.size(), random)) {
            ++seen[q.text()];
        }
        EXPECT_EQ(seen.size(), expected.size());
        for (const auto& [text, times] : seen) {
            // Each question is expected 300 times and must come between 201 and 399 times. Chance
            // moves such a count by about 17, so the bounds hold for an even draw and fail if some
            // divisors are favoured.
            EXPECT_GT(times, per_question * 2 / 3) << text;
            EXPECT_LT(times, per_question * 4 / 3) << text;
        }
    }
}

// Two-step questions have no exact count: a bounded search, then a refusal that says how many
// distinct ones it found; never a repeat and never an endless loop.
TEST(QuestionKinds, UniqueTwoStepQuestionsEndInABoundedRefusal) {
    // 0..2 with "+" only: a + b + c for a, b, c in 0..2, 27 texts.
    const QuestionPlan plan({.unique = true, .steps = 2, .brackets = BracketRule::none}, {"+"}, 0,
                            2);
    RandomSource random(3);
    std::set<std::string> texts;
    // Each triple of operands gives one text because brackets are off. Finding all 27 by random
    // draws takes about 105 tries on average, so the search limit must leave room for many repeats
    // before it gives up.
    for (const Question& q : plan.draw_questions(27, random)) texts.insert(q.text());
    EXPECT_EQ(texts.size(), 27u);
    try {
        plan.draw_questions(28, random);
        ADD_FAILURE() << "not refused";
    } catch (const QuestionSettingsError& error) {
        // The message has to name the number found, and since all 27 exist and were reachable
        // above, a smaller number would mean the search ended too early.
        EXPECT_NE(std::string(error.what()).find("只找到 27 道"), std::string::npos)
            << error.what();
    }
}

// The records of the kinds as dictionaries: the five entries where they apply, and the kind's
// own fields in order for the JSON.
TEST(QuestionKinds, DictionariesCarryTheKindsFields) {
    const QuestionDict remainder = Question::remainder(17, 5).to_dict();
    EXPECT_EQ(remainder.text, "17 ÷ 5 =");
    EXPECT_EQ(remainder.answer, 3);
    // ASSERT, because the lines below dereference the kind part.
    ASSERT_TRUE(remainder.kind);
    EXPECT_EQ(remainder.kind->answer_text, "3……2");
    std::vector<std::string> keys;
    for (const KindField& field : remainder.kind->fields) keys.push_back(field.key);
    // The order is compared along with the names, since the fields are written out in this
    // sequence.
    EXPECT_EQ(keys, (std::vector<std::string>{"num1", "num2", "operator", "answer", "text", "kind",
                                              "remainder", "answer_text"}));

    // The index 1 blanks the second operand. The answer is then the missing 4, not the 9 printed
    // on the right side.
    const QuestionDict blank = Question::blank(MathQuestion(36, 4, "÷"), 1).to_dict();
    EXPECT_EQ(blank.text, "36 ÷ □ = 9");
    EXPECT_EQ(blank.answer, 4);
    // The box comes second, after the text before it, and carries the number that belongs inside.
    EXPECT_EQ(blank.kind->pieces[1], (QuestionPiece{QuestionPiece::Type::box, "4"}));

    const Question two =
        Question::two_step(12, Operation::subtract, 4, Operation::divide, 2, Brackets::first);
    EXPECT_EQ(two.text(), "(12 - 4) ÷ 2 =");
    EXPECT_EQ(two.answer(), 4);
    // Without brackets × goes first: 4 × 5 = 20 and 3 + 20 = 23. Plain left-to-right working would
    // give 35.
    EXPECT_EQ(
        Question::two_step(3, Operation::add, 4, Operation::multiply, 5, Brackets::none).answer(),
        23);
    EXPECT_EQ(Question::compare(MathQuestion(35, 8, "+"), 42).text(), "35 + 8 ○ 42");
    EXPECT_EQ(Question::compare(MathQuestion(35, 8, "+"), 42).answer_text(), ">");
    // A plain record's dictionary stays the five entries.
    EXPECT_EQ(Question(MathQuestion(12, 7, "-")).to_dict(), MathQuestion(12, 7, "-").to_dict());
}

// The documents read the worksheet's pieces, the kind, the steps and the answer from the record;
// they are those its dictionary carries, and a plain question is its text alone.
TEST(QuestionKinds, TheRecordGivesWhatItsDictionaryCarries) {
    // A plain question is left out of this list because the loop requires a kind part, and is
    // checked on its own at the end.
    const std::vector<Question> questions{
        Question::remainder(17, 5),
        Question::blank(MathQuestion(36, 4, "÷"), 0),
        Question::blank(MathQuestion(36, 4, "÷"), 1),
        Question::two_step(12, Operation::subtract, 4, Operation::divide, 2, Brackets::first),
        Question::three_step({72, 6, 3, 40},
                             {Operation::add, Operation::multiply, Operation::subtract}, {1, 0, 2}),
        Question::compare(MathQuestion(35, 8, "+"), 42),
        chain_question(35, Operation::add, 27, Operation::subtract, 18),
    };
    for (const Question& question : questions) {
        const QuestionDict dict = question.to_dict();
        SCOPED_TRACE(dict.text);
        // Stops before the comparisons below dereference a missing kind part.
        ASSERT_TRUE(dict.kind);
        EXPECT_EQ(question.kind_name(), dict.kind->kind);
        EXPECT_EQ(question.pieces(), dict.kind->pieces);
        EXPECT_EQ(question.steps(), dict.kind->steps);
        EXPECT_EQ(question.answer_text(), dict.kind->answer_text);
        EXPECT_EQ(question.text(), dict.text);
    }
    // Quotient and remainder each get their own writing line with the dots as text between them.
    // The first piece ends in a space that the question's text does not have.
    EXPECT_EQ(questions[0].pieces(),
              (std::vector<QuestionPiece>{{QuestionPiece::Type::text, "17 ÷ 5 = "},
                                          {QuestionPiece::Type::line, "3"},
                                          {QuestionPiece::Type::text, "……"},
                                          {QuestionPiece::Type::line, "2"}}));
    // A blank at the very start puts the box first, with no empty text piece before it.
    EXPECT_EQ(questions[1].pieces(),
              (std::vector<QuestionPiece>{{QuestionPiece::Type::box, "36"},
                                          {QuestionPiece::Type::text, " ÷ 4 = 9"}}));

    const Question plain(MathQuestion(12, 7, "-"));
    EXPECT_EQ(plain.kind_name(), "plain");
    EXPECT_EQ(plain.pieces(),
              (std::vector<QuestionPiece>{{QuestionPiece::Type::text, "12 - 7 ="}}));
    EXPECT_EQ(plain.answer_text(), "5");
    // A plain question offers no worked steps, so a reader of the record has to accept an empty
    // list.
    EXPECT_TRUE(plain.steps().empty());
}

}  // namespace
}  // namespace mathpractice
