#pragma once
// Question lists with options beyond the generator's own draws: no question twice within one
// list, and control of carrying and borrowing in "+" and "-".

#include "questions/column_pairs.hpp"
#include "questions/math_generator.hpp"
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
// Without options a list is exactly MathQuestionGenerator::generate_questions with the same
// random source. With options each question first picks an entry of `operators` (repeats weigh
// their pick, as in the generator); a "+" or "-" under a carry rule is then uniform over the
// questions that meet it, and with `unique` every question is uniform over the distinct
// questions of its operation that the list does not hold yet. An operation whose questions are
// used up leaves the pick to the others, which keep their weights.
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
    std::vector<MathQuestion> draw_independent(std::size_t count, RandomSource& random) const;
    std::vector<MathQuestion> draw_distinct(std::size_t count, RandomSource& random) const;

    GenerationOptions options_;
    std::vector<std::string> operators_;
    Integer min_val_;
    Integer max_val_;
    DigitLimit digits_;
    std::vector<QuestionSpace> spaces_;  // one per chosen operation, in order of first entry
    std::vector<MathQuestionGenerator::Operation> operations_;  // the same, as generator calls
    std::vector<std::size_t> entries_;  // each kept entry of operators_ as an index of spaces_
    Integer distinct_count_;
};

// One list in one call: QuestionPlan(options, operators, ...).draw(count, random). With default
// options it equals MathQuestionGenerator(random).generate_questions(count, operators, ...).
std::vector<MathQuestion> generate_questions_with(const GenerationOptions& options,
                                                  RandomSource& random, const Integer& count,
                                                  const std::vector<std::string>& operators,
                                                  const Integer& min_val = 1,
                                                  const Integer& max_val = 100,
                                                  DigitLimit digits = std::nullopt);

}  // namespace mathpractice
