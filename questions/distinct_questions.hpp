#pragma once
// A list of questions of distinct texts drawn one by one, for the kinds whose questions are
// drawn whole and told apart by their text.

#include "questions/question.hpp"
#include "questions/question_space.hpp"
#include "questions/too_few_questions.hpp"

#include <cstddef>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace mathpractice {

// Appends questions from `draw_one` to `questions` until it holds `count`, each text once; a
// run of more than most_repeats repeats in a row ends in QuestionSettingsError with the
// number found.
template <class Draw>
void add_distinct_questions(std::vector<Question>& questions, std::size_t count, Draw draw_one) {
    std::unordered_set<std::string> seen;
    seen.reserve(count);
    int repeats = 0;
    while (questions.size() < count) {
        Question q = draw_one();
        if (seen.insert(q.text()).second) {
            questions.push_back(std::move(q));
            repeats = 0;
        } else if (++repeats > most_repeats) {
            throw QuestionSettingsError(too_few_questions_text(
                DistinctTally::found, Integer(questions.size()), Integer(count)));
        }
    }
}

}  // namespace mathpractice
