#include "questions/math_question.hpp"

#include <utility>

namespace mathpractice {

MathQuestion::MathQuestion(Integer num1, Integer num2, std::string operator_symbol)
    : num1_(std::move(num1)), num2_(std::move(num2)), symbol_(std::move(operator_symbol)) {
    answer_ = _calculate_answer();
}

Integer MathQuestion::_calculate_answer() const {
    if (symbol_ == symbols::add) return num1_ + num2_;
    if (symbol_ == symbols::subtract) return num1_ - num2_;
    if (symbol_ == symbols::multiply) return num1_ * num2_;
    if (symbol_ == symbols::divide) {
        if (num2_ == 0) {
            throw DivisionByZeroError("除数不能为 0：" + to_decimal(num1_) + " ÷ 0");
        }
        // cpp_int division truncates toward zero; step down once when the exact quotient is
        // negative and not whole, so the result is the floor.
        Integer quotient = num1_ / num2_;
        if (num1_ % num2_ != 0 && ((num1_ < 0) != (num2_ < 0))) {
            --quotient;
        }
        return quotient;
    }
    return 0;
}

std::string MathQuestion::get_question_text() const {
    std::string text = to_decimal(num1_);
    text += ' ';
    text += symbol_;
    text += ' ';
    text += to_decimal(num2_);
    text += " =";
    return text;
}

QuestionDict MathQuestion::to_dict() const {
    return QuestionDict{num1_, num2_, symbol_, answer_, get_question_text(), std::nullopt};
}

}  // namespace mathpractice
