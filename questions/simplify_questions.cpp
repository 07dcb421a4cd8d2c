/*
 * Packs an expression, its working and its value into a `Question` of the simplify kind. The
 * printed answer is the last line of working, not a text made from `value`, so the caller must
 * make the two agree.
 */
#include "questions/simplify_questions.hpp"

#include "questions/integer_math.hpp"
#include "questions/kind_fields.hpp"

#include <stdexcept>
#include <utility>

namespace mathpractice {

std::string number_text(const Decimal& value) { return decimal_text(value); }

Question simplify_question(const std::string& form, const std::string& expression,
                           std::vector<std::string> steps, const Decimal& value) {
    if (steps.empty()) throw std::invalid_argument("简便运算题至少要一行计算过程：" + expression);
    std::string text = expression + " =";
    KindFields fields;
    fields.kind = "simplify";
    fields.answer_text = steps.back();
    fields.pieces.push_back(QuestionPiece{QuestionPiece::Type::text, text});
    fields.fields = kind_entries(
        KindField{"kind", fields.kind}, KindField{"form", form}, KindField{"steps", steps},
        KindField{"answer_text", fields.answer_text}, KindField{"text", text});
    // Moved only now, because the answer text and the entries above still read the lines.
    fields.steps = std::move(steps);
    // The record's whole-number answer: the value when it is whole.
    const Integer whole = value.significant_places() == 0
                              ? Integer(value.units() / power_of_ten(value.places()))
                              : Integer(0);
    // For a value such as 13.7 the whole-number answer passed here is 0, and the real answer is
    // carried by `answer_text`.
    return Question::made(QuestionKind::simplify, {}, {}, whole, std::move(text),
                          std::move(fields));
}

}  // namespace mathpractice
