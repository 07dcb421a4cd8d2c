#include "gradebook/sheet_code.hpp"

namespace mathpractice {
namespace {

constexpr std::uint64_t modulus = 31;  // sheet_code_alphabet.size(), a prime

static_assert(sheet_code_alphabet.size() == modulus);

// Position i (from 0) weighs i + 1; the check character makes the weighted sum 0 modulo 31.
std::uint64_t weighted_sum(std::string_view code) {
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < code.size(); ++i) {
        sum += (i + 1) * sheet_code_alphabet.find(code[i]);
    }
    return sum % modulus;
}

char check_character(std::string_view payload) {
    const std::uint64_t weight = payload.size() + 1;
    // weight * c ≡ -sum: c = (31 - sum) * weight⁻¹, the inverse found by trying (31 is small).
    const std::uint64_t target = (modulus - weighted_sum(payload)) % modulus;
    for (std::uint64_t c = 0; c < modulus; ++c) {
        if (weight * c % modulus == target) return sheet_code_alphabet[c];
    }
    return sheet_code_alphabet[0];  // unreachable: weight is below 31 and so invertible
}

}  // namespace

std::string sheet_code_from_number(std::uint64_t value) {
    std::string payload(sheet_code_length - 1, sheet_code_alphabet[0]);
    for (std::size_t i = payload.size(); i > 0; --i) {
        payload[i - 1] = sheet_code_alphabet[value % modulus];
        value /= modulus;
    }
    return payload + check_character(payload);
}

std::string random_sheet_code(RandomSource& random) {
    std::uint64_t payloads = 1;
    for (std::size_t i = 0; i + 1 < sheet_code_length; ++i) payloads *= modulus;
    return sheet_code_from_number(
        random.uniform(0, Integer(payloads - 1)).convert_to<std::uint64_t>());
}

std::optional<std::string> normalized_sheet_code(std::string_view typed) {
    std::string code;
    for (const char c : typed) {
        if (c == ' ' || c == '-') continue;
        const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        if (sheet_code_alphabet.find(upper) == std::string_view::npos) return std::nullopt;
        code += upper;
    }
    if (code.size() != sheet_code_length || weighted_sum(code) != 0) return std::nullopt;
    return code;
}

}  // namespace mathpractice
