#pragma once
// A space of single steps too large to list: uniform proposals over a tight superset, kept when
// they qualify, so that the kept ones are uniform over the space. Products within the range are
// proposed from rectangles that cover them.

#include "questions/math_question.hpp"
#include "questions/random_source.hpp"
#include "questions/step_candidates.hpp"
#include "questions/whole_number.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace mathpractice {

class SampledSteps {
  public:
    explicit SampledSteps(StepCandidates candidates);

    std::optional<std::vector<MathQuestion>> list(std::size_t limit) const {
        return candidates_.list(limit);
    }
    // Never known to be empty: too large to list means at least that many candidates.
    static bool empty() { return false; }
    static std::optional<Integer> count() { return std::nullopt; }
    // Throws QuestionSettingsError when the search finds nothing in a very long time.
    MathQuestion draw(RandomSource& random) const;
    std::string why_empty() const { return candidates_.why_empty(); }

  private:
    // Rows a in [2^k, 2^(k+1)) with b from lo up to hi / 2^k.
    struct Block {
        Integer a_first;
        Integer a_last;
        Integer b_last;
        Integer area;
    };

    StepCandidates candidates_;
    std::vector<Block> blocks_;
    Integer blocks_total_;
};

}  // namespace mathpractice
