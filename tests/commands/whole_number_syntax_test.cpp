/*
 * Runs parse_whole_number over texts that must give an exact value and texts that must give none.
 * Accepted values are compared as decimal text, so numbers far beyond the built-in integer types
 * are checked digit by digit. Refused texts are grouped by the reason they fail, and that reason
 * is printed with a failure.
 */
#include "commands/whole_number_syntax.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mathpractice {
namespace {

struct ValidCase {
    std::string text;
    std::string value;  // in decimal
};

TEST(WholeNumberSyntax, ParsesEveryAcceptedForm) {
    const ValidCase cases[] = {
        {"0", "0"},
        {"24", "24"},
        {"-5", "-5"},
        {"+7", "7"},
        {"007", "7"},
        {"-0", "0"},
        {"1_000", "1000"},
        {"1_2_3", "123"},
        {" \t24\n", "24"},
        {"\u3000\uFF12\uFF14\u3000", "24"},  // full-width digits between ideographic spaces
        // every White_Space character outside ASCII
        {"\u0085\u00A0\u1680\u2000\u2005\u200A\u2028\u2029\u202F\u205F5\v\f\r", "5"},
        {"\u0661\u0662\u0663", "123"},     // Arabic-Indic
        {"-\u0967\u0968", "-12"},          // Devanagari
        {"\u0E51\u0E50", "10"},            // Thai
        {"1\uFF12\u0663_\u0E54", "1234"},  // scripts mixed, underscore between two of them
        {"100000000000000000000000000000000000000000",
         "100000000000000000000000000000000000000000"},
        {"-0000012345678901234567890123456789012345678901234567890",
         "-12345678901234567890123456789012345678901234567890"},
    };
    for (const ValidCase& c : cases) {
        const std::optional<Integer> parsed = parse_whole_number(c.text);
        // Ends the test on a refusal, since dereferencing an empty optional is undefined.
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(to_decimal(*parsed), c.value) << c.text;
    }
}

TEST(WholeNumberSyntax, RefusesEverythingElse) {
    struct Group {
        const char* what;
        std::vector<std::string> texts;
    };
    // The NUL case gives its length, as the literal alone would end at the NUL and leave a valid
    // "5". "\x1C" is kept apart from "5" because a hex escape would take in the digit. \xC0\xB5 is
    // an overlong encoding of "5" itself, so a lenient decoder would accept it.
    const Group groups[] = {
        {"nothing or white space only", {"", " ", "\u3000"}},
        {"signs without digits, spaced or doubled", {"+", "-", "- 5", "+-5", "--5", "++5"}},
        {"full-width plus and minus, minus sign", {"\uFF0B5", "\uFF0D5", "\u22125"}},
        {"point, separator, exponent, base prefix", {"1.0", "2.5", "1,000", "1e3", "0x10"}},
        {"misplaced underscores, space between digits", {"_1", "1_", "1__0", "1 2"}},
        {"superscript, subscript, circled, Chinese numeral, letter",
         {"\u00B2", "\u2082", "\u2460", "\u4E09", "12a"}},
        {"invisible format characters", {"\u200B5", "5\u200B", "\uFEFF5"}},
        {"information separators are no white space", {std::string("\x1C") + "5", "5\x1F"}},
        {"an embedded NUL", {std::string("5\0", 2)}},
        {"ill-formed UTF-8: stray, overlong, surrogate", {"5\xFF", "\xC0\xB5", "\xED\xA0\x80"}},
    };
    for (const Group& group : groups) {
        for (const std::string& text : group.texts) {
            EXPECT_FALSE(parse_whole_number(text).has_value()) << group.what << ": " << text;
        }
    }
}

}  // namespace
}  // namespace mathpractice
