#pragma once
// A reproducible question list of all four operations, for the document benchmarks.

#include "questions/math_generator.hpp"

#include <cstdint>
#include <vector>

namespace mathpractice::bench {

inline std::vector<QuestionDict> question_list(std::int64_t count, std::uint64_t seed = 2024) {
    RandomSource random(seed);
    const MathQuestionGenerator generator(random);
    std::vector<QuestionDict> questions;
    questions.reserve(static_cast<std::size_t>(count));
    for (const MathQuestion& question :
         generator.generate_questions(count, {"+", "-", "×", "÷"}, 1, 100)) {
        questions.push_back(question.to_dict());
    }
    return questions;
}

}  // namespace mathpractice::bench
