#include "questions/integer_math.hpp"

namespace mathpractice {

// Integer division truncates towards zero; the quotient is one too high exactly when the
// division leaves a remainder and the operands differ in sign.
Integer floor_div(const Integer& a, const Integer& b) {
    Integer q = a / b;
    if (a % b != 0 && ((a < 0) != (b < 0))) --q;
    return q;
}

Integer ceil_div(const Integer& a, const Integer& b) { return -floor_div(-a, b); }

Integer power_of_ten(int exponent) {
    Integer result = 1;
    for (int i = 0; i < exponent; ++i) result *= 10;
    return result;
}

}  // namespace mathpractice
