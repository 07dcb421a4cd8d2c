#pragma once
// The marks of one class gathered in one pass over the gradebook: every marked sheet's score,
// the wrong answers per sheet settings, section and kind, and the pupils who got each question
// text wrong. What the class report is computed from.

#include "gradebook/gradebook.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace mathpractice {

struct MarkedSheet {
    std::int64_t sheet_id = 0;
    std::int64_t pupil_id = 0;
    std::string made;  // as recorded: "2024-09-01 08:30:00"
    std::size_t right = 0;
    std::size_t marked = 0;
};

// The marks of one section and kind of the sheets made from one settings text.
struct KindMarks {
    std::size_t settings = 0;  // in ClassMarks::settings
    int section = 0;
    std::string kind;
    std::size_t wrong = 0;
    std::size_t marked = 0;
};

struct TextMistakes {
    std::string text;
    std::size_t pupils = 0;  // who got it wrong on some sheet
};

struct ClassMarks {
    std::vector<MarkedSheet> sheets;    // by pupil, then as made
    std::vector<std::string> settings;  // the distinct settings texts of the marked sheets
    std::vector<KindMarks> kinds;       // in order of first appearance
    std::vector<TextMistakes> texts;    // most pupils first, then by text
};

// Throws GradebookError when the file cannot be read.
ClassMarks class_marks(const Gradebook& gradebook, std::int64_t class_id);

}  // namespace mathpractice
