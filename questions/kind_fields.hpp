#pragma once
// What a question of another kind than the plain one adds to its dictionary: the kind's name,
// the answer as the answer card prints it, the question as the worksheet shows it (texts and
// blanks), and the whole JSON object of the question in order.

#include "questions/question_piece.hpp"
#include "questions/whole_number.hpp"

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace mathpractice {

// One entry of a question's JSON object.
struct KindField {
    using Value =
        std::variant<Integer, std::string, std::vector<Integer>, std::vector<std::string>>;
    std::string key;
    Value value;

    bool operator==(const KindField&) const = default;
};

struct KindFields {
    // "blank", "remainder", "two_step", "three_step", "compare", "decimal", "fraction" and the
    // kinds of the topics ("chain", "estimate", "ratio", "percent", "equation", "simplify")
    std::string kind;
    std::string answer_text;            // "3……2", ">", "7", "0.75", "2 1/4"
    std::vector<QuestionPiece> pieces;  // the worksheet's view of the question
    std::vector<KindField> fields;      // the JSON object, in order
    // Of two and three steps: the lines of 脱式 after the question, one operation each, the
    // answer last ("72 + 18", "90"); empty for the other kinds.
    std::vector<std::string> steps;
    // Whether each step is a whole line of its own, as an equation's ("3x = 21", "x = 7"), rather
    // than the expression left after "=".
    bool steps_are_lines = false;

    bool operator==(const KindFields&) const = default;
};

// The entries given, moved in one by one: a braced list of them would be copied whole, which
// shows in lists of many questions.
template <class... Entries>
std::vector<KindField> kind_entries(Entries&&... entries) {
    std::vector<KindField> list;
    list.reserve(sizeof...(entries));
    (list.push_back(std::forward<Entries>(entries)), ...);
    return list;
}

}  // namespace mathpractice
