#pragma once
// A space of single steps small enough to hold whole: its count is exact and its draws uniform
// picks from the list.

#include "questions/math_question.hpp"
#include "questions/random_source.hpp"
#include "questions/step_candidates.hpp"
#include "questions/whole_number.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace mathpractice {

class ListedSteps {
  public:
    // `questions`: every question the candidates hold.
    ListedSteps(StepCandidates candidates, std::vector<MathQuestion> questions);

    // Walked afresh from the candidates, as for a large space: nothing when there are more than
    // `limit` or when the walk of a list of `limit` looks at too many candidates.
    std::optional<std::vector<MathQuestion>> list(std::size_t limit) const;
    bool empty() const { return questions_.empty(); }
    std::optional<Integer> count() const { return Integer(questions_.size()); }
    // Throws QuestionSettingsError when the space is empty.
    MathQuestion draw(RandomSource& random) const;
    std::string why_empty() const { return candidates_.why_empty(); }

  private:
    StepCandidates candidates_;
    std::vector<MathQuestion> questions_;
};

}  // namespace mathpractice
