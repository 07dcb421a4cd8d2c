/*
 * Reads a whole number in stages: UTF-8 bytes become code points, outer white space is trimmed,
 * one sign is taken, and the remaining digits of any script are folded to ASCII. A text that fails
 * at any stage gives an empty optional, while a surprise in ICU's data aborts the process, so the
 * two cannot be confused. The digit ranges are built from ICU on first use and then kept. The
 * white-space list is fixed and is compared with ICU only when the check at the end is called, so
 * that call belongs before the first reading.
 */
#include "fuzz/reference_whole_number.hpp"

#include <unicode/uniset.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace mathpractice::fuzzing {
namespace {

// The size must match the number of entries: a missing entry would be filled with zero and make
// U+0000 count as white space.
constexpr std::array<char32_t, 25> white_space_list = {
    0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0x0020, 0x0085, 0x00A0, 0x1680,
    0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005, 0x2006, 0x2007, 0x2008,
    0x2009, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000,
};

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "reference_whole_number: %s\n", what);
    std::abort();
}

icu::UnicodeSet property_set(const char16_t* pattern) {
    // ICU reports errors through this status, not by exceptions, and expects it to hold a success
    // value on entry.
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeSet set(icu::UnicodeString(pattern), status);
    if (U_FAILURE(status)) {
        fail("ICU rejected a property pattern");
    }
    return set;
}

using Range = std::pair<char32_t, char32_t>;

// The Nd characters come in runs of ten, 0 to 9 in code-point order; neighbouring runs merge
// into one range whose length is still a multiple of ten.
std::vector<Range> nd_ranges() {
    const icu::UnicodeSet set = property_set(u"[:Nd:]");
    std::vector<Range> ranges;
    for (int32_t i = 0; i < set.getRangeCount(); ++i) {
        const auto start = static_cast<char32_t>(set.getRangeStart(i));
        const auto end = static_cast<char32_t>(set.getRangeEnd(i));
        // The end is inclusive, hence the + 1: U+0030 to U+0039 is 10 characters. The modulo in
        // nd_digit_value is right only if this holds.
        if ((end - start + 1) % 10 != 0) {
            fail("an Nd range is not made of whole runs of ten");
        }
        // ICU returns ranges in ascending order, which the binary search in nd_digit_value needs.
        ranges.emplace_back(start, end);
    }
    return ranges;
}

bool in(unsigned char byte, unsigned low, unsigned high) { return byte >= low && byte <= high; }

}  // namespace

std::optional<std::vector<char32_t>> decode_utf8_strictly(std::string_view bytes) {
    std::vector<char32_t> code_points;
    std::size_t i = 0;
    // Gives -1 past the end, so a truncated sequence is rejected without reading outside the text.
    // The cast keeps bytes from 0x80 up positive and so distinct from -1.
    const auto at = [&](std::size_t k) -> int {
        return i + k < bytes.size() ? static_cast<unsigned char>(bytes[i + k]) : -1;
    };
    while (i < bytes.size()) {
        const int b0 = at(0);
        // Well-formed byte sequences as the Unicode standard lists them.
        int length = 0;
        // The usual limits of the second byte. Some lead bytes narrow them: E0 and F0 to exclude
        // overlong forms, ED to exclude surrogates, F4 to stay within U+10FFFF.
        int second_low = 0x80;
        int second_high = 0xBF;
        if (b0 <= 0x7F) {
            length = 1;
        } else if (b0 >= 0xC2 && b0 <= 0xDF) {
            length = 2;
        } else if (b0 == 0xE0) {
            length = 3, second_low = 0xA0;
        } else if ((b0 >= 0xE1 && b0 <= 0xEC) || b0 == 0xEE || b0 == 0xEF) {
            length = 3;
        } else if (b0 == 0xED) {
            length = 3, second_high = 0x9F;
        } else if (b0 == 0xF0) {
            length = 4, second_low = 0x90;
        } else if (b0 >= 0xF1 && b0 <= 0xF3) {
            length = 4;
        } else if (b0 == 0xF4) {
            length = 4, second_high = 0x8F;
        } else {
            // Reached by 0x80 to 0xC1 and 0xF5 to 0xFF, which cannot start a sequence.
            return std::nullopt;
        }
        // Keeps the payload bits of the lead byte; each further byte adds six. E3 80 80 starts as
        // 3, becomes 0xC0 and ends as 0x3000.
        char32_t value = length == 1   ? static_cast<char32_t>(b0)
                         : length == 2 ? static_cast<char32_t>(b0 & 0x1F)
                         : length == 3 ? static_cast<char32_t>(b0 & 0x0F)
                                       : static_cast<char32_t>(b0 & 0x07);
        for (int k = 1; k < length; ++k) {
            const int b = at(static_cast<std::size_t>(k));
            const int low = k == 1 ? second_low : 0x80;
            const int high = k == 1 ? second_high : 0xBF;
            if (b < 0 || !in(static_cast<unsigned char>(b), low, high)) {
                return std::nullopt;
            }
            value = (value << 6) | static_cast<char32_t>(b & 0x3F);
        }
        code_points.push_back(value);
        i += static_cast<std::size_t>(length);
    }
    return code_points;
}

