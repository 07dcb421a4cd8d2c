#pragma once
// The draws of one question of each operation, as the generator makes them: addition and
// subtraction share one operand draw, multiplication computes its range itself, division builds
// an exact division from a divisor and a small quotient.

#include "questions/math_question.hpp"
#include "questions/operand_ranges.hpp"
#include "questions/operation.hpp"
#include "questions/random_source.hpp"
#include "questions/whole_number.hpp"

namespace mathpractice {

// The shared operand draw of addition and subtraction.
Integer draw_operand(const Integer& min_val, const Integer& max_val, DigitLimit digits,
                     RandomSource& random);

// One record of `operation`; the draws come first operand, then second (for division the
// divisor, then the quotient). Throws EmptyRangeError for a division without divisors.
MathQuestion draw_plain(Operation operation, const Integer& min_val, const Integer& max_val,
                        DigitLimit digits, RandomSource& random);

}  // namespace mathpractice
