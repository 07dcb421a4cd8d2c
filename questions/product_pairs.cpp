/*
 * Draws uniform pairs by rejection: pick a box in proportion to its size, pick a point in it, and
 * start over if the product is too large.
 */
#include "questions/product_pairs.hpp"

#include <algorithm>
#include <stdexcept>

namespace mathpractice {

ProductPairs::ProductPairs(const Integer& least_a, const Integer& least_b, const Integer& most)
    : least_b_(std::max(least_b, Integer(1))), most_(most) {
    const Integer last_a = most_ / least_b_;
    Integer total = 0;
    for (Integer first = std::max(least_a, Integer(1)); first <= last_a; first *= 2) {
        const Integer last = std::min<Integer>(2 * first - 1, last_a);
        const Integer last_b = most_ / first;
        // last_b fits the smallest a of the band, so larger ones may overshoot. With most = 10 and
        // least_b = 1, band 4 to 7 has last_b = 2 and counts 8 pairs, though 6 × 2 does not fit.
        total += (last - first + 1) * (last_b - least_b_ + 1);
        bands_.push_back({first, last, last_b, total});
    }
}

std::pair<Integer, Integer> ProductPairs::draw(RandomSource& random) const {
    if (bands_.empty()) throw std::logic_error("没有乘积在范围内的两个数");
    for (;;) {
        const Integer at = random.uniform(0, bands_.back().end - 1);
        const auto band =
            std::upper_bound(bands_.begin(), bands_.end(), at,
                             [](const Integer& v, const Band& b) { return v < b.end; });
        Integer a = random.uniform(band->first_a, band->last_a);
        Integer b = random.uniform(least_b_, band->last_b);
        // A misfit redraws the band as well; staying in it would favour bands with many misfits.
        if (a * b <= most_) return {std::move(a), std::move(b)};
    }
}

}  // namespace mathpractice
