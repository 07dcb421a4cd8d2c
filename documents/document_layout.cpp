/*
 * Turns sheets of text, grids and drawn cells into positioned pages. A PageFlow keeps one page
 * under construction and a vertical position y_: each placing method measures first, calls
 * make_room, then adds to the page and moves y_ down. A full page goes to a PageSink, which
 * decides whether pages are kept, counted or dropped, so the same code serves the real layout and
 * the trial runs. Answer boxes are found afterwards from what a row has just put on the page, so
 * they depend on the marks taken by mark_row_start and on y_ still being the row's bottom.
 */
#include "documents/document_layout.hpp"

#include "documents/math_line.hpp"
#include "documents/per_page_grid.hpp"
#include "documents/scan_marks.hpp"
#include "documents/text_wrap.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace mathpractice::layout {
namespace {

// Room for rounding when deciding whether a row still fits above the bottom margin.
constexpr double fit_tolerance = 1e-6;

// Shrink factors come in steps of 1/16 of an octave (about 4 %), rounded down so the text still
// fits. Each distinct factor is a scaled font of its own in the PDF writer, which is costly to
// make; with steps, a long grid of slightly different long texts (such as 200-digit operands)
// shares a handful of them instead of needing one per cell.
constexpr double shrink_steps_per_octave = 16;

// Rounds down to the next step: 0.9 has log2 of about -0.152, which is -2.43 steps, floored to -3,
// giving about 0.878. The factor must be above zero for the logarithm, and the min keeps rounding
// in exp2 from returning more than was asked for.
double stepped_shrink(double exact) {
    const double stepped =
        std::exp2(std::floor(std::log2(exact) * shrink_steps_per_octave) / shrink_steps_per_octave);
    return std::min(stepped, exact);
}

// An answer box keeps this far from its question's text and from the cell's edges, and is this
// many of the text's ems high where the row allows.
constexpr double answer_box_inset = 2.0;
constexpr double answer_box_lines = 1.6;
// The box of a blank keeps this far inside the blank's own box and above its line.
constexpr double blank_clearance = 1.0;

// The answer boxes of one section, while its cells are placed.
class Boxing {
  public:
    using Numbers = std::function<std::optional<std::size_t>(std::size_t)>;
    // Keeps only a pointer to the section's function, so the section must outlive this object. A
    // section without a function leaves the pointer as it was.
    Boxing(const Numbers*& current, const Numbers& section) : current_(current) {
        if (section) current_ = &section;
    }
    // A copy would clear the shared pointer a second time, perhaps while the section is still
    // being placed.
    Boxing(const Boxing&) = delete;
    Boxing& operator=(const Boxing&) = delete;
    // Clears the pointer on each way out of the placing code, so that a later section or sheet
    // does not box its cells with this section's numbers.
    ~Boxing() { current_ = nullptr; }

  private:
    const Numbers*& current_;
};

// For trial layouts where only the position reached matters.
class PageDiscarder final : public PageSink {
  public:
    void add_page(const Page&) override {}
};

// Copies each page, because the flow clears and reuses its own as soon as add_page returns.
class PageCollector final : public PageSink {
  public:
    void add_page(const Page& page) override { pages.push_back(page); }
    std::vector<Page> pages;
};

// Lets a sheet be laid out just to learn its length, without storing its pages.
class PageCounter final : public PageSink {
  public:
    void add_page(const Page&) override { ++pages; }
    std::size_t pages = 0;
};

}  // namespace

// Division rounded up: 10 cells in 4 columns give 2 full rows and a remainder of 2, so 3 rows. The
// columns must be at least 1, as they are the divisor.
std::size_t GridCells::rows() const {
    const auto width = static_cast<std::size_t>(columns);
    return count / width + (count % width != 0 ? 1 : 0);
}

// With 10 cells in 4 columns, row 2 holds 2 and row 3 holds 0. The test against count comes first
// because the unsigned subtraction would wrap round for a row past the end.
std::size_t GridCells::filled(std::size_t row) const {
    const auto width = static_cast<std::size_t>(columns);
    const std::size_t first = row * width;
    return first >= count ? 0 : std::min(width, count - first);
}

// A place after the last cell gives an empty string. The column is not checked against the width,
// so one that is too large reads from the following row.
std::string GridCells::cell(std::size_t row, int column) const {
    const std::size_t index =
        row * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column);
    return index < count ? text(index) : std::string();
}

// The single space between text and answer is relied on elsewhere: place_one_size_grid joins them
// the same way and colour_answers counts it when it splits them again.
std::string GridCells::whole(std::size_t index) const {
    if (!answer) return text(index);
    return text(index) + " " + answer(index);
}

// Has one entry for each column, with empty strings filling up a short last row.
std::vector<std::string> GridCells::row(std::size_t row) const {
    std::vector<std::string> cells;
    cells.reserve(static_cast<std::size_t>(columns));
    for (int column = 0; column < columns; ++column) cells.push_back(cell(row, column));
    return cells;
}

