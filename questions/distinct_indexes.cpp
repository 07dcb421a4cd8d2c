/*
 * Hands out indexes below total_ without repeats, by partial shuffle or by rejection, as the
 * constructor settles once. Both methods count draws in drawn_, which in the shuffle also marks
 * where the undrawn part of order_ starts.
 */
#include "questions/distinct_indexes.hpp"

#include <numeric>
#include <stdexcept>
#include <utility>

namespace mathpractice {

DistinctIndexDrawer::DistinctIndexDrawer(Integer total, std::size_t most_draws)
    : total_(std::move(total)),
      most_draws_(most_draws),
      shuffled_(total_ < Integer(most_draws) * 2) {
    if (shuffled_) {
        // total_ < 2 × most_draws, so the whole range fits in memory next to the list it fills.
        order_.resize(total_.convert_to<std::size_t>());
        std::iota(order_.begin(), order_.end(), std::uint64_t{0});
    } else {
        taken_.reserve(most_draws_);
    }
}

Integer DistinctIndexDrawer::draw(RandomSource& random) {
    if (drawn_ >= most_draws_ || total_ <= drawn_) {
        throw std::logic_error("没有可抽取的题目序号了");
    }
    if (shuffled_) {
        const std::size_t pick = drawn_ + random.index(order_.size() - drawn_);
        std::swap(order_[drawn_], order_[pick]);
        return Integer(order_[drawn_++]);
    }
    for (;;) {
        // Fewer than most_draws_ indexes are taken by now and total_ is at least twice
        // most_draws_, so over half the range is still free.
        Integer index = random.uniform(0, total_ - 1);
        if (taken_.insert(index).second) {
            ++drawn_;
            return index;
        }
    }
}

}  // namespace mathpractice
