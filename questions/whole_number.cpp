#include "questions/whole_number.hpp"

#include <cstdint>
#include <limits>

namespace mathpractice {

// Numbers that fit 64 bits (nearly all of them) go the short way; cpp_int's own conversion is
// several times slower, which shows in lists of 100,000 questions.
std::string to_decimal(const Integer& value) {
    if (value >= std::numeric_limits<std::int64_t>::min() &&
        value <= std::numeric_limits<std::int64_t>::max()) {
        return std::to_string(value.convert_to<std::int64_t>());
    }
    return value.str();
}

}  // namespace mathpractice
