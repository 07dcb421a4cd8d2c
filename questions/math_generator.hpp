#pragma once
// The question generator: fills a question list from operators, a range, a digit limit and a count.

#include "questions/math_question.hpp"
#include "questions/operand_ranges.hpp"
#include "questions/operation.hpp"
#include "questions/random_source.hpp"
#include "questions/whole_number.hpp"

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mathpractice {

class MathQuestionGenerator {
  public:
    // Draws from the process-wide source unless a test or tool hands in its own.
    MathQuestionGenerator();
    explicit MathQuestionGenerator(RandomSource& random);

    // `count` records in drawing order, drawn by a QuestionPlan without options; throws
    // NoOperatorError ("至少选择一种运算类型") before any draw, or the error of a failed draw, and
    // then returns no partial list.
    std::vector<MathQuestion> generate_questions(const Integer& count,
                                                 const std::vector<std::string>& operators,
                                                 const Integer& min_val = 1,
                                                 const Integer& max_val = 100,
                                                 DigitLimit digits = std::nullopt) const;

    // The shared operand draw of addition and subtraction.
    Integer generate_number(const Integer& min_val, const Integer& max_val,
                            DigitLimit digits = std::nullopt) const;
    MathQuestion generate_addition(const Integer& min_val, const Integer& max_val,
                                   DigitLimit digits = std::nullopt) const;
    MathQuestion generate_subtraction(const Integer& min_val, const Integer& max_val,
                                      DigitLimit digits = std::nullopt) const;
    MathQuestion generate_multiplication(const Integer& min_val, const Integer& max_val,
                                         DigitLimit digits = std::nullopt) const;
    MathQuestion generate_division(const Integer& min_val, const Integer& max_val,
                                   DigitLimit digits = std::nullopt) const;

    // Reorders the list in place, uniformly at random; returns it.
    std::vector<MathQuestion>& shuffle_questions(std::vector<MathQuestion>& questions) const;

    // The source that every draw of this generator takes from.
    RandomSource& random_source() const { return *random_; }

    // One operation of the generator, by its operator symbol.
    using OperationCall = MathQuestion (MathQuestionGenerator::*)(const Integer&, const Integer&,
                                                                  DigitLimit) const;
    static const std::array<std::pair<std::string_view, OperationCall>, 4> operator_map;

  private:
    RandomSource* random_;
};

}  // namespace mathpractice
