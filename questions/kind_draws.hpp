#pragma once
// The draws of the question kinds: plain questions under the result and division rules, fill
// the blank, two- and three-step mixed operations and comparisons, mixed as the options choose,
// with distinct texts when asked.

#include "questions/generation_options.hpp"
#include "questions/operation.hpp"
#include "questions/question.hpp"
#include "questions/question_space.hpp"
#include "questions/random_source.hpp"
#include "questions/step_space.hpp"
#include "questions/three_steps.hpp"
#include "questions/two_steps.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mathpractice {

class KindDraws {
  public:
    // `operations`: the chosen entries with repeats, which weigh their pick. Throws
    // QuestionSettingsError, naming the setting, when a chosen kind or operation cannot make
    // a single question. Draws nothing from the caller's source.
    KindDraws(const GenerationOptions& options, const std::vector<Operation>& operations,
              const Integer& min_val, const Integer& max_val, DigitLimit digits);

    // Throws TooFewQuestionsError before any draw when `unique` asks for more distinct
    // single-step questions than exist, and QuestionSettingsError when a bounded search finds
    // too few distinct two-step questions.
    std::vector<Question> draw(std::size_t count, RandomSource& random) const;

  private:
    friend class WholeSteps;  // the whole numbers of the two-step draws

    // The kind of a unit and the index of its operation in distinct_ (unused for two steps).
    struct Unit {
        QuestionKind kind;
        std::size_t operation;
    };
    Question draw_unit(const Unit& unit, RandomSource& random) const;
    // One attempt; nothing when the draws do not fit the rules.
    std::optional<Question> try_two_step(Operation first, Operation second,
                                         RandomSource& random) const;
    std::optional<Question> try_three_step(const ThreeOperations& operations,
                                           RandomSource& random) const;
    // The triples of operations that three steps can be drawn of; throws QuestionSettingsError
    // when there are none.
    void find_triples();
    // Two and three steps draw their operations themselves.
    static bool of_steps(QuestionKind kind) {
        return kind == QuestionKind::two_step || kind == QuestionKind::three_step;
    }
    // outcome 0: the number is above the value, 1: equal, 2: below.
    std::optional<Question> try_compare(std::size_t operation, int outcome,
                                        RandomSource& random) const;
    // The number of distinct questions of a single-step unit, when it can be counted with at
    // most `limit` questions looked at; nothing when there are more.
    std::optional<Integer> unit_count(const Unit& unit, std::size_t limit) const;
    const StepSpace& exact_space(std::size_t operation) const;

    GenerationOptions options_;
    Integer lo_;  // the operand range of two-step questions and comparisons
    Integer hi_;
    std::vector<Operation> distinct_;      // each chosen operation once
    std::vector<std::size_t> entries_;     // the chosen entries as indexes of distinct_
    std::vector<StepSpace> plain_spaces_;  // under the division rule
    std::vector<std::optional<StepSpace>> exact_spaces_;  // ÷ exact or from the table
    std::vector<QuestionKind> kinds_;                     // the chosen kinds, each once
    std::vector<std::pair<Operation, Operation>> pairs_;  // two-step: pairs that can be drawn
    std::vector<ThreeOperations> triples_;                // three-step: likewise
};

}  // namespace mathpractice
