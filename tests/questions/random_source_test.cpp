/*
 * Checks RandomSource through its results: which ranges it refuses, how evenly it draws, and
 * whether ranges beyond 64 bits work. Each test builds its sources with a fixed seed, so a run can
 * be repeated. The statistical checks use wide tolerances instead of exact counts.
 */
#include "questions/random_source.hpp"

#include <gtest/gtest.h>

#include <map>

namespace mathpractice {
namespace {

TEST(RandomSource, EmptyRangesFail) {
    RandomSource random(1);
    EXPECT_THROW(random.uniform(5, 4), EmptyRangeError);
    EXPECT_THROW(random.index(0), EmptyRangeError);
    // Both ends are inclusive, so equal bounds are a valid range of one value.
    EXPECT_EQ(random.uniform(7, 7), 7);
}

TEST(RandomSource, SmallRangeIsCoveredEvenly) {
    RandomSource random(2);
    std::map<int, int> seen;
    const int draws = 60000;
    for (int i = 0; i < draws; ++i) ++seen[random.uniform(-2, 3).convert_to<int>()];
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen.begin()->first, -2);
    EXPECT_EQ(seen.rbegin()->first, 3);
    // Six values share 60000 draws, so about 10000 hits each are expected, give or take 1000.
    for (const auto& [value, hits] : seen) EXPECT_NEAR(hits, draws / 6, draws / 60) << value;
}

TEST(RandomSource, WideRangesStayInsideAndReachBothHalves) {
    RandomSource random(3);
    const Integer lo("-10000000000000000000000000");  // -10^25
    const Integer hi("10000000000000000000000000");
    const Integer middle = 0;
    int below = 0;
    for (int i = 0; i < 2000; ++i) {
        const Integer value = random.uniform(lo, hi);
        ASSERT_GE(value, lo);
        ASSERT_LE(value, hi);
        if (value < middle) ++below;
    }
    // The range is symmetric about 0, so about half of the 2000 draws should be negative.
    EXPECT_NEAR(below, 1000, 150);
}

TEST(RandomSource, SpanJustAboveOneWordIsExactlyTwoValues) {
    // 2^64 .. 2^64 + 1 needs the multi-word path and must yield both ends.
    RandomSource random(4);
    const Integer lo = Integer(1) << 64;
    std::map<Integer, int> seen;
    for (int i = 0; i < 200; ++i) ++seen[random.uniform(lo, lo + 1)];
    EXPECT_EQ(seen.size(), 2u);
}

TEST(RandomSource, SeededSourcesRepeatAndShuffleKeepsElements) {
    RandomSource a(9), b(9);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.uniform(0, 1000000), b.uniform(0, 1000000));
    std::vector<int> items{1, 2, 3, 4, 5, 6, 7, 8};
    a.shuffle(items);
    std::vector<int> sorted = items;
    // Sorting a copy shows that no element was lost or doubled; the shuffled order itself is not
    // checked.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

}  // namespace
}  // namespace mathpractice