bool is_listed_white_space(char32_t c) {
    return std::find(white_space_list.begin(), white_space_list.end(), c) != white_space_list.end();
}

std::optional<int> nd_digit_value(char32_t c) {
    static const std::vector<Range> ranges = nd_ranges();
    // Finds the first range that starts after c, so only the range just before it can contain c.
    const auto after = std::upper_bound(ranges.begin(), ranges.end(), c,
                                        [](char32_t v, const Range& r) { return v < r.first; });
    if (after == ranges.begin()) {
        return std::nullopt;
    }
    const Range& range = *(after - 1);
    if (c > range.second) {
        return std::nullopt;
    }
    // Merged runs still give the right digit: in the range from U+1D7CE, U+1D7D9 lies 11 places in
    // and has the value 1.
    return static_cast<int>((c - range.first) % 10);
}

std::optional<std::string> reference_whole_number(std::string_view text) {
    const std::optional<std::vector<char32_t>> decoded = decode_utf8_strictly(text);
    if (!decoded) {
        return std::nullopt;
    }
    const std::vector<char32_t>& cp = *decoded;
    std::size_t begin = 0;
    std::size_t end = cp.size();
    while (begin < end && is_listed_white_space(cp[begin])) {
        ++begin;
    }
    while (end > begin && is_listed_white_space(cp[end - 1])) {
        --end;
    }
    bool negative = false;
    // One sign at most. A second sign, or a space after the sign, fails later because it is not a
    // digit.
    if (begin < end && (cp[begin] == U'+' || cp[begin] == U'-')) {
        negative = cp[begin] == U'-';
        ++begin;
    }
    if (begin == end) {
        return std::nullopt;
    }
    // What is left must be digits, with lone underscores strictly inside.
    std::string digits;
    for (std::size_t i = begin; i < end; ++i) {
        if (cp[i] == U'_') {
            // "1_000" passes; "_1", "1_" and "1__0" do not. Testing i == begin first keeps the
            // look back from reaching before the digits.
            if (i == begin || i + 1 == end || cp[i - 1] == U'_') {
                return std::nullopt;
            }
            continue;
        }
        const std::optional<int> digit = nd_digit_value(cp[i]);
        if (!digit) {
            return std::nullopt;
        }
        digits.push_back(static_cast<char>('0' + *digit));
    }
    // All zeros return a plain "0", so "-000" has no sign. Otherwise "-007" becomes "-7".
    const std::size_t first_nonzero = digits.find_first_not_of('0');
    if (first_nonzero == std::string::npos) {
        return "0";
    }
    return (negative ? "-" : "") + digits.substr(first_nonzero);
}

void check_white_space_list_against_icu() {
    const icu::UnicodeSet set = property_set(u"[:White_Space:]");
    // Equal sizes together with every listed character being in ICU's set mean equal sets, as long
    // as the list repeats no entry.
    if (set.size() != static_cast<int32_t>(white_space_list.size())) {
        fail("ICU's White_Space set has another size than the fixed list");
    }
    for (const char32_t c : white_space_list) {
        if (!set.contains(static_cast<UChar32>(c))) {
            fail("a listed white-space character is missing from ICU's set");
        }
    }
}

}  // namespace mathpractice::fuzzing
