// Any byte string through the entry syntax: the parser must agree with the slow reference, and a
// parsed value printed and parsed again (plainly and re-spelled) must give the same value.

#include "commands/whole_number_syntax.hpp"
#include "fuzz/reference_whole_number.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using mathpractice::Integer;

[[noreturn]] void fault(const char* what, std::string_view input) {
    std::fprintf(stderr, "whole_number_fuzzer: %s (input of %zu bytes)\n", what, input.size());
    std::abort();
}

// The same value in other clothes: an ideographic space before, full-width digits with an
// underscore after every third digit, a no-break space after.
std::string respelled(const std::string& decimal) {
    std::string text = "\u3000";
    std::size_t digit_index = 0;
    for (const char c : decimal) {
        if (c == '-') {
            text += '-';
            continue;
        }
        if (digit_index > 0 && digit_index % 3 == 0) {
            text += '_';
        }
        text += "\xEF\xBC";                           // U+FF10..U+FF19 share these bytes
        text += static_cast<char>(0x90 + (c - '0'));  // and differ in the last one
        ++digit_index;
    }
    return text + "\u00A0";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mathpractice::fuzzing::check_white_space_list_against_icu();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<Integer> parsed = mathpractice::parse_whole_number(text);
    const std::optional<std::string> expected = mathpractice::fuzzing::reference_whole_number(text);

    if (parsed.has_value() != expected.has_value()) {
        fault(parsed ? "parsed a text that the reference rejects"
                     : "rejected a text that the reference accepts",
              text);
    }
    if (!parsed) {
        return 0;
    }
    const std::string printed = mathpractice::to_decimal(*parsed);
    if (printed != *expected) {
        fault("parsed value differs from the reference value", text);
    }
    if (mathpractice::parse_whole_number(printed) != parsed) {
        fault("printing and parsing again changed the value", text);
    }
    if (mathpractice::parse_whole_number(respelled(printed)) != parsed) {
        fault("the full-width spelling of the value parsed to another value", text);
    }
    return 0;
}
