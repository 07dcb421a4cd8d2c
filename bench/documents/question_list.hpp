#pragma once
// A reproducible question list of all four operations, for the document benchmarks.

#include "questions/math_generator.hpp"
#include "questions/question.hpp"

#include <cstdint>
#include <vector>

namespace mathpractice::bench {

inline std::vector<Question> question_list(std::int64_t count, std::uint64_t seed = 2024) {
    RandomSource random(seed);
    const MathQuestionGenerator generator(random);
    std::vector<Question> questions;
    questions.reserve(static_cast<std::size_t>(count));
    for (const MathQuestion& question :
         generator.generate_questions(count, {"+", "-", "×", "÷"}, 1, 100)) {
        questions.emplace_back(question);
    }
    return questions;
}

}  // namespace mathpractice::bench
