#include "questions/math_generator.hpp"

#include <algorithm>
#include <limits>

namespace mathpractice {

namespace {

struct Range {
    Integer lo;
    Integer hi;
};

// The digit window of a limit: 0..9 for one digit, 10^(d-1)..10^d - 1 otherwise. Limits of 0 or
// below count as no limit.
std::optional<Range> digit_window(DigitLimit digits) {
    if (!digits || *digits <= 0) return std::nullopt;
    const auto d = static_cast<unsigned>(*digits);
    Integer upper = boost::multiprecision::pow(Integer(10), d) - 1;
    Integer lower = d == 1 ? Integer(0) : boost::multiprecision::pow(Integer(10), d - 1);
    return Range{std::move(lower), std::move(upper)};
}

// The user's range narrowed to the digit window, when there is one.
Range cut_by_window(const Integer& min_val, const Integer& max_val,
                    const std::optional<Range>& window) {
    Range range{min_val, max_val};
    if (window) {
        range.lo = std::max(range.lo, window->lo);
        range.hi = std::min(range.hi, window->hi);
    }
    return range;
}

}  // namespace

const std::array<std::pair<std::string_view, MathQuestionGenerator::Operation>, 4>
    MathQuestionGenerator::operator_map{{
        {symbols::add, &MathQuestionGenerator::generate_addition},
        {symbols::subtract, &MathQuestionGenerator::generate_subtraction},
        {symbols::multiply, &MathQuestionGenerator::generate_multiplication},
        {symbols::divide, &MathQuestionGenerator::generate_division},
    }};

MathQuestionGenerator::MathQuestionGenerator() : random_(&process_random_source()) {}

MathQuestionGenerator::MathQuestionGenerator(RandomSource& random) : random_(&random) {}

std::vector<MathQuestion> MathQuestionGenerator::generate_questions(
    const Integer& count, const std::vector<std::string>& operators, const Integer& min_val,
    const Integer& max_val, DigitLimit digits) const {
    std::vector<Operation> chosen;
    for (const auto& entry : operators) {
        for (const auto& [symbol, operation] : operator_map) {
            if (entry == symbol) chosen.push_back(operation);
        }
    }
    if (chosen.empty()) throw NoOperatorError("至少选择一种运算类型");

    std::vector<MathQuestion> questions;
    if (count <= 0) return questions;
    if (count > questions.max_size()) {
        throw std::length_error("题目数量过大：" + to_decimal(count));
    }
    const auto total = count.convert_to<std::size_t>();
    questions.reserve(total);
    for (std::size_t i = 0; i < total; ++i) {
        const Operation operation = random_->pick(chosen);
        questions.push_back((this->*operation)(min_val, max_val, digits));
    }
    return questions;
}

Integer MathQuestionGenerator::generate_number(const Integer& min_val, const Integer& max_val,
                                               DigitLimit digits) const {
    const auto window = digit_window(digits);
    Range range = cut_by_window(min_val, max_val, window);
    if (!(range.lo < range.hi)) {
        // A range down to one value or none: the whole window with a limit, otherwise the two
        // values hi - 1 and hi.
        if (window) {
            range = *window;
        } else {
            range.lo = range.hi - 1;
        }
    }
    return random_->uniform(range.lo, range.hi);
}

MathQuestion MathQuestionGenerator::generate_addition(const Integer& min_val,
                                                      const Integer& max_val,
                                                      DigitLimit digits) const {
    Integer first = generate_number(min_val, max_val, digits);
    Integer second = generate_number(min_val, max_val, digits);
    return MathQuestion(std::move(first), std::move(second), std::string(symbols::add));
}

MathQuestion MathQuestionGenerator::generate_subtraction(const Integer& min_val,
                                                         const Integer& max_val,
                                                         DigitLimit digits) const {
    Integer first = generate_number(min_val, max_val, digits);
    Integer second = generate_number(min_val, max_val, digits);
    if (first < second) std::swap(first, second);  // the difference is never negative
    return MathQuestion(std::move(first), std::move(second), std::string(symbols::subtract));
}

MathQuestion MathQuestionGenerator::generate_multiplication(const Integer& min_val,
                                                            const Integer& max_val,
                                                            DigitLimit digits) const {
    const auto window = digit_window(digits);
    Range range = cut_by_window(min_val, max_val, window);
    if (!(range.lo < range.hi)) {
        range = window ? *window : Range{min_val, max_val};
    }
    Integer first = random_->uniform(range.lo, range.hi);
    Integer second = random_->uniform(range.lo, range.hi);
    return MathQuestion(std::move(first), std::move(second), std::string(symbols::multiply));
}

MathQuestion MathQuestionGenerator::generate_division(const Integer& min_val,
                                                      const Integer& max_val,
                                                      DigitLimit digits) const {
    const Range range = cut_by_window(min_val, max_val, digit_window(digits));
    const Integer smallest_divisor = std::max(Integer(2), range.lo);
    if (smallest_divisor > range.hi) {
        throw EmptyRangeError("无法出除法题：除数须不小于 2 且在 " + to_decimal(smallest_divisor) +
                              " 到 " + to_decimal(range.hi) + " 之间，这个范围是空的");
    }
    Integer divisor = random_->uniform(smallest_divisor, range.hi);
    const Integer quotient_bound = std::min(Integer(range.hi / divisor), Integer(20));
    Integer quotient = random_->uniform(1, quotient_bound);
    Integer dividend = divisor * quotient;
    return MathQuestion(std::move(dividend), std::move(divisor), std::string(symbols::divide));
}

std::vector<MathQuestion>& MathQuestionGenerator::shuffle_questions(
    std::vector<MathQuestion>& questions) const {
    random_->shuffle(questions);
    return questions;
}

}  // namespace mathpractice
