/*
 * Judges a count per page by the widest questions the settings allow, not by drawn ones.
 * widest_line_questions builds them, per_page_refusal lays them in a one-section sheet styled like
 * the caller's frame and compares the count with what the PDF generator says fits, and
 * section_per_page_refusal supplies the frame for a section that is alone on its sheet.
 */
#include "commands/per_page_check.hpp"

#include "commands/columns_check.hpp"
#include "commands/generate_command.hpp"
#include "commands/page_style.hpp"
#include "documents/math_line.hpp"

#include <algorithm>
#include <iterator>
#include <utility>
#include <variant>
#include <vector>

namespace mathpractice {
namespace {

// Questions as wide as the widest each chosen kind can give, in the forms the worksheet shows
// them, each with its answer.
std::vector<Question> widest_line_questions(const CheckedSettings& checked,
                                            const GenerationOptions& options) {
    const WidestNumbers numbers = widest_numbers(checked, options);
    // Sorted because std::unique removes only neighbouring repeats; a repeated operator would add
    // the same questions again.
    std::vector<std::string> symbols = checked.operators;
    std::sort(symbols.begin(), symbols.end());
    symbols.erase(std::unique(symbols.begin(), symbols.end()), symbols.end());
    // The plain form is measured when chosen or when no other form is: steps of 2 alone give only
    // the bracketed questions.
    const bool plain = options.plain || (!options.blank && options.steps < 2 && !options.compare);
    std::vector<Question> questions;
    // Which digit is widest depends on the font, so all ten are tried.
    for (char digit = '0'; digit <= '9'; ++digit) {
        const std::string a = with_digit(numbers.operand, digit);
        const std::string r = with_digit(numbers.result, digit);
        for (const std::string& s : symbols) {
            const std::string sum = a + " " + s + " " + a;
            if (plain) questions.push_back(measured(sum + " =", r));
            if (options.steps >= 2)
                questions.push_back(measured("(" + sum + ") " + s + " " + a + " =", r));
            if (options.compare) questions.push_back(measured(sum + " ○ " + sum, ">"));
            if (options.blank) {
                // The second operand is the boxed one, so it is also the answer.
                questions.push_back(measured(a, a,
                                             {{QuestionPiece::Type::text, a + " " + s + " "},
                                              {QuestionPiece::Type::box, a},
                                              {QuestionPiece::Type::text, " = " + r}}));
            }
        }
        if (!numbers.remainder.empty()) {
            questions.push_back(
                measured(a + " ÷ " + a + " =", with_digit(numbers.remainder, digit)));
        }
    }
    return questions;
}

}  // namespace

std::optional<std::string> per_page_refusal(const PDFGenerator& pdf_generator,
                                            const SheetSectionSettings& section,
                                            const SectionedSheet& frame, bool starts_sheet,
                                            std::string_view asked) {
    if (section.vertical || !section.per_page) return std::nullopt;
    const auto checked = check_generate_settings(section.settings);
    if (!std::holds_alternative<CheckedSettings>(checked)) return std::nullopt;
    const CheckedSettings& settings = std::get<CheckedSettings>(checked);
    std::vector<Question> widest = widest_line_questions(settings, section.options);
    if (frame.page.numbered) {
        // The widest questions last, so that they carry the highest numbers of the section.
        const auto count =
            std::clamp<Integer>(settings.count, Integer(widest.size()), Integer(max_question_count))
                .convert_to<std::size_t>();
        std::vector<Question> numbered(count - widest.size(), measured("", ""));
        std::move(widest.begin(), widest.end(), std::back_inserter(numbered));
        widest = std::move(numbered);
    }
    // Takes only the title, name, class and page style from the frame; any sections in it are
    // ignored.
    SectionedSheet sheet{frame.title, frame.student_name, frame.student_class, {}, frame.page};
    SheetSectionContent content;
    content.heading = section.heading;
    content.questions = std::move(widest);
    content.per_page = section.per_page;
    sheet.sections.push_back(std::move(content));
    const std::size_t most = pdf_generator.most_per_page(sheet, starts_sheet);
    // A negative count would wrap to a huge one in the cast; it is taken as 0, which passes the
    // comparison below.
    const auto asked_count = static_cast<std::size_t>(std::max(*section.per_page, 0));
    if (asked_count <= most) return std::nullopt;
    return std::string(asked) + " 太多：一页排 " + std::to_string(asked_count) +
           " 道题时字会小于 10 磅；每页最多 " + std::to_string(most) + " 道";
}

std::optional<std::string> section_per_page_refusal(const PDFGenerator& pdf_generator,
                                                    const SheetSectionSettings& section,
                                                    std::string_view label) {
    // Has to come first, since the label below dereferences the count.
    if (!section.per_page) return std::nullopt;
    // No questions are needed, as only the frame's texts and page style are used. `true` matches
    // the real sheet: a count per page asks for the classroom pages by itself.
    const SectionedSheet frame = one_section_sheet(section, {}, "", "", true);
    return per_page_refusal(pdf_generator, section, frame, true,
                            std::string(label) + " " + std::to_string(*section.per_page));
}

}  // namespace mathpractice
