/*
 * Turns the text output of poppler's command line tools into words with boxes, then checks and
 * reads a page's grid from them. read_words and page_count build a shell command, collect its
 * output through run and scan it line by line. grid_columns takes one page from read_words, sorts
 * its words into columns by position, records layout faults and joins each column into one text.
 * Faults are appended and do not stop the reading, so one call can report several.
 */
#include "tests/reliability/pdf_words.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace mathpractice::testing {
namespace {

constexpr double tolerance = 0.5;  // points; pdftotext rounds boxes a little

std::string quoted(const std::filesystem::path& path) {
    std::string text = "'";
    for (const char c : path.string()) {
        text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return text + "'";
}

std::string run(const std::string& command) {
    std::string output;
    // If the pipe cannot be opened the result is empty, and the command's exit status is not
    // passed on; callers judge by the output alone.
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            output.append(buffer, n);
        }
        ::pclose(pipe);
    }
    return output;
}

std::string unescaped(std::string text) {
    // &amp; comes last so that text is decoded only once: &amp;lt; becomes &lt; and not <.
    static const std::vector<std::pair<std::string, std::string>> entities = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, plain] : entities) {
        // The search resumes after the inserted character, so a decoded & is not read again as the
        // start of another entity.
        for (std::size_t at = text.find(entity); at != std::string::npos;
             at = text.find(entity, at + plain.size())) {
            text.replace(at, entity.size(), plain);
        }
    }
    return text;
}

// The number in name="..." of one line of pdftotext's box output; 0 when it is missing.
double attribute(const std::string& line, const std::string& name) {
    // The leading space keeps the name from matching the tail of a longer attribute name.
    const std::string key = " " + name + "=\"";
    const std::size_t at = line.find(key);
    // stod stops at the closing quote, so the rest of the line does no harm.
    return at == std::string::npos ? 0 : std::stod(line.substr(at + key.size()));
}

// The shared width and height are negative when the boxes are apart. Both must exceed the
// tolerance: x ranges 10..20 and 19.7..30 share only 0.3, so they merely touch.
bool overlap(const Word& a, const Word& b) {
    const double w = std::min(a.x_max, b.x_max) - std::max(a.x_min, b.x_min);
    const double h = std::min(a.y_max, b.y_max) - std::max(a.y_min, b.y_min);
    return w > tolerance && h > tolerance;
}

}  // namespace

bool poppler_tools_installed() {
    static const bool installed =
        std::system("pdftotext -v >/dev/null 2>&1 && pdfinfo -v >/dev/null 2>&1") == 0;
    return installed;
}

std::optional<int> page_count(const std::filesystem::path& pdf) {
    const std::string info = run("pdfinfo " + quoted(pdf) + " 2>/dev/null");
    std::istringstream lines(info);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("Pages:", 0) == 0) {
            // stoi skips the padding between the label and the number.
            return std::stoi(line.substr(6));
        }
    }
    return std::nullopt;
}

std::vector<PageWords> read_words(const std::filesystem::path& pdf, int first, int last) {
    const std::string html = run("pdftotext -bbox -f " + std::to_string(first) + " -l " +
                                 std::to_string(last) + " " + quoted(pdf) + " - 2>/dev/null");
    std::vector<PageWords> pages;
    std::istringstream lines(html);
    std::string line;
    while (std::getline(lines, line)) {
        // A page line opens a new entry, and the word lines after it go to that entry; words
        // before the first page are ignored.
        if (line.find("<page ") != std::string::npos) {
            pages.push_back({attribute(line, "width"), attribute(line, "height"), {}});
        } else if (const std::size_t open = line.find("<word ");
                   open != std::string::npos && !pages.empty()) {
            const std::size_t text_start = line.find('>', open) + 1;
            const std::size_t text_end = line.find("</word>", text_start);
            pages.back().words.push_back(
                {attribute(line, "xMin"), attribute(line, "yMin"), attribute(line, "xMax"),
                 attribute(line, "yMax"),
                 unescaped(line.substr(text_start, text_end - text_start))});
        }
    }
    return pages;
}