// Sets one line and never wraps it; the shrink has no lower limit here, unlike in set_in_width.
// The line is centred between top and top + height by its scaled ascent and descent, whatever the
// horizontal alignment.
TextRun fit_text(std::string text, double left, double top, double width, double height,
                 Alignment alignment, double font_size, TextMeasure& measure) {
    TextRun run;
    run.font_size = font_size;
    const double natural = measure.width(text, font_size);
    if (natural > width && natural > 0) run.scale = stepped_shrink(width / natural);
    run.width = natural * run.scale;
    run.x = alignment == Alignment::centre ? left + (width - run.width) / 2 : left;
    const LineMetrics line = measure.line_metrics(font_size);
    const double line_height = (line.ascent + line.descent) * run.scale;
    run.baseline = top + (height - line_height) / 2 + line.ascent * run.scale;
    // Moved only now, since the measuring above still needs the text.
    run.text = std::move(text);
    return run;
}

// Tries three ways in turn: full size, one shrunken line, then several lines at the smallest size.
// If the smallest scale were 0.5 and the width 100, a text 150 wide would become one line at about
// 0.65, while one 300 wide would be wrapped.
SetText set_in_width(const std::string& text, double width, double font_size,
                     TextMeasure& measure) {
    const double natural = measure.width(text, font_size);
    if (natural <= width || natural <= 0) return {{text}, 1};
    const double smallest = std::min(1.0, smallest_font_size / font_size);
    const double exact = width / natural;
    // Stepping down can land below the smallest size even when the exact factor does not; raising
    // it back still fits, because the exact factor is at least that large.
    if (exact >= smallest) return {{text}, std::max(stepped_shrink(exact), smallest)};
    // Wrapping is measured at full size, so the width is enlarged first: with a scale of 0.5,
    // lines up to 200 wide are drawn 100 wide.
    return {wrap_text(text, width / smallest, font_size, measure), smallest};
}

// A cell 20 wide with a side padding of 6 loses only 5 on each side and keeps 10 for its text. The
// columns must not be zero.
double cell_text_width(const PageGeometry& geometry, std::size_t columns, const TableStyle& style) {
    const double cell_width = geometry.usable_width() / static_cast<double>(columns);
    // Padding never takes more than half of a (very narrow) cell.
    return cell_width - 2 * std::min(style.side_padding, cell_width / 4);
}

PageFlow::PageFlow(const PageGeometry& geometry, TextMeasure& measure, PageSink& sink)
    : geometry_(geometry), measure_(measure), sink_(sink), y_(geometry.margin) {}

// The corner marks and page number are added last, from the furniture and sheet page still in
// force, so those must not change before this call. The page is cleared only after the sink has
// had it.
void PageFlow::finish_page() {
    if (corner_marks_) {
        for (const CornerMark& mark : corner_marks(geometry_)) page_.corner_marks.push_back(mark);
    }
    if (furniture_) draw_page_number(*furniture_, sheet_page_, geometry_, measure_, page_);
    sink_.add_page(page_);
    // place_one_size_grid compares this count before and after a row to learn whether the row
    // moved to another page.
    ++pages_done_;
    page_.clear();
    y_ = top();
    page_used_ = false;
}

// Only pages after a sheet's first get a running head. Drawing it leaves page_used_ false, so
// content that follows does not cause another break just because it is taller than the room left.
void PageFlow::new_page() {
    finish_page();
    if (furniture_) {
        ++sheet_page_;
        draw_running_head(*furniture_, geometry_, measure_, page_);
        y_ += running_head_room;
    }
}

// Lays the whole sheet out on a second flow, so the sheet's text, size and draw functions run once
// more than for the final pages and must give the same results each time.
std::size_t PageFlow::count_pages(const SheetLayout& sheet) const {
    PageCounter counter;
    PageFlow flow(geometry_, measure_, counter);
    SheetLayout counted = sheet;
    // Any count will do here: the number's text takes no room of the sheet's.
    if (counted.furniture) counted.furniture->pages = 1;
    // A count of zero would make add_sheet call count_pages again without end, which is why the
    // copy was given a count above.
    flow.add_sheet(counted);
    flow.finish();
    return counter.pages;
}

// An unused page is not left, so something taller than a page is placed at its top instead of
// producing empty pages. A row that ends exactly at the bottom stays, thanks to the tolerance.
void PageFlow::make_room(double height) {
    if (page_used_ && y_ + height > bottom() + fit_tolerance) new_page();
}

void PageFlow::add_sheet(const SheetLayout& sheet) {
    // Must come before the furniture and corner marks are replaced, since the page being closed
    // belongs to the previous sheet. It is finish_page and not new_page because a sheet's first
    // page carries no running head.
    if (page_used_) finish_page();
    furniture_ = sheet.furniture;
    corner_marks_ = sheet.corner_marks;
    sheet_page_ = 1;
    // Zero means the total is not known yet; it has to be known before the first page is finished,
    // as the page number is drawn then.
    if (furniture_ && furniture_->pages == 0) furniture_->pages = count_pages(sheet);
    place_title(sheet.title, sheet.title_style);
    const std::vector<std::string>& info = sheet.info_cells;
    // The info cells share the width equally, one column each. With no cells the row still takes
    // its height.
    place_row(
        info.size(), info.size(), [&info](std::size_t column) { return info[column]; },
        sheet.info_style);
    y_ += sheet.gap;
    // The sheet's own grid is used only when it has no sections.
    if (sheet.sections.empty()) {
        place_grid(sheet.grid, sheet.grid_style);
        return;
    }
    for (const SheetSection& section : sheet.sections) place_section(section);
}

