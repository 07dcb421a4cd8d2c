#pragma once
// The draws of 单位换算: each question picks one of the chosen kinds of unit, then one of its
// pairs and one of the pair's forms equally often, then its numbers uniformly. The number of
// large units (3 in "3 米 = （ ）厘米" and "300 厘米 = （ ）米", 2 in "2 时 15 分") comes from
// the range; with decimal places the large amount is a decimal of at most that many places that
// is not whole, and only the forms of one number are drawn. With unit names only the pairs of
// two named units are drawn.

#include "questions/generation_options.hpp"
#include "questions/random_source.hpp"
#include "questions/unit_questions.hpp"

#include <cstddef>
#include <vector>

namespace mathpractice {

class UnitDraws {
  public:
    // Throws QuestionSettingsError, naming the setting, for options that 单位换算 does not
    // follow, for a range that holds no amount, for a unit name that no chosen kind has and for
    // a kind left without a pair of named units. Draws nothing from any source.
    UnitDraws(const GenerationOptions& options, const Integer& min_val, const Integer& max_val,
              DigitLimit digits);

    // How many different questions the options allow.
    const Integer& distinct_count() const { return distinct_; }

    // Throws TooFewQuestionsError when `unique` asks for more than distinct_count().
    std::vector<Question> draw(std::size_t count, RandomSource& random) const;

  private:
    Question draw_one(RandomSource& random) const;

    std::vector<UnitKind> kinds_;
    std::vector<std::vector<UnitPair>> pairs_;  // of each kind, those the named units allow
    bool unique_ = false;
    int places_ = 0;  // decimal places of the amounts; 0 for whole numbers
    Integer lo_;      // whole numbers: the large units; decimals: amounts in 10^-places
    Integer hi_;
    Integer distinct_;
};

}  // namespace mathpractice
