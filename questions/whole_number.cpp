#include "questions/whole_number.hpp"

namespace mathpractice {

// Numbers that fit 64 bits (nearly all of them) go the short way; cpp_int's own conversion is
// several times slower, which shows in lists of 100,000 questions.
std::string to_decimal(const Integer& value) {
    if (const auto small = small_value(value)) return std::to_string(*small);
    return value.str();
}

}  // namespace mathpractice