void PageFlow::place_grid(const GridCells& grid, const TableStyle& style) {
    const std::size_t rows = grid.rows();
    const auto columns = static_cast<std::size_t>(grid.columns);
    for (std::size_t row = 0; row < rows; ++row) {
        place_row(
            columns, grid.filled(row),
            [&grid, row](std::size_t column) { return grid.cell(row, static_cast<int>(column)); },
            style, true);
        // Has to follow place_row at once: it reads the row's bottom from y_ and its contents from
        // the marks taken when the row began. The index passed is that of the row's first cell.
        if (answer_box_) {
            box_answers(row * columns, grid.filled(row), columns, style);
        }
    }
}

void PageFlow::place_section(const SheetSection& section) {
    // Drawn cells bring their own answer boxes, which place_drawn numbers directly, so answer_box_
    // is not set for them.
    if (section.drawn) {
        place_drawn(section);
        return;
    }
    if (section.per_page > 0 && section.grid.count > 0) {
        const Boxing boxing(answer_box_, section.answer_box);
        place_per_page(section);
        return;
    }
    if (!section.heading.empty()) {
        // Asking for the height of one row below the heading keeps it from standing alone at the
        // foot of a page. An empty grid needs no such room.
        place_heading(section.heading, section.heading_style,
                      section.grid.count > 0 ? section.grid_style.row_height : 0);
    }
    const Boxing boxing(answer_box_, section.answer_box);
    if (section.one_size) {
        place_one_size_grid(section.grid, section.grid_style, 0, section.grid_style.row_height);
    } else {
        place_grid(section.grid, section.grid_style);
    }
}

double PageFlow::common_scale(const GridCells& grid, const TableStyle& style) {
    const double box_width =
        cell_text_width(geometry_, static_cast<std::size_t>(grid.columns), style);
    const double smallest = std::min(1.0, smallest_font_size / style.font_size);
    double scale = 1;
    // Stops early once the smallest size is reached, since no later cell could lower the result.
    for (std::size_t i = 0; i < grid.count && scale > smallest; ++i) {
        const std::string text = grid.whole(i);
        // A text with maths is measured as it will be set, with stacked fractions, because its
        // plain text has a different width.
        const double natural = has_math(text) ? MathLine(text, style.font_size, measure_).width()
                                              : measure_.width(text, style.font_size);
        if (natural > box_width && natural > 0) {
            scale = std::min(scale, stepped_shrink(box_width / natural));
        }
    }
    return std::max(scale, smallest);
}

// With rows_per_page above zero, breaks are forced before rows 5, 10 and so on for a value of 5;
// with zero, only make_room breaks. The first height holds until the first forced break, so
// callers that pass zero give the style's usual height for both.
void PageFlow::place_one_size_grid(const GridCells& grid, TableStyle style,
                                   std::size_t rows_per_page, double first_height) {
    const double scale = common_scale(grid, style);
    const double later_height = style.row_height;
    style.row_height = first_height;
    const std::size_t rows = grid.rows();
    std::vector<std::pair<std::string, std::string>> keyed;
    for (std::size_t row = 0; row < rows; ++row) {
        if (rows_per_page > 0 && row > 0 && row % rows_per_page == 0) {
            new_page();
            style.row_height = later_height;
        }
        const std::size_t filled = grid.filled(row);
        const auto first_index = row * static_cast<std::size_t>(grid.columns);
        // Without answers the cells may get boxes to write in; with them, the answer is printed
        // and coloured, and no box is placed.
        if (!grid.answer) {
            place_row(
                static_cast<std::size_t>(grid.columns), filled,
                [&grid, first_index](std::size_t column) {
                    return grid.text(first_index + column);
                },
                style, true, scale);
            if (answer_box_) {
                box_answers(first_index, filled, static_cast<std::size_t>(grid.columns), style);
            }
            continue;
        }
        // Text and answer are kept apart as well as joined, so that colour_answers can tell where
        // one ends and the other starts.
        keyed.clear();
        for (std::size_t column = 0; column < filled; ++column) {
            keyed.emplace_back(grid.text(first_index + column), grid.answer(first_index + column));
        }
        const std::size_t pages_before = pages_done_;
        const std::size_t texts_before = page_.texts.size();
        place_row(
            static_cast<std::size_t>(grid.columns), filled,
            [&keyed](std::size_t column) {
                return keyed[column].first + " " + keyed[column].second;
            },
            style, true, scale);
        // If placing the row broke the page, the earlier text count belongs to the page already
        // gone, so the search starts from 0. A running head among those texts is passed over
        // because it does not match a cell.
        colour_answers(pages_done_ == pages_before ? texts_before : 0, keyed);
    }
}

