/*
 * Draws pick an index into the stored list, while listing walks the candidates again, so both
 * constructor arguments have to describe the same space.
 */
#include "questions/listed_steps.hpp"

#include "questions/question_space.hpp"

#include <utility>

namespace mathpractice {

ListedSteps::ListedSteps(StepCandidates candidates, std::vector<MathQuestion> questions)
    : candidates_(std::move(candidates)), questions_(std::move(questions)) {}

std::optional<std::vector<MathQuestion>> ListedSteps::list(std::size_t limit) const {
    return candidates_.list(limit);
}

MathQuestion ListedSteps::draw(RandomSource& random) const {
    // Checked first because an empty list has no index to pick.
    if (questions_.empty()) throw QuestionSettingsError(why_empty());
    return questions_[random.index(questions_.size())];
}

}  // namespace mathpractice
