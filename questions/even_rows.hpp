#pragma once
// The ÷ questions of a divisor range with every divisor equally likely: a draw first picks one
// of the divisors that have a question, then a question of that divisor uniformly. The same
// questions as the divisor rows, so counts and lists are theirs.

#include "questions/divisor_rows.hpp"
#include "questions/math_question.hpp"
#include "questions/random_source.hpp"
#include "questions/whole_number.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace mathpractice {

class EvenRows {
  public:
    explicit EvenRows(DivisorRows rows);

    std::optional<std::vector<MathQuestion>> list(std::size_t limit) const;
    bool empty() const { return open_.empty(); }
    std::optional<Integer> count() const { return rows_.count(); }
    // Throws QuestionSettingsError when no divisor has a question.
    MathQuestion draw(RandomSource& random) const;
    std::string why_empty() const { return rows_.why_empty(); }

  private:
    DivisorRows rows_;
    std::vector<std::size_t> open_;  // the rows that hold a question
};

}  // namespace mathpractice
