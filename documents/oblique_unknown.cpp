/*
 * Rebuilds the tail of a page's text list so that each unknown stands in a run of its own.
 * set_unknowns_oblique takes the runs out of the page and puts them back in their old order. Those
 * that hold an unknown pass through add_parts, which cuts them and places every part by measuring.
 */
#include "documents/oblique_unknown.hpp"

#include "questions/equation_questions.hpp"

#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mathpractice {
namespace {

// Appends the runs of `whole` to `runs`: each unknown on its own and oblique.
void add_parts(const layout::TextRun& whole, layout::TextMeasure& measure,
               std::vector<layout::TextRun>& runs) {
    const std::string_view text = whole.text;
    const auto add = [&](std::size_t start, std::size_t end, bool oblique) {
        // Nothing stands before an unknown that opens the text, nor between two in a row.
        if (end == start) return;
        layout::TextRun part = whole;
        part.text = std::string(text.substr(start, end - start));
        // Measured from the start of the whole text: in "3x + 5" the x begins at whole.x plus the
        // scaled width of "3".
        part.x = whole.x + measure.width(text.substr(0, start), whole.font_size) * whole.scale;
        part.width = measure.width(part.text, whole.font_size) * whole.scale;
        part.oblique = oblique;
        runs.push_back(std::move(part));
    };
    std::size_t from = 0;
    for (std::size_t at = text.find(unknown_name); at != std::string_view::npos;
         at = text.find(unknown_name, from)) {
        add(from, at, whole.oblique);
        add(at, at + unknown_name.size(), true);
        from = at + unknown_name.size();
    }
    add(from, text.size(), whole.oblique);
}

}  // namespace

void set_unknowns_oblique(layout::Page& page, std::size_t first, layout::TextMeasure& measure) {
    if (first >= page.texts.size()) return;
    // Moved to a vector of their own, because add_parts grows page.texts while it still reads the
    // run it cuts.
    std::vector<layout::TextRun> whole(std::make_move_iterator(page.texts.begin() + first),
                                       std::make_move_iterator(page.texts.end()));
    page.texts.erase(page.texts.begin() + first, page.texts.end());
    for (const layout::TextRun& run : whole) {
        if (run.text.find(unknown_name) == std::string::npos) {
            page.texts.push_back(run);
        } else {
            add_parts(run, measure, page.texts);
        }
    }
}

}  // namespace mathpractice
