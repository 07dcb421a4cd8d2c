/*
 * Makes up pairs of an expected answer and what was written for it. Each case first draws the kind
 * of answer, then whether the box is left empty, holds a mistake or repeats the answer. The
 * mistakes are built so that they always differ from the answer.
 */
#include "scan/marking_cases.hpp"

namespace mathpractice::scan {

namespace {

// Longer numbers don't start with 0; a single digit may be 0.
std::string number(cv::RNG& rng, int digits) {
    std::string text(
        1, static_cast<char>(digits > 1 ? '1' + rng.uniform(0, 9) : '0' + rng.uniform(0, 10)));
    for (int i = 1; i < digits; ++i) text += static_cast<char>('0' + rng.uniform(0, 10));
    return text;
}

// The answer with one digit changed, or a digit too many or too few.
std::string mistaken(const std::string& answer, cv::RNG& rng) {
    std::string wrong = answer;
    std::vector<std::size_t> digits;
    for (std::size_t i = 0; i < wrong.size(); ++i) {
        if (wrong[i] >= '0' && wrong[i] <= '9') digits.push_back(i);
    }
    // The answer must contain a digit; the kinds made below all do.
    const std::size_t at = digits[rng.uniform(0, static_cast<int>(digits.size()))];
    const int way = rng.uniform(0, 10);
    if (way == 0) {
        wrong.insert(wrong.begin() + static_cast<std::ptrdiff_t>(at),
                     static_cast<char>('1' + rng.uniform(0, 9)));
    } else if (way == 1 && digits.size() > 1 && at != 0) {
        wrong.erase(at, 1);
    } else {
        // Adding 1 … 9 modulo 10 never gives the same digit back: 7 plus 5 becomes 2. A removal
        // not allowed above also ends here.
        wrong[at] = static_cast<char>('0' + (wrong[at] - '0' + rng.uniform(1, 10)) % 10);
    }
    return wrong;
}

}  // namespace

std::vector<MarkingCase> marking_cases(int count, std::uint32_t seed) {
    cv::RNG rng(seed);
    std::vector<MarkingCase> cases;
    for (int i = 0; i < count; ++i) {
        MarkingCase one;
        const int kind = rng.uniform(0, 10);
        if (kind == 0) {
            one.expected =
                number(rng, rng.uniform(1, 3)) + "\xE2\x80\xA6\xE2\x80\xA6" + number(rng, 1);
        } else if (kind == 1) {
            one.expected = number(rng, rng.uniform(1, 3)) + "." + number(rng, 1);
        } else {
            one.expected = number(rng, rng.uniform(1, 5));
        }
        const int how = rng.uniform(0, 20);
        // Of 20 equal chances, one leaves the box empty, five give a mistake and fourteen the
        // right answer.
        if (how == 0) {
            one.written = "";
        } else if (how <= 5) {
            one.written = mistaken(one.expected, rng);
        } else {
            one.written = one.expected;
        }
        cases.push_back(std::move(one));
    }
    return cases;
}

}  // namespace mathpractice::scan
