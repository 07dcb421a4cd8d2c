#include "questions/math_generator.hpp"

#include "questions/operand_ranges.hpp"

#include <algorithm>
#include <limits>

namespace mathpractice {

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
    const OperandRange range = shared_operand_range(min_val, max_val, digits);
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
    const OperandRange range = multiplication_range(min_val, max_val, digits);
    Integer first = random_->uniform(range.lo, range.hi);
    Integer second = random_->uniform(range.lo, range.hi);
    return MathQuestion(std::move(first), std::move(second), std::string(symbols::multiply));
}

MathQuestion MathQuestionGenerator::generate_division(const Integer& min_val,
                                                      const Integer& max_val,
                                                      DigitLimit digits) const {
    const OperandRange range = division_range(min_val, max_val, digits);
    const Integer smallest_divisor = range.lo < 2 ? Integer(2) : range.lo;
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
