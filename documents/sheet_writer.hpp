#pragma once
// A document of sheets written one sheet at a time: each sheet is laid out and painted as it
// comes, and with a sink its bytes leave memory page by page, so that a class set of any size
// needs the memory of one sheet.

#include "documents/page_model.hpp"
#include "documents/pdf_generator.hpp"

#include <memory>
#include <string>
#include <vector>

namespace mathpractice {

class FontRegistry;
struct SectionedSheet;

class SheetWriter {
  public:
    // Without a sink the document is kept in memory and returned by finish().
    SheetWriter(FontRegistry& fonts, const std::string& font_name,
                const layout::PageGeometry& geometry, SheetKind kind, int columns,
                PdfSink sink = nullptr);
    SheetWriter(const SheetWriter&) = delete;
    SheetWriter& operator=(const SheetWriter&) = delete;
    ~SheetWriter();

    // Lays out and paints one sheet, from a new page. An answer card shows "姓名: {name}" in
    // its third information cell when the name is not empty (a class set). Throws DocumentError for
    // a layout that cannot be made and what the sink throws.
    void add(const std::vector<QuestionDict>& questions, const std::string& student_name,
             const std::string& student_class);
    // Lays out and paints one sheet of sections (its own columns), from a new page. An answer
    // card shows "姓名: {name}" when the sheet's name is not empty.
    void add(const SectionedSheet& sheet);
    // Completes the file: its bytes without a sink, nothing with one. Throws DocumentError
    // when no sheet was added.
    PdfBytes finish();

  private:
    struct Pages;  // the shaper, the painter and the page flow, which need cairo and Pango

    SheetKind kind_;
    int columns_;
    bool any_sheet_ = false;
    std::unique_ptr<Pages> pages_;
};

}  // namespace mathpractice
