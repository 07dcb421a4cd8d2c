#pragma once
// Where a pupil writes the answer of a question on a sheet meant to be scanned, and what belongs
// there: after the question (its whole answer), or in its own blanks, each blank with its own
// part of the answer: the box of "□ + 5 = 12", the lines of "17 ÷ 5 = ____……____", the
// brackets of "3 米 = （ ）厘米" and "12 : 18 = （ ）:（ ）", the circle of "5 + 3 ○ 9".

#include "questions/question.hpp"

#include <string>
#include <vector>

namespace mathpractice {

enum class AnswerPlace {
    none,    // nowhere a scan can read: worked lines, an estimate's line, 通分
    after,   // one answer box after the question's text
    blanks,  // one box in each blank of the question
};

struct AnswerBlanks {
    AnswerPlace place = AnswerPlace::none;
    // What each box holds, in the order the boxes stand on the sheet: one for an answer after
    // the question, one per blank otherwise ("3", "2" for 17 ÷ 5).
    std::vector<std::string> answers;
    // Between the blanks' answers when they are given as one text ("3……2", "2 : 3").
    std::string joiner;
    // Whether a reader of digits, points and "……" can read them: not a comparison's sign nor a
    // fraction.
    bool readable = true;
};

AnswerBlanks answer_blanks(const Question& question);

// The blanks' answers as one text, `joiner` between them.
std::string joined_answers(const AnswerBlanks& blanks, const std::vector<std::string>& parts);

}  // namespace mathpractice
