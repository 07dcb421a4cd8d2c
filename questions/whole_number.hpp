#pragma once
// The one whole-number type of the program: arbitrary precision, so no range a user
// types and no product of two operands can overflow.

#include <boost/multiprecision/cpp_int.hpp>

#include <string>

namespace mathpractice {

using Integer = boost::multiprecision::cpp_int;

// Plain decimal: no leading zeros, no grouping, a leading "-" for negatives.
// Example: to_decimal(Integer(-1200)) == "-1200".
std::string to_decimal(const Integer& value);

}  // namespace mathpractice
