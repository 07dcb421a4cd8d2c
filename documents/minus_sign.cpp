/*
 * Swaps each hyphen byte for the three bytes of the sign; UTF-8 keeps that byte out of longer
 * characters.
 */
#include "documents/minus_sign.hpp"

namespace mathpractice {

std::string with_minus_signs(std::string_view text) {
    std::string drawn;
    drawn.reserve(text.size());
    for (const char c : text) {
        if (c == '-') {
            drawn += minus_sign;
        } else {
            drawn += c;
        }
    }
    return drawn;
}

}  // namespace mathpractice
