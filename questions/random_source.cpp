#include "questions/random_source.hpp"

#include <array>
#include <limits>

namespace mathpractice {

namespace {

std::mt19937_64 unpredictable_engine() {
    std::random_device device;
    std::array<std::random_device::result_type, 8> words{};
    for (auto& word : words) word = device();
    std::seed_seq seed(words.begin(), words.end());
    return std::mt19937_64(seed);
}

}  // namespace

RandomSource::RandomSource() : engine_(unpredictable_engine()) {}

RandomSource::RandomSource(std::uint64_t seed) : engine_(seed) {}

std::int64_t RandomSource::uniform_int64(std::int64_t lo, std::int64_t hi) {
    if (lo > hi) {
        throw EmptyRangeError("随机数范围为空：下限 " + std::to_string(lo) + " 大于上限 " +
                              std::to_string(hi));
    }
    // The span and the sum in unsigned arithmetic, which wraps where a signed one would overflow.
    const std::uint64_t span = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo);
    std::uniform_int_distribution<std::uint64_t> distribution(0, span);
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(lo) + distribution(engine_));
}

Integer RandomSource::uniform(const Integer& lo, const Integer& hi) {
    const auto small_lo = small_value(lo);
    const auto small_hi = small_value(hi);
    if (small_lo && small_hi) return uniform_int64(*small_lo, *small_hi);
    if (lo > hi) {
        throw EmptyRangeError("随机数范围为空：下限 " + to_decimal(lo) + " 大于上限 " +
                              to_decimal(hi));
    }
    const Integer span = hi - lo;  // the draw is lo + a uniform value of 0..span
    if (span <= std::numeric_limits<std::uint64_t>::max()) {
        // libstdc++'s distribution rejects out-of-range words, so it is exactly uniform.
        std::uniform_int_distribution<std::uint64_t> distribution(0,
                                                                  span.convert_to<std::uint64_t>());
        return lo + distribution(engine_);
    }
    // Wider spans: fill as many 64-bit words as span has bits, mask the top word to the bit
    // length of span, and reject values above it. Each try succeeds with probability > 1/2.
    const std::size_t bits = boost::multiprecision::msb(span) + 1;
    const std::size_t words = (bits + 63) / 64;
    const std::size_t top_bits = bits - (words - 1) * 64;
    const std::uint64_t top_mask =
        top_bits == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << top_bits) - 1;
    for (;;) {
        Integer candidate = engine_() & top_mask;
        for (std::size_t i = 1; i < words; ++i) {
            candidate <<= 64;
            candidate |= engine_();
        }
        if (candidate <= span) return lo + candidate;
    }
}

std::size_t RandomSource::index(std::size_t size) {
    if (size == 0) throw EmptyRangeError("无法从空列表中随机选取");
    std::uniform_int_distribution<std::size_t> distribution(0, size - 1);
    return distribution(engine_);
}

RandomSource& process_random_source() {
    static RandomSource source;
    return source;
}

}  // namespace mathpractice
