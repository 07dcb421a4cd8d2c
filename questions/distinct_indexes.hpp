#pragma once
// Draws distinct indexes of 0..total - 1, each uniformly among those not drawn yet.

#include "questions/random_source.hpp"
#include "questions/whole_number.hpp"

#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace mathpractice {

// Draws without replacement. While the range is large compared with the draws still to come,
// a set of the drawn indexes rejects repeats (each try succeeds with probability above 1/2);
// when it is small, a partial Fisher–Yates shuffle of the whole range gives every draw in one
// step, so a list that uses up nearly all of the range stays fast.
class DistinctIndexDrawer {
  public:
    // `most_draws` bounds the draws that will be asked for; it decides the method.
    DistinctIndexDrawer(Integer total, std::size_t most_draws);

    // True once every index has been drawn.
    bool exhausted() const { return total_ <= drawn_; }
    // A uniform draw among the indexes not drawn yet; std::logic_error once none is left or
    // more than `most_draws` were asked for.
    Integer draw(RandomSource& random);

  private:
    Integer total_;
    std::size_t most_draws_;
    std::size_t drawn_ = 0;
    bool shuffled_;
    std::vector<std::uint64_t> order_;   // shuffled prefix order_[0..drawn_) has been drawn
    std::unordered_set<Integer> taken_;  // the drawn indexes, for rejection
};

}  // namespace mathpractice
