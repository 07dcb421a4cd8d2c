#pragma once
// Questions for the tests of the documents and the commands: a plain question of two numbers, and
// a question made of a text and an answer alone (any text, such as a long one or a fraction
// written out), shown on the worksheet as that text.

#include "questions/question.hpp"

#include <string>
#include <utility>

namespace mathpractice::test {

inline Question plain_question(Integer num1, const std::string& symbol, Integer num2) {
    return Question(MathQuestion(std::move(num1), std::move(num2), symbol));
}

inline Question text_question(std::string text, std::string answer) {
    KindFields fields{"plain", std::move(answer), {{QuestionPiece::Type::text, text}}, {}, {}};
    return Question::made(QuestionKind::plain, {}, {}, 0, std::move(text), std::move(fields));
}

}  // namespace mathpractice::test
