#pragma once
// The flow of a sheet onto pages: a title paragraph, a one-row information table, a gap and a
// grid table, or sections each with a heading and a grid, whose rows continue on following
// pages. Works in points on the page model; the fractions of grid texts are stacked (see
// math_line.hpp).

#include "documents/page_furniture.hpp"
#include "documents/page_model.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mathpractice::layout {

enum class Alignment { left, centre };

struct TitleStyle {
    double font_size = 0;
    double space_after = 0;
};

// Style of every cell of a table. A text too wide for its cell is set smaller, down to
// smallest_font_size, then wrapped onto more lines, the row growing to hold the most lines; in
// a grid the fractions of a text are stacked.
struct TableStyle {
    double row_height = 0;
    double font_size = 0;
    Alignment alignment = Alignment::left;
    double side_padding = 0;      // left and right
    double vertical_padding = 0;  // top and bottom
    double rule_below = 0;        // width of one rule under each row across the table; 0: none
};

// The cells of a grid, read by their place in the list. Rows fill left to right, then top to
// bottom; places after the last text are empty, so only the last row can end in empty cells.
struct GridCells {
    std::size_t count = 0;
    int columns = 1;
    std::function<std::string(std::size_t index)> text;
    // When set, each cell shows its text, a space and this answer in answer_colour: a key laid
    // out like its worksheet.
    std::function<std::string(std::size_t index)> answer;

    // The text of a cell as it is measured: with its answer when the grid has answers.
    std::string whole(std::size_t index) const;

    // count / columns, plus one for a remainder.
    std::size_t rows() const;
    // How many cells of the row hold a text: `columns`, or fewer in the last row.
    std::size_t filled(std::size_t row) const;
    // The text at row and column, or "" past the last text.
    std::string cell(std::size_t row, int column) const;
    // The whole row, padded with "" to `columns` cells.
    std::vector<std::string> row(std::size_t row) const;
};

struct CellSize {
    double width = 0;
    double height = 0;
};

struct CellBox {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// Cells that draw their own items and need room of their own size (written column arithmetic).
// A row holds `columns` cells of equal width while they fit; a cell wider than that takes two or
// more of these places, one wider than the row a row of its own. A row is as high as its highest
// cell. Two grids whose cells give equal sizes therefore put every cell in the same place.
struct DrawnCells {
    std::size_t count = 0;
    int columns = 1;
    // The room of cell `index` when a row is `row_width` wide and a page has `page_height`
    // between its margins; never wider than the row nor higher than the page.
    std::function<CellSize(std::size_t index, double row_width, double page_height,
                           TextMeasure& measure)>
        size;
    // Adds the items of cell `index`, drawn inside `box` on such a page, to `page`.
    std::function<void(std::size_t index, const CellBox& box, double page_height,
                       TextMeasure& measure, Page& page)>
        draw;
};

// A part of a sheet below the information row: a heading line, then a grid of text cells or
// of drawn cells.
struct SheetSection {
    std::string heading;  // "" for none
    TitleStyle heading_style;
    GridCells grid;  // equal columns across the usable width
    TableStyle grid_style;
    std::optional<DrawnCells> drawn;  // laid out in place of `grid` when present
    // The cells of `grid` share one text size: the largest at which every cell fits on one line,
    // never below smallest_font_size (cells too wide even then wrap at that size).
    bool one_size = false;
    // When not 0, the grid is packed this many cells to a page, its columns, rows and size
    // chosen to fill the page (see per_page_grid.hpp) from the widest of `sizing`'s texts. Both
    // documents of a sheet measure the same texts, so their cells stand in the same places.
    std::size_t per_page = 0;
    GridCells sizing;
    // On a page meant to be scanned: the number of the question of cell `index` whose answer
    // gets an answer box (after a line-form text, over a column form's result row), or none.
    std::function<std::optional<std::size_t>(std::size_t index)> answer_box;
};

// One sheet: what appears once at its top, then its grid, or its sections.
struct SheetLayout {
    std::string title;
    TitleStyle title_style;
    std::vector<std::string> info_cells;  // one row, equal widths across the usable width
    TableStyle info_style;
    double gap = 0;  // below the information row
    GridCells grid;  // equal columns across the usable width
    TableStyle grid_style;
    // When not empty, these follow the gap in place of `grid`.
    std::vector<SheetSection> sections;
    // The running head and the page numbers of the classroom pages; none for the usual
    // documents, whose pages stay as they are.
    std::optional<PageFurniture> furniture;
    // The corner marks of a page meant to be scanned (see scan_marks.hpp) on every page.
    bool corner_marks = false;
};

// Lays sheets out one after another, each from a new page, handing every finished page to the
// sink at once so that long documents never stand in memory whole.
class PageFlow {
  public:
    PageFlow(const PageGeometry& geometry, TextMeasure& measure, PageSink& sink);

    // A sheet with furniture whose pages are not yet counted is laid out twice: once to count
    // its pages (cheap: the measure keeps what it has measured), then onto the pages.
    void add_sheet(const SheetLayout& sheet);
    // Hands on the last page; afterwards nothing more may be added.
    void finish();
    // How many pages `sheet` takes from a new page, its furniture included.
    std::size_t count_pages(const SheetLayout& sheet) const;
    // How far below the top margin the current page is filled.
    double depth() const { return y_ - top(); }