// Gives each numbered cell of the last row its boxes: those of its own blanks if it has some,
// otherwise one after its text.
void PageFlow::box_answers(std::size_t first_index, std::size_t filled, std::size_t columns,
                           const TableStyle& style) {
    const double cell_width = geometry_.usable_width() / static_cast<double>(columns);
    // The same cap as in cell_text_width, so the box is reckoned from where the text really
    // starts.
    const double padding = std::min(style.side_padding, cell_width / 4);
    const double row_bottom = y_;
    // A box about one and a half lines high, centred on the row, never past its edges.
    const double room = row_bottom - row_top_ - 2 * answer_box_inset;
    // For a row 30 high and a font size of 12, the room is 26 and the box 19.2 high, starting 5.4
    // below the row's top.
    const double height = std::min(room, answer_box_lines * style.font_size);
    const double top = row_top_ + (row_bottom - row_top_ - height) / 2;
    for (std::size_t column = 0; column < filled; ++column) {
        const std::optional<std::size_t> number = (*answer_box_)(first_index + column);
        if (!number) continue;
        const double left = geometry_.margin + static_cast<double>(column) * cell_width;
        const double right = left + cell_width;
        // Half open on the right, so a text starting on the boundary counts for the next cell and
        // not for both.
        const auto inside = [&](double x) { return x >= left - fit_tolerance && x < right; };
        double text_end = left + padding;
        for (std::size_t i = row_texts_; i < page_.texts.size(); ++i) {
            const TextRun& run = page_.texts[i];
            if (inside(run.x)) text_end = std::max(text_end, run.x + run.width);
        }
        // Fractions are recorded apart from the plain texts, so a cell ending in one would
        // otherwise seem to end earlier and the box would cover it.
        for (std::size_t i = row_fractions_; i < page_.fractions.size(); ++i) {
            const Rule& bar = page_.fractions[i].bar;
            if (inside(bar.x_start)) text_end = std::max(text_end, bar.x_end);
        }
        std::vector<AnswerBox> blanks = blank_boxes(*number, left, right);
        if (!blanks.empty()) {
            page_.answer_boxes.insert(page_.answer_boxes.end(), blanks.begin(), blanks.end());
            continue;
        }
        if (height < style.font_size) continue;  // no room for a box after the text
        const double box_left = text_end + answer_box_inset;
        const double box_right = right - std::max(answer_box_inset, padding / 2);
        // A box narrower than one em is left out altogether, as is one lower than an em above, and
        // that cell then has no box.
        if (box_right - box_left < style.font_size) continue;  // no room to write in
        page_.answer_boxes.push_back(
            AnswerBox{*number, box_left, top, box_right - box_left, height});
    }
}

// Remembers how much was on the page before the row, so later searches see only the row's own
// items. It must run after make_room, because a page break empties these lists and moves y_.
void PageFlow::mark_row_start() {
    row_top_ = y_;
    row_texts_ = page_.texts.size();
    row_fractions_ = page_.fractions.size();
    row_boxes_ = page_.boxes.size();
    row_rules_ = page_.rules.size();
}

// Gathers the blanks of one cell from the boxes, rules and texts of the last row, then numbers
// them from 0 in reading order. An empty result tells box_answers to place a box after the text
// instead.
std::vector<AnswerBox> PageFlow::blank_boxes(std::size_t number, double left, double right) {
    const auto inside = [&](double from, double to) {
        return from >= left - fit_tolerance && to <= right + fit_tolerance;
    };
    std::vector<AnswerBox> blanks;
    const auto add = [&](double x, double y, double width, double height) {
        // A blank too small to leave room after its clearances is dropped and takes no number.
        if (width > 0 && height > 0) blanks.push_back({number, x, y, width, height, 0, false});
    };
    // Inside a drawn box, clear of its stroke.
    for (std::size_t i = row_boxes_; i < page_.boxes.size(); ++i) {
        const Box& box = page_.boxes[i];
        if (!inside(box.x, box.x + box.width)) continue;
        // Half the stroke lies inside the box's edge: a stroke of 1 gives a clearance of 1.5, so a
        // box 24 wide leaves 21 to write in.
        const double clear = box.line_width / 2 + blank_clearance;
        add(box.x + clear, box.y + clear, box.width - 2 * clear, box.height - 2 * clear);
    }
    // Above a line, as high as a box of the line's size stands above its baseline; the line's
    // stroke is drawn blank_stroke of that size.
    for (std::size_t i = row_rules_; i < page_.rules.size(); ++i) {
        const Rule& rule = page_.rules[i];
        // A rule across the whole usable width is the line drawn below a row, not a blank. The
        // cell's edges alone would not exclude it when there is only one column.
        if (!inside(rule.x_start, rule.x_end) ||
            rule.x_end - rule.x_start >= geometry_.usable_width() - fit_tolerance) {
            continue;
        }
        // The rule carries no font size, so it is worked back from the stroke. Changing how blank
        // lines are stroked without changing blank_stroke would misplace these boxes.
        const double size = rule.line_width / blank_stroke;
        const double top = rule.y - (box_above + line_below) * size;
        add(rule.x_start, top, rule.x_end - rule.x_start,
            rule.y - rule.line_width / 2 - blank_clearance - top);
    }
    // Brackets and circles in the texts: the room inside the brackets, the circle's place.
    for (std::size_t i = row_texts_; i < page_.texts.size(); ++i) {
        const TextRun& run = page_.texts[i];
        if (!inside(run.x, run.x + run.width)) continue;
        const double size = run.font_size * run.scale;
        const double top = run.baseline - box_above * size;
        const double height = (box_above + box_below) * size;
        // Measures the text before a byte position at full size and then scales it, giving the
        // place on the page where that part of the run begins.
        const auto offset = [&](std::size_t at) {
            return run.x + measure_.width(run.text.substr(0, at), run.font_size) * run.scale;
        };
        for (std::size_t at = run.text.find(bracket_blank); at != std::string::npos;
             at = run.text.find(bracket_blank, at + bracket_blank.size())) {
            // Starts after the opening bracket, so that only the room between the brackets is
            // boxed.
            const double x = offset(at + bracket_blank_open.size());
            add(x, top, measure_.width(bracket_blank_room, run.font_size) * run.scale, height);
        }
        for (std::size_t at = run.text.find(circle_blank); at != std::string::npos;
             at = run.text.find(circle_blank, at + circle_blank.size())) {
            add(offset(at), top, measure_.width(circle_blank, run.font_size) * run.scale, height);
        }
    }
    // In the order they stand: line by line, left to right.
    std::stable_sort(blanks.begin(), blanks.end(), [](const AnswerBox& a, const AnswerBox& b) {
        const double a_line = a.y + a.height;
        const double b_line = b.y + b.height;
        // Blanks count as one line when their bottoms differ by no more than half the lower one's
        // height: heights 16 and 12 with bottoms 100 and 104 differ by 4, within 6, so x decides.
        if (std::abs(a_line - b_line) > std::min(a.height, b.height) / 2) return a_line < b_line;
        return a.x < b.x;
    });
    // Numbered only after sorting, since boxes, rules and texts were gathered by kind; the numbers
    // must follow the order in which the answers are listed.
    for (std::size_t i = 0; i < blanks.size(); ++i) blanks[i].blank = i;
    return blanks;
}