std::vector<std::string> grid_columns(const PageWords& page, const GridFrame& frame,
                                      std::vector<std::string>& faults) {
    // A page 600 wide with margins of 40 and 4 columns gives columns 130 wide.
    const double column_width = (page.width - 2 * frame.margin) / frame.columns;
    std::vector<std::vector<const Word*>> columns(static_cast<std::size_t>(frame.columns));
    std::vector<const Word*> grid;
    for (const Word& w : page.words) {
        // Applies to the whole page, including words above the grid. A word reported here still
        // goes on to the column checks.
        if (w.x_min < frame.margin - tolerance || w.x_max > page.width - frame.margin + tolerance ||
            w.y_min < frame.margin - tolerance ||
            w.y_max > page.height - frame.margin + tolerance) {
            faults.push_back("\"" + w.text + "\" lies outside the margins");
        }
        if (w.y_min < frame.top) {
            continue;
        }
        // The tolerance is added before truncating, so a word starting slightly left of a line
        // belongs to the column on its right. With margin 40 and width 130, x 169.7 gives 130.2 /
        // 130, column 1.
        const int column = static_cast<int>((w.x_min + tolerance - frame.margin) / column_width);
        const double right = frame.margin + (column + 1) * column_width;
        if (column < 0 || column >= frame.columns || w.x_max > right + tolerance) {
            std::ostringstream fault;
            fault << "\"" << w.text << "\" (x " << w.x_min << ".." << w.x_max
                  << ") crosses a column line";
            faults.push_back(fault.str());
            // A word that fits no column is left out of the column texts and the overlap test.
            continue;
        }
        columns[static_cast<std::size_t>(column)].push_back(&w);
        grid.push_back(&w);
    }
    // Compares each pair once, across columns as well as within them.
    for (std::size_t i = 0; i < grid.size(); ++i) {
        for (std::size_t j = i + 1; j < grid.size(); ++j) {
            if (overlap(*grid[i], *grid[j])) {
                faults.push_back("\"" + grid[i]->text + "\" and \"" + grid[j]->text + "\" overlap");
            }
        }
    }
    std::vector<std::string> texts;
    for (auto& column : columns) {
        // Top to bottom by line, left to right within a line; words of one line share their
        // middle within a point or two.
        const auto middle = [](const Word* w) { return (w->y_min + w->y_max) / 2; };
        std::stable_sort(column.begin(), column.end(),
                         [&](const Word* a, const Word* b) { return middle(a) < middle(b); });
        std::string text;
        for (auto line = column.begin(); line != column.end();) {
            auto line_end = line;
            // Measured from the line's first word, not the previous one, so small steps cannot
            // chain lines together: middles 100, 101.5 and 103 give a line of two and a line of
            // one. The first word always matches itself, so the outer loop advances.
            while (line_end != column.end() && middle(*line_end) - middle(*line) <= 2) {
                ++line_end;
            }
            std::stable_sort(line, line_end,
                             [](const Word* a, const Word* b) { return a->x_min < b->x_min; });
            for (auto w = line; w != line_end; ++w) {
                text += without_spaces((*w)->text);
            }
            line = line_end;
        }
        // An empty column adds an empty text, so the result has one entry per column and indexes
        // match column numbers.
        texts.push_back(text);
    }
    return texts;
}

std::optional<double> bottom_of(const PageWords& page, const std::string& prefix) {
    for (const Word& w : page.words) {
        if (w.text.rfind(prefix, 0) == 0) {
            return w.y_max;
        }
    }
    return std::nullopt;
}

// Compares single bytes, which leaves multi-byte UTF-8 characters whole; wide spaces such as
// U+3000 stay in the text.
std::string without_spaces(const std::string& text) {
    std::string result;
    for (const char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
            result += c;
        }
    }
    return result;
}

}  // namespace mathpractice::testing
