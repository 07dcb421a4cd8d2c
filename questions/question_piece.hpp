#pragma once
// One stretch of a question as the worksheet shows it.

#include <string>

namespace mathpractice {

// Text, a box where the pupil writes a missing number, or a line where the pupil writes a
// result. A box or line is as wide as `text`, the answer that goes there; it is not printed.
struct QuestionPiece {
    enum class Type { text, box, line };
    Type type = Type::text;
    std::string text;

    bool operator==(const QuestionPiece&) const = default;
};

}  // namespace mathpractice
