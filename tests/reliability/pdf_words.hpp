#pragma once
// The words of a PDF file with their boxes, as poppler's pdftotext finds them, and checks that
// the texts of a grid stay inside their cells.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace mathpractice::testing {

struct Word {
    double x_min, y_min, x_max, y_max;  // points, from the top left of the page
    std::string text;
};

struct PageWords {
    double width = 0;
    double height = 0;
    std::vector<Word> words;
};

// True when pdftotext and pdfinfo are installed.
bool poppler_tools_installed();

// The number of pages, from pdfinfo; nothing when it cannot tell.
std::optional<int> page_count(const std::filesystem::path& pdf);

// The words of pages first..last (counted from 1).
std::vector<PageWords> read_words(const std::filesystem::path& pdf, int first, int last);

// The grid of a page: `columns` equal columns between the side margins, below `top` (points).
struct GridFrame {
    double margin;
    int columns;
    double top;
};

// The texts of one page's grid, column by column, read top to bottom with white space removed;
// faults (a word across a column line or outside the margins, two words overlapping) are added
// to `faults`.
std::vector<std::string> grid_columns(const PageWords& page, const GridFrame& frame,
                                      std::vector<std::string>& faults);

// The bottom of the first word that begins with `prefix`, or nothing.
std::optional<double> bottom_of(const PageWords& page, const std::string& prefix);

// `text` without ASCII white space.
std::string without_spaces(const std::string& text);

}  // namespace mathpractice::testing
