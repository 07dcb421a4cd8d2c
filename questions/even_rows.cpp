/*
 * Gives every divisor that has questions the same chance, by listing the non-empty rows once and
 * drawing a row before a question.
 */
#include "questions/even_rows.hpp"

#include "questions/question_space.hpp"

#include <utility>

namespace mathpractice {

EvenRows::EvenRows(DivisorRows rows) : rows_(std::move(rows)) {
    for (std::size_t i = 0; i < rows_.rows(); ++i) {
        if (rows_.row_ranks(i).second > 0) open_.push_back(i);
    }
}

std::optional<std::vector<MathQuestion>> EvenRows::list(std::size_t limit) const {
    if (rows_.count() > limit) return std::nullopt;
    std::vector<MathQuestion> questions;
    for (Integer i = 0; i < rows_.count(); ++i) questions.push_back(rows_.unrank(i));
    return questions;
}

MathQuestion EvenRows::draw(RandomSource& random) const {
    if (open_.empty()) throw QuestionSettingsError(rows_.why_empty());
    // Two rows of 3 and 30 questions each come up half the time. open_ holds no empty row, so size
    // - 1 is at least 0.
    const auto [first, size] = rows_.row_ranks(open_[random.index(open_.size())]);
    return rows_.unrank(first + random.uniform(0, size - 1));
}

}  // namespace mathpractice
