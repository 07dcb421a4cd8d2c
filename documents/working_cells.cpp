/*
 * Builds the size and draw callbacks for a grid of step-by-step cells. The size callback ignores a
 * question's content, so rows are equally high in both views. The draw callback sets the
 * question's line, then either writes the working below it or rules that space for the pupil. The
 * callbacks are kept in the returned value and hold the question list by reference.
 */
#include "documents/working_cells.hpp"

#include "documents/document_error.hpp"
#include "documents/minus_sign.hpp"
#include "documents/oblique_unknown.hpp"
#include "questions/whole_number.hpp"

#include <string>

namespace mathpractice {
namespace {

using layout::Alignment;

constexpr double text_size = 13.0;
constexpr double side_padding = 8.0;
constexpr double question_band = 30.0;  // the question's line
constexpr double working_line = 20.0;   // each line of working
// With the question band this takes 30 + 3 * 20 = 90 points of the 96 in working_row_height, so
// these sizes and that height must change together.
constexpr int working_lines = 3;
constexpr double rule_width = 0.5;
constexpr double rule_inset = 18.0;  // the rules start under the question, after its number

// The question without its closing "=": the steps below begin with "=" each.
std::string expression_line(const Question& question) {
    const std::string text = question.text();
    // A question without steps keeps its "=", because answer_lines then gives the bare answer with
    // no "=" in front.
    if (!question.steps().empty() && text.ends_with(" =")) {
        return text.substr(0, text.size() - 2);
    }
    return text;
}

// The lines of working the card shows: the steps, or the answer alone for a question of one
// step.
std::vector<std::string> answer_lines(const Question& question) {
    std::vector<std::string> lines;
    // An equation's steps are equations themselves ("3x = 21"), not values that follow "=".
    const std::string lead = question.kind() == QuestionKind::equation ? "" : "= ";
    for (const std::string& step : question.steps()) lines.push_back(lead + step);
    if (lines.empty()) lines.push_back(question.answer_text());
    return lines;
}

}  // namespace

layout::DrawnCells working_cells(const std::vector<Question>& questions, int columns,
                                 VerticalView view, bool numbered, bool minus_signs) {
    // The size callback divides the row width by this number.
    if (columns < 1) {
        throw DocumentError("列数至少为 1，收到的是 " + std::to_string(columns));
    }
    layout::DrawnCells cells;
    cells.count = questions.size();
    cells.columns = columns;
    cells.size = [columns](std::size_t, double row_width, double, layout::TextMeasure&) {
        return layout::CellSize{row_width / columns, working_row_height};
    };
    cells.draw = [&questions, view, numbered, minus_signs](
                     std::size_t index, const layout::CellBox& box, double,
                     layout::TextMeasure& measure, layout::Page& page) {
        const Question& question = questions[index];
        const auto drawn = [minus_signs](std::string text) {
            return minus_signs ? with_minus_signs(text) : text;
        };
        const bool answer = view == VerticalView::answer;
        const std::string number = std::to_string(index + 1) + ". ";
        const double left = box.left + side_padding;
        const double width = box.width - 2 * side_padding;
        // The page may already hold texts of earlier cells, so the index is taken before this cell
        // adds its first one.
        const std::size_t first_text = page.texts.size();
        // The card numbers its lines whatever `numbered` says.
        page.texts.push_back(layout::fit_text(
            drawn((answer || numbered ? number : "") + expression_line(question)), left, box.top,
            width, question_band, Alignment::left, text_size, measure));
        const double first_line = box.top + question_band;
        if (answer) {
            double top = first_line;
            for (const std::string& line : answer_lines(question)) {
                page.texts.push_back(layout::fit_text(drawn(line), left + rule_inset, top,
                                                      width - rule_inset, working_line,
                                                      Alignment::left, text_size, measure));
                top += working_line;
            }
        }
        // Comes after the answer lines are added, so the texts from first_text on include them as
        // well as the question.
        if (question.kind() == QuestionKind::equation) {
            set_unknowns_oblique(page, first_text, measure);
        }
        if (answer) return;
        // The rules lie 18, 38 and 58 points below the question band, each 2 points above the end
        // of its working line.
        for (int line = 1; line <= working_lines; ++line) {
            page.rules.push_back({left + rule_inset, left + width,
                                  first_line + line * working_line - 2, rule_width});
        }
    };
    return cells;
}

}  // namespace mathpractice
