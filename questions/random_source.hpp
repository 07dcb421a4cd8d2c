#pragma once
// The random source behind every draw: exactly uniform over any Integer range.

#include "questions/whole_number.hpp"

#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

namespace mathpractice {

// Raised by a draw whose lower bound lies above its upper bound.
class EmptyRangeError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

class RandomSource {
  public:
    // Seeded unpredictably from std::random_device.
    RandomSource();
    // Seeded for reproducible draws (tests, --seed).
    explicit RandomSource(std::uint64_t seed);

    // Uniform draw from lo..hi inclusive, by rejection sampling (no modulo bias).
    // Throws EmptyRangeError when lo > hi.
    Integer uniform(const Integer& lo, const Integer& hi);
    // The same draw over 64-bit bounds: for equal bounds it gives what uniform gives and takes
    // as much from the source.
    std::int64_t uniform_int64(std::int64_t lo, std::int64_t hi);
    // Uniform index in 0..size-1; throws EmptyRangeError when size == 0.
    std::size_t index(std::size_t size);

    // Uniform pick of one element of a non-empty list.
    template <typename T>
    const T& pick(const std::vector<T>& items) {
        return items[index(items.size())];
    }
    // Uniform reordering in place (Fisher–Yates).
    template <typename T>
    void shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            std::swap(items[i - 1], items[index(i)]);
        }
    }

  private:
    std::mt19937_64 engine_;
};

// The one process-wide source, seeded unpredictably on first use; the program never seeds it.
RandomSource& process_random_source();

}  // namespace mathpractice