  private:
    double top() const { return geometry_.margin; }
    // Above the page number's room on pages that carry one.
    double bottom() const {
        return geometry_.height - geometry_.margin - (furniture_ ? page_number_room : 0);
    }
    // The height a row may take: a whole page between its margins, less its furniture's room
    // on a page after the first.
    double page_room() const { return bottom() - top() - (furniture_ ? running_head_room : 0); }
    // Starts a new page unless the current one is still empty and `height` fits on it.
    void make_room(double height);
    // Hands on the current page and starts the next page of the same sheet.
    void new_page();
    // Completes the current page (its page number) and hands it on.
    void finish_page();
    void place_title(const std::string& text, const TitleStyle& style);
    // A title or heading across the usable width: on one line, made smaller down to
    // smallest_font_size, or else wrapped at that size (see set_in_width). It starts a new page
    // unless its lines and `room_after` fit below.
    void place_lines(const std::string& text, const TitleStyle& style, Alignment alignment,
                     double room_after);
    // One table row of `columns` equal cells, of which the first `filled` hold text(column);
    // the rest are empty, so a very wide grid costs only what its texts cost. The row is the
    // style's height, or higher when a text needs several lines (see set_in_width). With
    // `stack_fractions`, a row whose texts hold fractions is set by place_math_row.
    // With `fixed_scale`, every text is set at that scale of the style's size (wrapped at it
    // when it does not fit on one line).
    void place_row(std::size_t columns, std::size_t filled,
                   const std::function<std::string(std::size_t column)>& text,
                   const TableStyle& style, bool stack_fractions = false,
                   std::optional<double> fixed_scale = std::nullopt);
    void place_math_row(std::size_t columns, const std::vector<std::string>& cells,
                        const TableStyle& style, std::optional<double> fixed_scale);
    // Splits each one-line text of the cells `wholes` (cell text, then answer) added since
    // `first` into the text and its answer in answer_colour.
    void colour_answers(std::size_t first,
                        const std::vector<std::pair<std::string, std::string>>& texts_and_answers);
    void place_grid(const GridCells& grid, const TableStyle& style);
    // The grid of a one-size section, from `first_row`, `rows_per_page` rows to a page when not
    // 0 (the first page's rows `first_height` high, later ones the style's height).
    void place_one_size_grid(const GridCells& grid, TableStyle style, std::size_t rows_per_page,
                             double first_height);
    // The one text size of a grid, as a scale of the style's font size.
    double common_scale(const GridCells& grid, const TableStyle& style);
    void place_section(const SheetSection& section);
    void place_per_page(const SheetSection& section);
    // The height place_lines gives a heading, its space after included.
    double heading_height(const std::string& text, const TitleStyle& style);
    void place_heading(const std::string& text, const TitleStyle& style, double room_below);
    // The answer boxes of the row just placed, whose cells are grid cells from `first_index`.
    void box_answers(std::size_t first_index, std::size_t filled, std::size_t columns,
                     const TableStyle& style);
    // The answer boxes of the blanks of the row just placed that stand between `left` and
    // `right` (its □ boxes, its lines, its brackets and circles), in their order; none for a
    // cell without blanks.
    std::vector<AnswerBox> blank_boxes(std::size_t number, double left, double right);
    // Where the row just placed begins in each of the page's lists.
    void mark_row_start();
    // The answer boxes drawn cell `index` of `section` added from `first`: numbered as the
    // section numbers them, or dropped on a section without them.
    void number_boxes(const SheetSection& section, std::size_t index, std::size_t first);
    // Drawn cells row by row; the first row's height is known before the heading is placed so
    // that a heading never stands alone at the foot of a page.
    void place_drawn(const SheetSection& section);

    PageGeometry geometry_;
    TextMeasure& measure_;
    PageSink& sink_;
    Page page_;
    double y_;
    bool page_used_ = false;
    std::optional<PageFurniture> furniture_;  // of the sheet being laid out
    std::size_t sheet_page_ = 0;              // the current page's number in that sheet
    std::size_t pages_done_ = 0;              // pages handed on
    bool corner_marks_ = false;               // of the sheet being laid out
    // The answer boxes of the section being laid out; none outside a section that has them.
    const std::function<std::optional<std::size_t>(std::size_t)>* answer_box_ = nullptr;
    // Where the last row placed begins on its page, and its first text and fraction there.
    double row_top_ = 0;
    std::size_t row_texts_ = 0;
    std::size_t row_fractions_ = 0;
    std::size_t row_boxes_ = 0;
    std::size_t row_rules_ = 0;
};

// A text placed in a box: made smaller (never cut) when wider than the box, centred vertically
// on the document font's line, aligned horizontally inside the box.
TextRun fit_text(std::string text, double left, double top, double width, double height,
                 Alignment alignment, double font_size, TextMeasure& measure);

// A cell text set for a box `width` wide: on one line at `font_size` when it fits; else on one
// line made smaller, but not below smallest_font_size; else in several lines at that size.
struct SetText {
    std::vector<std::string> lines;
    double scale = 1;  // of font_size
};
SetText set_in_width(const std::string& text, double width, double font_size, TextMeasure& measure);

// The width left for text in each of `columns` equal cells across the usable width.
double cell_text_width(const PageGeometry& geometry, std::size_t columns, const TableStyle& style);

// The height the top of `sheet` takes on its first page: title, information row, gap and the
// heading of its first section.
double height_above_grid(const SheetLayout& sheet, const PageGeometry& geometry,
                         TextMeasure& measure);

// All pages of the sheets at once (for small documents and tests).
std::vector<Page> lay_out(const std::vector<SheetLayout>& sheets, const PageGeometry& geometry,
                          TextMeasure& measure);

}  // namespace mathpractice::layout
