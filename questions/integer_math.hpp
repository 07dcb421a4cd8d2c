#pragma once
// Whole-number arithmetic the draws share: division rounded down or up for operands of either
// sign, and powers of ten for the units of decimals.

#include "questions/whole_number.hpp"

namespace mathpractice {

// a / b rounded towards minus infinity; b must not be 0. Example: floor_div(-7, 2) == -4.
Integer floor_div(const Integer& a, const Integer& b);

// a / b rounded towards plus infinity; b must not be 0. Example: ceil_div(-7, 2) == -3.
Integer ceil_div(const Integer& a, const Integer& b);

// 10^exponent for an exponent of 0 or more.
Integer power_of_ten(int exponent);

}  // namespace mathpractice
