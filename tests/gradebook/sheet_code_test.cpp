/*
 * Exercises the making and reading of sheet codes from fixed seeds and numbers, so a failure
 * repeats on the next run. Codes come from random_sheet_code or sheet_code_from_number and go
 * through normalized_sheet_code as made, in another typed form or damaged. The result is then
 * compared with the code or expected to be empty.
 */
#include "gradebook/sheet_code.hpp"

#include <gtest/gtest.h>

#include <set>

namespace mathpractice {
namespace {

TEST(SheetCode, MadeCodesHaveNineCharactersOfTheAlphabetAndPassTheirCheck) {
    RandomSource random(7);
    std::set<std::string> codes;
    for (int i = 0; i < 500; ++i) {
        const std::string code = random_sheet_code(random);
        ASSERT_EQ(code.size(), sheet_code_length);
        EXPECT_EQ(code.find_first_not_of(sheet_code_alphabet), std::string::npos) << code;
        EXPECT_EQ(normalized_sheet_code(code), code);
        codes.insert(code);
    }
    EXPECT_EQ(codes.size(), 500u);
}

TEST(SheetCode, TheAlphabetHasNoLookAlikes) {
    for (const char c : std::string("01OIL")) {
        EXPECT_EQ(sheet_code_alphabet.find(c), std::string_view::npos) << c;
    }
}

TEST(SheetCode, TypedFormsAreNormalized) {
    const std::string code = sheet_code_from_number(123456789);
    std::string lower = code;
    // std::tolower is undefined for negative values other than EOF, and a plain char may be
    // negative, hence the cast.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(normalized_sheet_code(lower), code);
    EXPECT_EQ(normalized_sheet_code(code.substr(0, 4) + "-" + code.substr(4) + " "), code);
}

TEST(SheetCode, EveryMistypedCharacterIsCaught) {
    RandomSource random(11);
    for (int n = 0; n < 50; ++n) {
        const std::string code = random_sheet_code(random);
        for (std::size_t i = 0; i < code.size(); ++i) {
            for (const char c : sheet_code_alphabet) {
                // Putting the same character back leaves a valid code, which has to pass.
                if (c == code[i]) continue;
                std::string typed = code;
                typed[i] = c;
                EXPECT_FALSE(normalized_sheet_code(typed)) << code << " → " << typed;
            }
        }
    }
}

TEST(SheetCode, EverySwapOfTwoDifferentCharactersIsCaught) {
    RandomSource random(13);
    for (int n = 0; n < 200; ++n) {
        const std::string code = random_sheet_code(random);
        for (std::size_t i = 0; i < code.size(); ++i) {
            for (std::size_t j = i + 1; j < code.size(); ++j) {
                // Swapping two equal characters gives the same code back, so no check could notice
                // it.
                if (code[i] == code[j]) continue;
                std::string typed = code;
                std::swap(typed[i], typed[j]);
                EXPECT_FALSE(normalized_sheet_code(typed)) << code << " → " << typed;
            }
        }
    }
}

TEST(SheetCode, WrongLengthsAndForeignCharactersAreRefused) {
    const std::string code = sheet_code_from_number(42);
    // In turn: empty, eight characters, ten, nine ending in a 0 that the alphabet lacks, and
    // non-ASCII bytes.
    for (const std::string& typed : {std::string(), code.substr(1), code + "2",
                                     code.substr(0, 8) + "0", std::string("编号")}) {
        EXPECT_FALSE(normalized_sheet_code(typed)) << typed;
    }
}

}  // namespace
}  // namespace mathpractice
