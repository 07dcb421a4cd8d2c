#pragma once
// The draws of 简便运算, each form equally likely. Over whole numbers: a pair that makes 100 or
// 1000 apart in a product ("25 × 37 × 4") or a sum ("46 + 77 + 54"), a common factor
// ("36 × 99 + 36"), a factor near 100 ("101 × 47"), a product into a sum ("25 × (40 + 4)") and
// a sum taken away at once ("478 - 93 - 7"); the free number from the range. Over decimals of
// at most `places` places: a product that makes 1 or 10 ("1.25 × 3.7 × 8"), a sum that makes 10
// ("3.7 + 4.5 + 6.3") and a sum of 10 taken away ("18.6 - 2.3 - 7.7").

#include "questions/question.hpp"
#include "questions/random_source.hpp"
#include "questions/whole_number.hpp"

namespace mathpractice {

class SimplifyDraws {
  public:
    // `places` 0 for whole numbers, else 1 to 3 (the free number then a tenth from 1.1 to 9.9).
    // Throws QuestionSettingsError, naming the range, when whole numbers are asked for and it
    // holds no free number of two digits or more.
    SimplifyDraws(int places, const Integer& lo, const Integer& hi);

    Question draw(RandomSource& random) const;

  private:
    Question draw_whole(RandomSource& random) const;
    Question draw_decimal(RandomSource& random) const;

    int places_;
    Integer lo_;  // the free number's range
    Integer hi_;
};

}  // namespace mathpractice
