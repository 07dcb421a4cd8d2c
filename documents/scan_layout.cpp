/*
 * Runs the generator's worksheet layout into a sink that keeps each page's answer boxes and corner
 * marks and paints nothing.
 */
#include "documents/scan_layout.hpp"

#include "documents/pdf_generator.hpp"
#include "documents/scan_marks.hpp"
#include "documents/sectioned_sheet.hpp"

namespace mathpractice {
namespace {

class ScanCollector final : public layout::PageSink {
  public:
    explicit ScanCollector(ScanLayout& into) : into_(into) {}
    void add_page(const layout::Page& page) override {
        ScanPage scanned;
        scanned.boxes = page.answer_boxes;
        // The margin can be 0 because corner_marks reads only the width and height.
        const layout::PageGeometry geometry{into_.width, into_.height, 0};
        scanned.marks = layout::corner_marks(geometry);
        into_.pages.push_back(std::move(scanned));
    }

  private:
    ScanLayout& into_;
};

}  // namespace

ScanLayout scan_layout(const PDFGenerator& generator, const SectionedSheet& sheet) {
    ScanLayout layout;
    layout.width = generator.page_size().width;
    layout.height = generator.page_size().height;
    // The collector writes into `layout` and reads its size for the marks, so the size is set
    // before lay_out runs.
    ScanCollector collector(layout);
    generator.lay_out(SheetKind::worksheet, sheet, collector);
    return layout;
}

}  // namespace mathpractice
