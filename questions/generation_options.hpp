#pragma once
// Question lists with options beyond the generator's own draws: no question twice within one
// list, and control of carrying and borrowing in "+" and "-".

#include "questions/column_pairs.hpp"
#include "questions/math_question.hpp"
#include "questions/operand_ranges.hpp"
#include "questions/operation.hpp"
#include "questions/question_space.hpp"
#include "questions/random_source.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace mathpractice {

struct GenerationOptions {
    bool unique = false;               // no question (num1, operator, num2) twice in one list
    CarryRule carry = CarryRule::any;  // for "+" and "-"

    bool operator==(const GenerationOptions&) const = default;
};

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
    // TooFewQuestionsError before any draw when distinct_count() < count.
    std::vector<MathQuestion> draw(const Integer& count, RandomSource& random) const;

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
};

// One list in one call: QuestionPlan(options, operators, ...).draw(count, random).
std::vector<MathQuestion> generate_questions_with(const GenerationOptions& options,
                                                  RandomSource& random, const Integer& count,
                                                  const std::vector<std::string>& operators,
                                                  const Integer& min_val = 1,
                                                  const Integer& max_val = 100,
                                                  DigitLimit digits = std::nullopt);

}  // namespace mathpractice
