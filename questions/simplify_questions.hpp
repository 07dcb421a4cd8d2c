#pragma once
// 简便运算: expressions made for the laws of operations, each with the working that the laws make
// short ("25 × 37 × 4 =", worked "25 × 4 × 37", "100 × 37", "3700").

#include "questions/decimal_number.hpp"
#include "questions/question.hpp"

#include <string>
#include <vector>

namespace mathpractice {

// The question "{expression} =" of the law `form` ("multiply_pair", "add_pair", …) with the lines
// of its working after "=", its value last. Throws std::invalid_argument without any line.
Question simplify_question(const std::string& form, const std::string& expression,
                           std::vector<std::string> steps, const Decimal& value);

// A number as the expressions print it: "25", "3.7".
std::string number_text(const Decimal& value);

}  // namespace mathpractice
