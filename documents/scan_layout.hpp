#pragma once
// Where a scanned page of a coded worksheet has its marks and answer boxes: the pages of the
// sheet laid out again as the worksheet's PDF has them, kept for the scanner instead of painted.

#include "documents/page_model.hpp"

#include <array>
#include <vector>

namespace mathpractice {

class PDFGenerator;
struct SectionedSheet;

struct ScanPage {
    std::vector<layout::AnswerBox> boxes;  // in the order the layout placed them
    std::array<layout::CornerMark, 4> marks;
};

struct ScanLayout {
    double width = 0;  // of every page, points
    double height = 0;
    std::vector<ScanPage> pages;  // the worksheet's pages, the first at 0
};

// The worksheet of `sheet` (a coded sheet, whose page style has its code) as `generator` lays it
// out. Throws DocumentError for a layout that cannot be made.
ScanLayout scan_layout(const PDFGenerator& generator, const SectionedSheet& sheet);

}  // namespace mathpractice