// Works on the answer boxes added since `first`, which are those of the cell just drawn. They all
// get the question's number, or are removed when the question has none.
void PageFlow::number_boxes(const SheetSection& section, std::size_t index, std::size_t first) {
    const std::optional<std::size_t> number =
        section.answer_box ? section.answer_box(index) : std::nullopt;
    auto& boxes = page_.answer_boxes;
    if (!number) {
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(first), boxes.end());
        return;
    }
    for (std::size_t i = first; i < boxes.size(); ++i) boxes[i].number = *number;
}

// Splits each joined run in two, so "3 + 4 = 7" becomes "3 + 4 =" and a coloured "7" at the place
// where it already stood.
void PageFlow::colour_answers(std::size_t first,
                              const std::vector<std::pair<std::string, std::string>>& keyed) {
    std::size_t next = 0;  // the cells are placed left to right
    for (std::size_t i = first; i < page_.texts.size() && next < keyed.size(); ++i) {
        const auto& [text, answer] = keyed[next];
        TextRun& run = page_.texts[i];
        // Matches on length and leading text: 7 bytes, a space and 1 byte make the 9 of "3 + 4 =
        // 7". Runs that differ, such as one line of a wrapped cell, keep their colour.
        if (run.text.size() != text.size() + 1 + answer.size() ||
            run.text.compare(0, text.size(), text) != 0) {
            continue;
        }
        ++next;
        TextRun answer_run = run;
        answer_run.text = answer;
        // The joining space belongs to the measured part, so the answer does not shift when it
        // becomes a run of its own.
        answer_run.x = run.x + measure_.width(text + " ", run.font_size) * run.scale;
        answer_run.width = measure_.width(answer, run.font_size) * run.scale;
        answer_run.colour = answer_colour;
        run.text = text;
        run.width = measure_.width(text, run.font_size) * run.scale;
        // Inserting may move the vector's storage and leaves `run` invalid, so both runs are
        // finished before this point.
        page_.texts.insert(page_.texts.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                           std::move(answer_run));
        // Steps over the answer just inserted, which is not a cell of its own.
        ++i;
    }
}

// Must give the same height as place_lines does for the same text, because place_per_page shares
// out what remains before the heading is placed. An empty heading takes nothing.
double PageFlow::heading_height(const std::string& text, const TitleStyle& style) {
    if (text.empty()) return 0;
    const LineMetrics line = measure_.line_metrics(style.font_size);
    const double line_height = line.ascent + line.descent;
    const SetText set = set_in_width(text, geometry_.usable_width(), style.font_size, measure_);
    const double block = static_cast<double>(set.lines.size()) * line_height * set.scale;
    return std::max(line_height, block) + style.space_after;
}

