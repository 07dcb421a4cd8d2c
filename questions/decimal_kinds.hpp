#pragma once
// Fill-the-blank and two-step questions over decimals, drawn from the equations of an ExactPlan.
//
// A blank leaves out one operand of a decimal equation: "□ + 0.5 = 1.2", answered by the
// missing number. A two-step question a ○ b ○ c has every intermediate result exact and not
// negative; each division is exact with a quotient of at most the chosen places (and at most 20),
// every number shown has at most the chosen places (a dividend at most twice as many, as in one
// step), and brackets stand only where they change the order. With `within` every intermediate
// result and the value lie in the range too.

#include "questions/exact_draws.hpp"
#include "questions/generation_options.hpp"
#include "questions/operation.hpp"
#include "questions/question.hpp"
#include "questions/random_source.hpp"

#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace mathpractice {

class DecimalKindDraws {
  public:
    // `plan` draws the decimal equations. Throws QuestionSettingsError, naming the setting,
    // when two steps cannot be drawn from the chosen operations (a range below 0, say).
    DecimalKindDraws(const GenerationOptions& options, std::shared_ptr<const ExactPlan> plan);

    // Each question picks one of the chosen kinds uniformly. With `unique` no text comes twice;
    // a bounded search that finds too few ends in a QuestionSettingsError.
    std::vector<Question> draw(std::size_t count, RandomSource& random) const;

  private:
    Question draw_kind(QuestionKind kind, RandomSource& random) const;
    // One attempt; nothing when the draws do not fit the rules.
    std::optional<Question> try_two_step(Operation first, Operation second,
                                         RandomSource& random) const;

    GenerationOptions options_;
    std::shared_ptr<const ExactPlan> plan_;
    Integer scale_ = 1;                                   // 10^places
    std::vector<Operation> entries_;                      // the chosen entries, with repeats
    std::vector<QuestionKind> kinds_;                     // the chosen kinds, each once
    std::vector<std::pair<Operation, Operation>> pairs_;  // two-step: pairs that can be drawn
};

}  // namespace mathpractice
