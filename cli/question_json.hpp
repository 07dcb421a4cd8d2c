#pragma once
// The questions as JSON.

#include "commands/document_types.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace mathpractice::cli {

// A JSON array of objects with the keys num1, num2, operator, answer and text in this order,
// one object per line; numbers are JSON numbers with every digit. A question of another kind
// is the object of its fields: "kind" and what the kind needs, such as
// {"num1": 17, "num2": 5, "operator": "÷", "answer": 3, "text": "17 ÷ 5 =", "kind": "remainder",
// "remainder": 2, "answer_text": "3……2"}.
// Example: [\n  {"num1": 12, "num2": 7, "operator": "+", "answer": 19, "text": "12 + 7 ="}\n]\n
std::string questions_json(const std::vector<Question>& questions);

// A JSON string literal of UTF-8 text: quotes, backslashes and control characters escaped.
std::string json_text(std::string_view text);

// One pupil's object of a class set's JSON array, indented by two spaces, without a line end:
// "name", "class" and "questions" (the objects of questions_json, one per line).
std::string sheet_json(const Sheet& sheet);

// One pupil's sheet of sections as an object like sheet_json's, indented by two spaces,
// without a line end: "title", "name", "class" and "sections", each with its "heading" and
// "questions".
std::string sectioned_sheet_json(const SectionedSheet& sheet);

}  // namespace mathpractice::cli
