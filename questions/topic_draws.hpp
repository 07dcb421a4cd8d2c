#pragma once
// The draws of 连加连减, 估算, 比, 百分数, 约分 and 通分: each question picks one of the chosen
// kinds uniformly and is then uniform over that kind's questions (exactly, by rejection from the
// operands' whole product, or by picking from a listed set).

#include "questions/decimal_equations.hpp"
#include "questions/equation_draws.hpp"
#include "questions/generation_options.hpp"
#include "questions/operation.hpp"
#include "questions/question.hpp"
#include "questions/random_source.hpp"
#include "questions/simplify_draws.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace mathpractice {

// Whether `options` choose any of the kinds drawn here.
bool topics_chosen(const GenerationOptions& options);

class TopicDraws {
  public:
    // `operations`: the chosen entries with repeats, which weigh their pick. Throws
    // QuestionSettingsError, naming the setting, when a chosen kind cannot make a single
    // question or is chosen with an option it does not follow. Draws nothing from the caller's
    // source.
    TopicDraws(const GenerationOptions& options, const std::vector<Operation>& operations,
               const Integer& min_val, const Integer& max_val, DigitLimit digits);

    // Throws QuestionSettingsError when `unique` asks for more distinct questions than a long
    // search finds.
    std::vector<Question> draw(std::size_t count, RandomSource& random) const;

  private:
    Question draw_one(QuestionKind kind, RandomSource& random) const;
    // One attempt each; nothing when the draw does not fit the rules.
    std::optional<Question> try_chain(RandomSource& random) const;
    std::optional<Question> try_estimate(Operation operation, RandomSource& random) const;
    std::optional<Question> try_whole_ratio(RandomSource& random) const;
    Question draw_ratio(RandomSource& random) const;
    Question draw_percent(RandomSource& random) const;
    Question draw_reduce(RandomSource& random) const;
    std::optional<Question> try_common_denominator(RandomSource& random) const;

    GenerationOptions options_;
    std::vector<QuestionKind> kinds_;
    Integer lo_;  // the operand range
    Integer hi_;
    Integer value_lo_;  // every result of a chain: within the range and not negative
    Integer value_hi_;
    // The same four bounds when all lie within ±2^61, where a chain's sums fit machine words.
    struct SmallChain {
        std::int64_t lo, hi, value_lo, value_hi;
    };
    std::optional<SmallChain> small_chain_;
    std::vector<Operation> chain_entries_;     // the chosen + and - entries
    std::vector<Operation> estimate_entries_;  // the chosen entries
    bool whole_ratios_ = false;                // whether the range holds a whole-number ratio
    std::optional<EquationDraws> equations_;   // of 解方程, when chosen
    std::optional<DecimalEquationDraws> decimal_equations_;  // of 解方程 with decimal places
    std::optional<SimplifyDraws> simplified_;                // of 简便运算, when chosen
};

}  // namespace mathpractice
