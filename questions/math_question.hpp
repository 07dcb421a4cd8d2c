#pragma once
// The question record: two operands, an operator symbol and the answer computed once.

#include "questions/kind_fields.hpp"
#include "questions/operation.hpp"
#include "questions/whole_number.hpp"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace mathpractice {

// Raised when a "÷" record with divisor 0 is asked for.
class DivisionByZeroError : public std::domain_error {
  public:
    using std::domain_error::domain_error;
};

// The record as its five entries, in this order. `operator` is a C++ keyword, hence `operator_`.
// Questions of other kinds than the plain one (a blank, a remainder, two steps, a comparison)
// fill the five as far as they apply and carry the rest in `kind`; a plain question has none.
struct QuestionDict {
    Integer num1;
    Integer num2;
    std::string operator_;
    Integer answer;
    std::string text;
    std::optional<KindFields> kind = std::nullopt;

    bool operator==(const QuestionDict&) const = default;
};

class MathQuestion {
  public:
    // Throws DivisionByZeroError for "÷" with num2 == 0. An unknown operator gives answer 0.
    MathQuestion(Integer num1, Integer num2, std::string operator_symbol);

    const Integer& num1() const { return num1_; }
    const Integer& num2() const { return num2_; }
    const std::string& operator_() const { return symbol_; }
    const Integer& answer() const { return answer_; }

    // "{num1} {operator} {num2} =", e.g. "-5 - -10 =".
    std::string get_question_text() const;
    // A new dictionary on every call.
    QuestionDict to_dict() const;

    bool operator==(const MathQuestion&) const = default;

  private:
    // Floor division for "÷": -7 ÷ 2 gives -4.
    Integer _calculate_answer() const;

    Integer num1_;
    Integer num2_;
    std::string symbol_;
    Integer answer_;
};

}  // namespace mathpractice
