/*
 * Exercises RandomSource and the one-word reading of an Integer around the points where a number
 * outgrows 64 bits. Fixed seeds make each run repeat, so the frequency checks give the same
 * verdict every time. The first tests judge draws by range and spread; a later one replays the
 * same seed through the standard engine and distribution and compares value by value. The table of
 * whole numbers pins which values count as small.
 */
#include "questions/random_source.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <random>

namespace mathpractice {
namespace {

TEST(RandomSource, EmptyRangesFail) {
    RandomSource random(1);
    EXPECT_THROW(random.uniform(5, 4), EmptyRangeError);
    EXPECT_THROW(random.index(0), EmptyRangeError);
    EXPECT_EQ(random.uniform(7, 7), 7);
}

TEST(RandomSource, SmallRangeIsCoveredEvenly) {
    RandomSource random(2);
    std::map<int, int> seen;
    const int draws = 60000;
    for (int i = 0; i < draws; ++i) ++seen[random.uniform(-2, 3).convert_to<int>()];
    // Stops the test on a wrong count, because begin() and rbegin() may not be dereferenced on an
    // empty map.
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen.begin()->first, -2);
    EXPECT_EQ(seen.rbegin()->first, 3);
    // Each value is expected 60000 / 6 = 10000 times and may miss by 1000, about eleven standard
    // deviations (one is near 91).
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
    // A fair split has mean 1000 and standard deviation about 22, so 150 leaves room for chance
    // but catches draws stuck in one half.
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
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t least = std::numeric_limits<std::int64_t>::min();

// The 64-bit reading of a number and its text, at the edges of one word.
TEST(WholeNumber, SmallValueReadsOneWordOnly) {
    // The minimum fits in 64 bits yet must read as no small value: the small range is symmetric,
    // so a small value can be negated without overflow. 2^64 + 3 has 3 in its lowest word, so a
    // reading of that word alone would give 3.
    const struct {
        Integer value;
        std::optional<std::int64_t> small;
        std::string text;
    } cases[] = {
        {0, 0, "0"},
        {7, 7, "7"},
        {-7, -7, "-7"},
        {most, most, "9223372036854775807"},
        {-most, -most, "-9223372036854775807"},
        {least, std::nullopt, "-9223372036854775808"},
        {Integer(most) + 1, std::nullopt, "9223372036854775808"},
        {Integer(1) << 64, std::nullopt, "18446744073709551616"},
        {-(Integer(1) << 64), std::nullopt, "-18446744073709551616"},
        {(Integer(1) << 64) + 3, std::nullopt, "18446744073709551619"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(small_value(c.value), c.small);
        EXPECT_EQ(to_decimal(c.value), c.text);
    }
}

// Over 64-bit bounds both draws are lo + the standard distribution of 0..hi - lo on the engine,
// word for word, whatever the signs; bounds past one word still draw inside the range.
TEST(RandomSource, SmallBoundsDrawAsTheStandardDistribution) {
    const struct {
        std::int64_t lo;
        std::int64_t hi;
    } cases[] = {{-5, 5},       {0, 0},     {1, 100},  {most - 3, most}, {-most, -most + 2},
                 {-most, most}, {-most, 0}, {0, most}, {-1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.lo) + " .. " + std::to_string(c.hi));
        // All three start from seed 11 and advance together, so one extra or missing engine step
        // in either source shifts its later draws and shows up.
        RandomSource wide(11), narrow(11);
        std::mt19937_64 engine(11);
        for (int i = 0; i < 50; ++i) {
            // Subtracting as Integer matters for -most .. most: the span 2^64 - 2 overflows a
            // signed word but fits the unsigned one.
            const Integer span = Integer(c.hi) - c.lo;
            std::uniform_int_distribution<std::uint64_t> reference(
                0, span.convert_to<std::uint64_t>());
            const Integer expected = c.lo + Integer(reference(engine));
            EXPECT_EQ(wide.uniform(Integer(c.lo), Integer(c.hi)), expected);
            EXPECT_EQ(Integer(narrow.uniform_int64(c.lo, c.hi)), expected);
        }
    }
    RandomSource random(12);
    EXPECT_THROW(random.uniform_int64(3, 2), EmptyRangeError);
    // Each pair has an end that small_value refuses: the minimum, or most + 2.
    const Integer edges[][2] = {{least, 0}, {least, least}, {Integer(most) - 1, Integer(most) + 2}};
    for (const auto& [lo, hi] : edges) {
        for (int i = 0; i < 50; ++i) {
            const Integer value = random.uniform(lo, hi);
            EXPECT_GE(value, lo);
            EXPECT_LE(value, hi);
        }
    }
}

}  // namespace
}  // namespace mathpractice
