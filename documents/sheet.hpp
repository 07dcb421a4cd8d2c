#pragma once
// One pupil's sheet of a class set.

#include "questions/question.hpp"

#include <string>
#include <vector>

namespace mathpractice {

// The two documents of a run.
enum class SheetKind { worksheet, answer_card };

struct Sheet {
    std::vector<Question> questions;
    std::string student_name;
    std::string student_class;
};

}  // namespace mathpractice
