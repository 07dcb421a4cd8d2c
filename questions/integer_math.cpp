#include "questions/integer_math.hpp"

#include <array>
#include <cstddef>
#include <cstdint>

namespace mathpractice {

// Integer division truncates towards zero; the quotient is one too high exactly when the
// division leaves a remainder and the operands differ in sign.
Integer floor_div(const Integer& a, const Integer& b) {
    const auto small_a = small_value(a);
    const auto small_b = small_value(b);
    if (small_a && small_b && *small_b != 0) {
        // Machine words for the usual operands: neither is the lowest 64-bit value, so the
        // quotient cannot overflow (a divisor of 0 goes on to cpp_int's own error).
        std::int64_t q = *small_a / *small_b;
        if (*small_a % *small_b != 0 && ((*small_a < 0) != (*small_b < 0))) --q;
        return q;
    }
    Integer q = a / b;
    if (a % b != 0 && ((a < 0) != (b < 0))) --q;
    return q;
}

Integer ceil_div(const Integer& a, const Integer& b) { return -floor_div(-a, b); }

Integer power_of_ten(int exponent) {
    // The powers a decimal's places use, made once.
    static const std::array<Integer, 19> small_powers = [] {
        std::array<Integer, 19> powers;
        Integer power = 1;
        for (Integer& entry : powers) {
            entry = power;
            power *= 10;
        }
        return powers;
    }();
    if (exponent >= 0 && exponent < static_cast<int>(small_powers.size())) {
        return small_powers[static_cast<std::size_t>(exponent)];
    }
    Integer result = 1;
    for (int i = 0; i < exponent; ++i) result *= 10;
    return result;
}

}  // namespace mathpractice
