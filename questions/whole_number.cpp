#include "questions/whole_number.hpp"

namespace mathpractice {

std::string to_decimal(const Integer& value) { return value.str(); }

}  // namespace mathpractice
