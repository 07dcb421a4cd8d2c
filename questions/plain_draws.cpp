/*
 * Draws the numbers of one question from the caller's random source and turns them into a record.
 * draw_plain() picks the path by operation: addition, subtraction and multiplication draw two
 * operands from one range, while division draws a divisor and a quotient and multiplies them, so
 * the dividend is a whole multiple.
 */
#include "questions/plain_draws.hpp"

#include <algorithm>
#include <string>
#include <utility>

namespace mathpractice {
namespace {

MathQuestion record(Integer first, Integer second, Operation operation) {
    return MathQuestion(std::move(first), std::move(second), std::string(symbol_of(operation)));
}

MathQuestion draw_division(const Integer& min_val, const Integer& max_val, DigitLimit digits,
                           RandomSource& random) {
    const OperandRange range = division_range(min_val, max_val, digits);
    // Divisors start at 2 even when the range starts lower, so 0..1 leaves none and throws.
    const Integer smallest_divisor = range.lo < 2 ? Integer(2) : range.lo;
    if (smallest_divisor > range.hi) {
        throw EmptyRangeError(empty_division_message(range));
    }
    Integer divisor = random.uniform(smallest_divisor, range.hi);
    // The divisor is at most hi, so hi / divisor is at least 1 and there is a quotient to draw.
    // With 1..100 and divisor 7 the bound is min(14, 20) = 14, which keeps the dividend at 98 or
    // below.
    const Integer quotient_bound = std::min(Integer(range.hi / divisor), Integer(max_quotient));
    Integer quotient = random.uniform(1, quotient_bound);
    Integer dividend = divisor * quotient;
    return record(std::move(dividend), std::move(divisor), Operation::divide);
}

}  // namespace

Integer draw_operand(const Integer& min_val, const Integer& max_val, DigitLimit digits,
                     RandomSource& random) {
    const OperandRange range = shared_operand_range(min_val, max_val, digits);
    return random.uniform(range.lo, range.hi);
}

MathQuestion draw_plain(Operation operation, const Integer& min_val, const Integer& max_val,
                        DigitLimit digits, RandomSource& random) {
    switch (operation) {
        case Operation::add:
        case Operation::subtract: {
            // Separate statements fix the order of the two draws; as arguments of a single call
            // they could be evaluated in either order.
            Integer first = draw_operand(min_val, max_val, digits, random);
            Integer second = draw_operand(min_val, max_val, digits, random);
            // The difference is never negative.
            if (operation == Operation::subtract && first < second) std::swap(first, second);
            return record(std::move(first), std::move(second), operation);
        }
        case Operation::multiply: {
            const OperandRange range = multiplication_range(min_val, max_val, digits);
            Integer first = random.uniform(range.lo, range.hi);
            Integer second = random.uniform(range.lo, range.hi);
            return record(std::move(first), std::move(second), operation);
        }
        case Operation::divide:
            break;
    }
    return draw_division(min_val, max_val, digits, random);
}

}  // namespace mathpractice