// The section fills its first page below the heading with its rows, each page after it the
// whole page; the first page holds as many cells as the others, its rows lower. When the rest
// of the current page cannot hold them at the smallest size, the section starts a new page.
void PageFlow::place_per_page(const SheetSection& section) {
    const double width = geometry_.usable_width();
    // A page after the first of a sheet with furniture starts below its running head.
    const double full_room = bottom() - top() - (furniture_ ? running_head_room : 0);
    // A section may name other cells to take its size from; the grid's own cells are used when it
    // names none.
    const GridCells& sizing = section.sizing.count > 0 ? section.sizing : section.grid;
    double widest = 0;
    for (std::size_t i = 0; i < sizing.count; ++i) {
        widest = std::max(widest, measure_.width(sizing.whole(i), per_page_smallest_size));
    }
    const double heading = heading_height(section.heading, section.heading_style);
    double first_room = bottom() - y_ - heading;
    std::optional<PerPageGrid> grid =
        per_page_grid(section.per_page, widest, width, first_room, full_room, measure_);
    // A second try makes sense only if the page had something on it; on a fresh page the room
    // would be the same. The first room is measured again because y_ has moved, perhaps below a
    // running head.
    if (!grid && page_used_) {
        new_page();
        first_room = bottom() - y_ - heading;
        grid = per_page_grid(section.per_page, widest, width, first_room, full_room, measure_);
    }
    if (!grid) {
        // More than a page holds at the smallest size (refused before drawing where the
        // settings are checked): the usual grid at one size.
        if (!section.heading.empty()) {
            place_heading(section.heading, section.heading_style, section.grid_style.row_height);
        }
        place_one_size_grid(section.grid, section.grid_style, 0, section.grid_style.row_height);
        return;
    }
    const double rows = static_cast<double>(grid->rows);
    // Both kinds of page have the same number of rows: with 10 rows, a first room of 600 and a
    // full room of 700 give rows of 60 and 70.
    const double first_height = first_room / rows;
    if (!section.heading.empty()) {
        place_heading(section.heading, section.heading_style, first_height);
    }
    // A copy, because the number of columns chosen for the page replaces the section's own.
    GridCells cells = section.grid;
    cells.columns = grid->columns;
    const TableStyle style{
        full_room / rows, grid->font_size, Alignment::left, per_page_side_padding, 0.0, 0.0};
    place_one_size_grid(cells, style, grid->rows, first_height);
}

// Asks for room for what follows as well, so that the heading and the first row below it move to
// the next page together.
void PageFlow::place_heading(const std::string& text, const TitleStyle& style, double room_below) {
    place_lines(text, style, Alignment::left, style.space_after + room_below);
}

// Shared by titles and headings. The lines stay together on one page, and `room_after` is only
// asked for, not used up: y_ moves by the height and the space after.
void PageFlow::place_lines(const std::string& text, const TitleStyle& style, Alignment alignment,
                           double room_after) {
    const LineMetrics line = measure_.line_metrics(style.font_size);
    const double line_height = line.ascent + line.descent;
    const double width = geometry_.usable_width();
    SetText set = set_in_width(text, width, style.font_size, measure_);
    const double step = line_height * set.scale;
    const double block = static_cast<double>(set.lines.size()) * step;
    // One line keeps the height of a line at full size, the text centred in it.
    const double height = std::max(line_height, block);
    // May change y_, so the top of the lines is worked out only afterwards.
    make_room(height + room_after);
    double line_top = y_ + (height - block) / 2;
    for (std::string& text_line : set.lines) {
        TextRun run;
        run.font_size = style.font_size;
        run.scale = set.scale;
        run.width = measure_.width(text_line, style.font_size) * set.scale;
        run.x = alignment == Alignment::centre ? geometry_.margin + (width - run.width) / 2
                                               : geometry_.margin;
        run.baseline = line_top + line.ascent * set.scale;
        run.text = std::move(text_line);
        page_.texts.push_back(std::move(run));
        line_top += step;
    }
    y_ += height + style.space_after;
    page_used_ = true;
}

// Fills rows with cells that may span several places, as many as the row holds, each row as high
// as its tallest cell. The order of the cells is kept, even if a row ends with free places.
void PageFlow::place_drawn(const SheetSection& section) {
    const DrawnCells& cells = *section.drawn;
    const double row_width = geometry_.usable_width();
    const double page_height = page_room();
    const auto places = static_cast<std::size_t>(std::max(cells.columns, 1));
    const double place_width = row_width / static_cast<double>(places);

    // One row: the cells from `first`, each with its box width, as many as fit.
    struct Row {
        std::vector<std::pair<std::size_t, double>> cells;
        double height = 0;
    };
    std::size_t next = 0;
    // Each call carries on from `next`. A cell that no longer fits is not used up, so its size is
    // asked for again when the next row is taken.
    auto take_row = [&] {
        Row row;
        std::size_t used = 0;
        while (next < cells.count) {
            const CellSize size = cells.size(next, row_width, page_height, measure_);
            // With places 100 wide, a cell of 150 spans 2. The small subtraction keeps a width of
            // exactly 2 places from rounding up to 3 through floating-point error.
            auto span = static_cast<std::size_t>(std::ceil(size.width / place_width - 1e-9));
            // A cell with no width still takes one place, and one wider than the row takes the
            // whole row, so each cell fits in a row and the loop moves on.
            span = std::clamp<std::size_t>(span, 1, places);
            if (used > 0 && used + span > places) break;
            row.cells.emplace_back(next, static_cast<double>(span) * place_width);
            row.height = std::max(row.height, size.height);
            used += span;
            ++next;
            if (used == places) break;
        }
        return row;
    };

    // Taken before the heading is placed, because the heading must keep the height of this row
    // free below it.
    Row row = take_row();
    if (!section.heading.empty()) {
        place_heading(section.heading, section.heading_style, row.height);
    }
    while (!row.cells.empty()) {
        make_room(row.height);
        double left = geometry_.margin;
        for (const auto& [index, width] : row.cells) {
            // Taken after make_room, so the count belongs to the page the cell is drawn on.
            const std::size_t boxes_before = page_.answer_boxes.size();
            cells.draw(index, CellBox{left, y_, width, row.height}, page_height, measure_, page_);
            number_boxes(section, index, boxes_before);
            left += width;
        }
        y_ += row.height;
        page_used_ = true;
        row = take_row();
    }
}

