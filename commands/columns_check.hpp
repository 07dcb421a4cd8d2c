#pragma once
// More grid columns than the usual four are refused when a question that the settings can give
// could not stay whole at the smallest text size: a number would then be broken across lines.
// Decided from the settings alone, before anything is drawn, so the same settings are refused
// or kept whatever the draw.

#include "commands/generate_command.hpp"
#include "commands/section_settings.hpp"
#include "documents/pdf_generator.hpp"
#include "questions/generation_options.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mathpractice {

inline constexpr int usual_columns = 4;

// The longest numbers of the settings (measured with each digit in turn, see with_digit): an
// operand, a result
// (of either step) and, for division with remainders, an answer "{quotient}……{remainder}"
// ("" otherwise).
struct WidestNumbers {
    std::string operand;
    std::string result;
    std::string remainder;
};
WidestNumbers widest_numbers(const CheckedSettings& checked, const GenerationOptions& options);

// A grid cell of the question text and of the answer, for measuring only; the worksheet shows
// `pieces`, or the text alone when there are none.
Question measured(std::string text, std::string answer, std::vector<QuestionPiece> pieces = {});
// `text` with every digit made `digit`.
std::string with_digit(std::string text, char digit);

// Questions as wide as the widest the settings can give, for measuring: for each chosen
// operation and kind, the longest operands, the longest results and the highest question number
// ("{count}."), each number once with every digit 0 to 9 (digits need not be equally wide).
// Their numbers are bounds, not questions of the list.
std::vector<Question> widest_questions(const CheckedSettings& checked,
                                       const GenerationOptions& options);

// The refusal of `columns` grid columns (not column form) for questions of these settings:
// "{asked} 太多：分 {columns} 列时，这些题目里有的数用 8 磅的字也放不进一格；最多可以分 {n} 列",
// where `asked` names the setting ("--columns 6", "每行题数 6"). Nothing for four columns or
// fewer, where long numbers wrap inside their cell instead.
std::optional<std::string> columns_refusal(const PDFGenerator& pdf_generator,
                                           const CheckedSettings& checked,
                                           const GenerationOptions& options, int columns,
                                           std::string_view asked);

// The same for a section's own columns, named "{label} {columns}" ("每行题数 6"); nothing for a
// column-form section, a section without columns of its own or settings the generate command
// refuses anyway.
std::optional<std::string> section_columns_refusal(const PDFGenerator& pdf_generator,
                                                   const SheetSectionSettings& section,
                                                   std::string_view label);

}  // namespace mathpractice
