#pragma once
// Pairs of whole numbers a × b within a bound, every pair equally likely: the coefficient and
// solution of "ax = b", the divisor and quotient of "x ÷ a = b". The values of a are cut into
// bands that double, each band a box of pairs at least about half of which fit, so a draw picks
// a box by its size and keeps the first pair that fits.

#include "questions/random_source.hpp"
#include "questions/whole_number.hpp"

#include <utility>
#include <vector>

namespace mathpractice {

class ProductPairs {
  public:
    // The pairs a >= least_a, b >= least_b (both at least 1) with a × b <= most; none when the
    // least pair does not fit.
    ProductPairs(const Integer& least_a, const Integer& least_b, const Integer& most);

    bool empty() const { return bands_.empty(); }
    // One pair (a, b), uniform over all of them; throws std::logic_error when there is none.
    std::pair<Integer, Integer> draw(RandomSource& random) const;

  private:
    struct Band {
        Integer first_a, last_a, last_b;
        Integer end;  // the pairs of the boxes up to and including this one
    };
    std::vector<Band> bands_;
    Integer least_b_;
    Integer most_;
};

}  // namespace mathpractice