// Hands on the last page even if nothing was placed on it, so a finished flow gives at least one
// page.
void PageFlow::finish() { new_page(); }

void PageFlow::place_title(const std::string& text, const TitleStyle& style) {
    place_lines(text, style, Alignment::centre, 0);
}

// Places one row of cells, growing it for wrapped text and running it over several pages if it is
// taller than one. A row with fractions is passed to place_math_row instead.
void PageFlow::place_row(std::size_t columns, std::size_t filled,
                         const std::function<std::string(std::size_t column)>& text,
                         const TableStyle& style, bool stack_fractions,
                         std::optional<double> fixed_scale) {
    // The texts are gathered first, since one cell with maths sends the whole row to the maths
    // setting. Otherwise the same texts are placed by a second call with the flag off, which asks
    // for each just once and so can move them.
    if (stack_fractions) {
        std::vector<std::string> cells;
        cells.reserve(filled);
        bool fractions = false;
        for (std::size_t column = 0; column < filled; ++column) {
            cells.push_back(text(column));
            fractions = fractions || has_math(cells.back());
        }
        if (fractions) {
            place_math_row(columns, cells, style, fixed_scale);
        } else {
            place_row(
                columns, filled, [&cells](std::size_t column) { return std::move(cells[column]); },
                style, false, fixed_scale);
        }
        return;
    }
    const double cell_width = geometry_.usable_width() / static_cast<double>(columns);
    const double box_width = cell_text_width(geometry_, columns, style);
    const double padding = (cell_width - box_width) / 2;
    const LineMetrics line = measure_.line_metrics(style.font_size);
    const double line_height = line.ascent + line.descent;
    // Each text on one line, or wrapped into several; the row grows to hold the most lines.
    std::vector<std::pair<std::size_t, SetText>> cells;
    // The style's height is a minimum: the text area starts from it and is only ever enlarged.
    double text_height = style.row_height - 2 * style.vertical_padding;
    for (std::size_t column = 0; column < filled; ++column) {
        const std::string cell = text(column);
        if (cell.empty()) continue;
        SetText set = set_in_width(cell, box_width, style.font_size, measure_);
        // A wrapped cell keeps its own scale, because its lines were broken to fit at that one.
        if (fixed_scale && set.lines.size() == 1) set.scale = *fixed_scale;
        text_height =
            std::max(text_height, static_cast<double>(set.lines.size()) * line_height * set.scale);
        cells.emplace_back(column, std::move(set));
    }
    double row_height = text_height + 2 * style.vertical_padding;
    const bool fits_a_page = row_height <= page_room() + fit_tolerance;
    // A row taller than a page starts where it is when one line of it fits there.
    make_room(fits_a_page ? row_height : line_height + 2 * style.vertical_padding);
    // After make_room and before the first text, so the marks describe the page the row starts on.
    mark_row_start();
    const auto place_line = [&](std::size_t column, std::string text_line, double scale,
                                double top) {
        const double left = geometry_.margin + static_cast<double>(column) * cell_width + padding;
        TextRun run;
        run.font_size = style.font_size;
        run.scale = scale;
        run.width = measure_.width(text_line, style.font_size) * scale;
        run.x = style.alignment == Alignment::centre ? left + (box_width - run.width) / 2 : left;
        run.baseline = top + line.ascent * scale;
        run.text = std::move(text_line);
        page_.texts.push_back(std::move(run));
    };
    if (fits_a_page) {
        for (auto& [column, set] : cells) {
            const double step = line_height * set.scale;
            const double block = static_cast<double>(set.lines.size()) * step;
            double line_top = y_ + style.vertical_padding + (text_height - block) / 2;
            for (std::string& text_line : set.lines) {
                place_line(column, std::move(text_line), set.scale, line_top);
                line_top += step;
            }
        }
    } else {
        // Taller than a page: the cells' lines, from the top of the row, run on over as many
        // pages as they need; each page takes the lines that fit whole.
        double offset = 0;  // how far into the lines this page starts
        // For each cell, its next line to place. Cells may have lines of different heights, so
        // they can break at different points.
        std::vector<std::size_t> next(cells.size(), 0);
        while (true) {
            const double room = bottom() - y_ - 2 * style.vertical_padding;
            double resume = text_height;
            for (std::size_t c = 0; c < cells.size(); ++c) {
                auto& [column, set] = cells[c];
                const double step = line_height * set.scale;
                for (; next[c] < set.lines.size(); ++next[c]) {
                    const double line_top = static_cast<double>(next[c]) * step - offset;
                    // A line at the very top of the page's part is placed even if it is taller
                    // than the room; without this the loop would add pages for ever.
                    if (line_top + step > room + fit_tolerance && line_top > fit_tolerance) break;
                    place_line(column, std::move(set.lines[next[c]]), set.scale,
                               y_ + style.vertical_padding + line_top);
                }
                if (next[c] < set.lines.size()) {
                    resume = std::min(resume, static_cast<double>(next[c]) * step);
                }
            }
            // Nothing was left over in any cell, so the row ends here. Its height becomes that of
            // the part on this page, which is what the rule and y_ below need.
            if (resume >= text_height) {
                row_height = text_height - offset + 2 * style.vertical_padding;
                break;
            }
            offset = resume;
            new_page();
        }
    }
    // Drawn on the page where the row ends, at its lower edge.
    if (style.rule_below > 0) {
        page_.rules.push_back(Rule{geometry_.margin, geometry_.margin + geometry_.usable_width(),
                                   y_ + row_height, style.rule_below});
    }
    y_ += row_height;
    page_used_ = true;
}

