#pragma once
// Single steps numbered 0..count - 1 by a space of their own: the generator's spaces, counted
// by their shape however wide the range (without the result rule, with exact division), and
// the divisor rows of "÷" under a divisor range. Exact counts, uniform draws by rank.

#include "questions/divisor_rows.hpp"
#include "questions/math_question.hpp"
#include "questions/question_space.hpp"
#include "questions/random_source.hpp"
#include "questions/whole_number.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mathpractice {

// `Space` offers count(), unrank(index) and why_empty().
template <typename Space>
class NumberedSteps {
  public:
    explicit NumberedSteps(Space space) : space_(std::move(space)) {}

    std::optional<std::vector<MathQuestion>> list(std::size_t limit) const {
        if (space_.count() > limit) return std::nullopt;
        std::vector<MathQuestion> questions;
        for (Integer i = 0; i < space_.count(); ++i) questions.push_back(space_.unrank(i));
        return questions;
    }
    bool empty() const { return space_.count() == 0; }
    std::optional<Integer> count() const { return space_.count(); }
    MathQuestion draw(RandomSource& random) const {
        if (space_.count() == 0) throw QuestionSettingsError(space_.why_empty());
        return space_.unrank(random.uniform(0, space_.count() - 1));
    }
    std::string why_empty() const { return space_.why_empty(); }

  private:
    Space space_;
};

using CountedSteps = NumberedSteps<QuestionSpace>;
using DivisorRowSteps = NumberedSteps<DivisorRows>;

}  // namespace mathpractice
