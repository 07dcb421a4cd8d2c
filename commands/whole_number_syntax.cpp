/*
 * Parses whole numbers of any length and shortens them for messages. parse_whole_number() runs a
 * small state machine over the code points from Utf8Reader and passes each digit's value to
 * DigitAccumulator, which builds the Integer in chunks. The sign is remembered apart and applied
 * at the end. The text is accepted only if it stops within the digits or in the white space after
 * them.
 */
#include "commands/whole_number_syntax.hpp"

#include "commands/utf8_reader.hpp"
#include "commands/utf8_text.hpp"

#include <cstdint>

namespace mathpractice {
namespace {

// Collects decimal digits into an Integer, nineteen at a time, so that a long text costs one
// big-number step per nineteen digits instead of one per digit.
class DigitAccumulator {
  public:
    void add(int digit) {
        // Between calls chunk_scale_ is 10 to the power chunk_digits_ and chunk_ is below it.
        // Nineteen nines and the scale 10^19 both fit under 2^64, about 1.8 × 10^19; a twentieth
        // digit would overflow the scale.
        chunk_ = chunk_ * 10 + static_cast<std::uint64_t>(digit);
        chunk_scale_ *= 10;
        if (++chunk_digits_ == chunk_size) {
            flush();
        }
    }

    Integer value() {
        // The last chunk is usually shorter than nineteen digits and would be lost without this.
        flush();
        return value_;
    }

  private:
    static constexpr int chunk_size = 19;  // 10^19 still fits in 64 bits

    void flush() {
        if (chunk_digits_ == 0) {
            return;
        }
        // Shifts by the number of digits, not by the size of the chunk: a last chunk "05" has the
        // value 5 but the scale 100, so its leading zero still counts.
        value_ = value_ * chunk_scale_ + chunk_;
        chunk_ = 0;
        chunk_scale_ = 1;
        chunk_digits_ = 0;
    }

    Integer value_ = 0;
    std::uint64_t chunk_ = 0;
    std::uint64_t chunk_scale_ = 1;
    int chunk_digits_ = 0;
};

// The value of a character of general category Nd, or nothing for any other character.
std::optional<int> decimal_digit_value(UChar32 c) {
    // The category test keeps out numeric characters that are not decimal digits, such as "²".
    if (c < 0 || u_charType(c) != U_DECIMAL_DIGIT_NUMBER) {
        return std::nullopt;
    }
    const int32_t value = u_charDigitValue(c);
    if (value < 0 || value > 9) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

}  // namespace

std::optional<Integer> parse_whole_number(std::string_view text) {
    // White space, an optional sign, digits with single underscores between them, white space.
    enum class State { leading_space, after_sign, in_digits, after_underscore, trailing_space };

    State state = State::leading_space;
    bool negative = false;
    DigitAccumulator digits;
    detail::Utf8Reader reader(text);
    while (const auto code_point = reader.next()) {
        const UChar32 c = code_point->value;
        if (c < 0) {
            return std::nullopt;  // ill-formed UTF-8
        }
        const std::optional<int> digit = decimal_digit_value(c);
        switch (state) {
            case State::leading_space:
                if (detail::is_white_space(c)) {
                    continue;
                }
                if (c == U'+' || c == U'-') {
                    negative = c == U'-';
                    state = State::after_sign;
                    continue;
                }
                // Anything else at the start must be a digit, the same rule as after a sign or an
                // underscore. This refuses "+-5", "+ 5" and "1__0".
                [[fallthrough]];
            case State::after_sign:
            case State::after_underscore:
                if (!digit) {
                    return std::nullopt;
                }
                digits.add(*digit);
                state = State::in_digits;
                continue;
            case State::in_digits:
                if (digit) {
                    digits.add(*digit);
                } else if (c == U'_') {
                    state = State::after_underscore;
                } else if (detail::is_white_space(c)) {
                    state = State::trailing_space;
                } else {
                    return std::nullopt;
                }
                continue;
            // Digits may not resume after white space, so "1 2" is refused.
            case State::trailing_space:
                if (!detail::is_white_space(c)) {
                    return std::nullopt;
                }
                continue;
        }
    }
    // Refuses texts that end too early: an empty or blank one, a lone "+", or "1_" with its
    // underscore left open.
    if (state != State::in_digits && state != State::trailing_space) {
        return std::nullopt;
    }
    Integer value = digits.value();
    return negative ? Integer(-value) : value;
}

std::string echoed_number(const Integer& value) { return shortened(to_decimal(value)); }

}  // namespace mathpractice