// A row with stacked fractions: each cell a maths line, all on one baseline, the row as high as
// its tallest cell needs beside the padding (never lower than the style's height).
void PageFlow::place_math_row(std::size_t columns, const std::vector<std::string>& cells,
                              const TableStyle& style, std::optional<double> fixed_scale) {
    const double cell_width = geometry_.usable_width() / static_cast<double>(columns);
    const double padding = std::min(style.side_padding, cell_width / 4);
    const double box_width = cell_width - 2 * padding;
    struct Placed {
        std::size_t column;
        MathLine line;
        double scale;
    };
    std::vector<Placed> placed;
    placed.reserve(cells.size());
    double above = 0;
    double below = 0;
    for (std::size_t column = 0; column < cells.size(); ++column) {
        if (cells[column].empty()) continue;
        MathLine line(cells[column], style.font_size, measure_);
        double scale = 1;
        if (fixed_scale) {
            // A maths line is not wrapped, so at its smallest scale it may be wider than the cell.
            // The grid's common scale gives way to that limit too.
            scale = std::max(*fixed_scale, line.smallest_scale());
        } else if (line.width() > box_width && line.width() > 0) {
            scale = std::max(stepped_shrink(box_width / line.width()), line.smallest_scale());
        }
        // Height above and below the baseline are kept apart, since the tallest parts may come
        // from different cells that share one baseline.
        above = std::max(above, line.above() * scale);
        below = std::max(below, line.below() * scale);
        placed.push_back({column, std::move(line), scale});
    }
    const double height = std::max(style.row_height, above + below + 2 * style.vertical_padding);
    make_room(height);
    mark_row_start();
    // With a height of 40, 18 above and 10 below, 12 are left over: the baseline lies 6 + 18 = 24
    // below the row's top.
    const double baseline = y_ + (height - above - below) / 2 + above;
    for (const Placed& cell : placed) {
        const double width = cell.line.width() * cell.scale;
        double x = geometry_.margin + static_cast<double>(cell.column) * cell_width + padding;
        if (style.alignment == Alignment::centre) x += (box_width - width) / 2;
        cell.line.place(x, baseline, cell.scale, page_);
    }
    if (style.rule_below > 0) {
        page_.rules.push_back(Rule{geometry_.margin, geometry_.margin + geometry_.usable_width(),
                                   y_ + height, style.rule_below});
    }
    y_ += height;
    page_used_ = true;
}

// Lays out just the title, the info row, the gap and the first section's heading, and reads how
// far down they reach.
double height_above_grid(const SheetLayout& sheet, const PageGeometry& geometry,
                         TextMeasure& measure) {
    SheetLayout top;
    top.title = sheet.title;
    top.title_style = sheet.title_style;
    top.info_cells = sheet.info_cells;
    top.info_style = sheet.info_style;
    top.gap = sheet.gap;
    SheetSection heading;
    if (!sheet.sections.empty()) {
        heading.heading = sheet.sections.front().heading;
        heading.heading_style = sheet.sections.front().heading_style;
    }
    top.sections.push_back(std::move(heading));
    PageDiscarder discarder;
    PageFlow flow(geometry, measure, discarder);
    flow.add_sheet(top);
    // Read without calling finish, which would go to a fresh page and lose the position reached.
    return flow.depth();
}

// One flow takes the sheets in order, each starting on a page of its own. An empty list still
// gives one blank page.
std::vector<Page> lay_out(const std::vector<SheetLayout>& sheets, const PageGeometry& geometry,
                          TextMeasure& measure) {
    PageCollector collector;
    PageFlow flow(geometry, measure, collector);
    for (const SheetLayout& sheet : sheets) flow.add_sheet(sheet);
    flow.finish();
    // A member of a local object is not moved by a plain return, so without std::move all the
    // pages would be copied.
    return std::move(collector.pages);
}

}  // namespace mathpractice::layout
