#pragma once
// Question lists with options beyond the generator's own draws: no question twice within one
// list, and control of carrying and borrowing in "+" and "-".

#include "questions/column_pairs.hpp"
#include "questions/exact_draws.hpp"
#include "questions/math_question.hpp"
#include "questions/operand_ranges.hpp"
#include "questions/operand_sizes.hpp"
#include "questions/operation.hpp"
#include "questions/question.hpp"
#include "questions/question_space.hpp"
#include "questions/random_source.hpp"
#include "questions/step_space.hpp"
#include "questions/topic_options.hpp"
#include "questions/unit_options.hpp"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mathpractice {

// Which operand of a fill-the-blank question is the box: the first, the second, or either.
enum class BlankPlace { left, right, any };

// Brackets of two-step questions: never, sometimes (each question picks among no brackets and
// the placings that change the order), or always.
enum class BracketRule { none, some, always };

// Every option is off by default; with all of them off a list is drawn exactly as the
// generator draws it.
struct GenerationOptions {
    bool unique = false;               // no question text twice in one list
    CarryRule carry = CarryRule::any;  // every "+" and "-" step
    bool within = false;               // every result and intermediate result in the range
    DivisionRule division = DivisionRule::exact;
    // Every divisor of a ÷ question (and of a ÷ step) from this range; exact division then
    // takes its dividends from the operand range, with any whole quotient.
    std::optional<DivisorRange> divisors = std::nullopt;
    // The kinds of question; each question picks one of the chosen kinds uniformly. With none
    // of blank, steps 2 and compare every question is plain; `plain` adds plain questions to a
    // mix of the others.
    bool plain = false;
    std::optional<BlankPlace> blank = std::nullopt;
    int steps = 1;  // 1, 2 or 3 (three steps: whole numbers only)
    BracketRule brackets = BracketRule::some;
    bool compare = false;
    ExactNumberOptions numbers = {};  // decimals or fractions in place of whole numbers
    // Kinds of their own, mixed with each other as the kinds above are: three numbers with + and
    // - (chain), estimates, ratios and percents. They go with no other kind or number option.
    bool chain = false;
    bool estimate = false;
    std::optional<RatioForm> ratio = std::nullopt;
    bool percent = false;
    // The first and second operands, the quotients and multiples of their own; every second
    // operand (every divisor) equally likely.
    OperandSizes sizes = {};
    // 约分 and 通分 of fractions whose denominators come from numbers' denominator range; kinds
    // of their own as the chains above.
    bool reduce = false;
    bool common_denominator = false;
    // 单位换算 between the units of these kinds (none: off); a kind of its own, with decimal
    // amounts when numbers has decimal places.
    std::vector<UnitKind> units = {};
    // The units 单位换算 may name (none: every unit of the chosen kinds): only the pairs of two
    // named units are drawn, so a book's sheet keeps to the units it has taught.
    std::vector<std::string> unit_names = {};
    // 解方程 (whole-number solutions) and 简便运算 (questions made for the laws of operations,
    // over tenths and hundredths with numbers.decimals); kinds of their own as the chains above.
    bool equation = false;
    bool simplify = false;

    bool operator==(const GenerationOptions&) const = default;
};

class KindDraws;
class DecimalKindDraws;
class TopicDraws;
class UnitDraws;

// Raised when a list of distinct questions is asked for and fewer exist.
class TooFewQuestionsError : public QuestionSettingsError {
  public:
    TooFewQuestionsError(Integer available, Integer requested);
    const Integer& available() const { return available_; }
    const Integer& requested() const { return requested_; }

  private:
    Integer available_;
    Integer requested_;
};

// The settings of a question list, checked once, from which any number of lists can be drawn
// (one per pupil of a class, say).
//
// Every list is drawn the same way: each question first picks an entry of `operators` (repeats
// weigh their pick) and then draws by that operation's rule. Without options that is the
// generator's own draw; a "+" or "-" under a carry rule is uniform over the questions that meet it,
// and with `unique` every question is uniform over the distinct questions of its operation that the
// list does not hold yet. An operation whose questions are used up leaves the pick to the others,
// which keep their weights.
class QuestionPlan {
  public:
    // Throws NoOperatorError when no entry is an operator symbol and, with options, a
    // QuestionSettingsError when a chosen operation has no question that meets them (including
    // a carry rule over operands that can be negative). Draws nothing.
    QuestionPlan(GenerationOptions options, std::vector<std::string> operators, Integer min_val = 1,
                 Integer max_val = 100, DigitLimit digits = std::nullopt);

    const GenerationOptions& options() const { return options_; }
    // The distinct questions of the chosen operations together, under the carry rule.
    const Integer& distinct_count() const { return distinct_count_; }

    // `count` records in drawing order (none for a count of 0 or below). With `unique`, throws
    // TooFewQuestionsError before any draw when distinct_count() < count. Only for plans whose
    // questions are all plain records (std::logic_error otherwise).
    std::vector<MathQuestion> draw(const Integer& count, RandomSource& random) const;
    // `count` general records in drawing order, for every plan; without the options of the
    // kinds these are the records of draw().
    std::vector<Question> draw_questions(const Integer& count, RandomSource& random) const;
    // Whether every question is a plain record drawn as the generator draws (with carry and
    // unique as before).
    bool plain_only() const {
        return kinds_ == nullptr && exact_ == nullptr && topics_ == nullptr && units_ == nullptr;
    }

  private:
    // One chosen operation with its distinct questions under the options.
    struct Choice {
        Operation operation;
        QuestionSpace space;
    };

    GenerationOptions options_;
    Integer min_val_;
    Integer max_val_;
    DigitLimit digits_;
    std::vector<Choice> choices_;       // one per chosen operation, in order of first entry
    std::vector<std::size_t> entries_;  // each kept entry of the operators as an index of choices_
    Integer distinct_count_;
    std::shared_ptr<const KindDraws> kinds_;  // the draws of the kinds and rules, when asked for
    std::shared_ptr<const ExactPlan> exact_;  // the draws of decimals or fractions, when asked for
    // Blanks and two steps over decimals, when asked for.
    std::shared_ptr<const DecimalKindDraws> decimal_kinds_;
    // Chains, estimates, ratios and percents, when asked for.
    std::shared_ptr<const TopicDraws> topics_;
    // 单位换算, when asked for.
    std::shared_ptr<const UnitDraws> units_;
};

// One list in one call: QuestionPlan(options, operators, ...).draw(count, random).
std::vector<MathQuestion> generate_questions_with(const GenerationOptions& options,
                                                  RandomSource& random, const Integer& count,
                                                  const std::vector<std::string>& operators,
                                                  const Integer& min_val = 1,
                                                  const Integer& max_val = 100,
                                                  DigitLimit digits = std::nullopt);

}  // namespace mathpractice
