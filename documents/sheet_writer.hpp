#pragma once
// A document of sheets written one sheet at a time: each sheet is laid out and painted as it
// comes, and with a sink its bytes leave memory page by page, so that a class set of any size
// needs the memory of one sheet.

#include "documents/page_model.hpp"
#include "documents/pdf_generator.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mathpractice {

class FontRegistry;
struct SectionedSheet;
namespace layout {
struct SheetLayout;
}

// Told after each page is painted how many question cells of the document's sheets are laid
// out so far (the cells of the row that opened the next page included), so that a long document
// can show its progress; when the last page is painted that is every question of every sheet.
// What it throws comes out of add() or finish() and ends the document there.
using PageProgress = std::function<void(std::size_t questions_laid_out)>;

class SheetWriter {
  public:
    // Without a sink the document is kept in memory and returned by finish().
    SheetWriter(FontRegistry& fonts, const std::string& font_name,
                const layout::PageGeometry& geometry, SheetKind kind, int columns,
                PdfSink sink = nullptr, PageProgress progress = nullptr);
    // The same drawn with fonts of its own (see FontRegistry::separate_copy), which the writer
    // keeps: one document may then be written on each thread.
    SheetWriter(std::unique_ptr<FontRegistry> own_fonts, const std::string& font_name,
                const layout::PageGeometry& geometry, SheetKind kind, int columns,
                PdfSink sink = nullptr, PageProgress progress = nullptr);
    SheetWriter(const SheetWriter&) = delete;
    SheetWriter& operator=(const SheetWriter&) = delete;
    ~SheetWriter();

    // Lays out and paints one sheet, from a new page. An answer card shows "姓名: {name}" in
    // its third information cell when the name is not empty (a class set). Throws DocumentError for
    // a layout that cannot be made and what the sink throws.
    void add(const std::vector<Question>& questions, const std::string& student_name,
             const std::string& student_class);
    // Lays out and paints one sheet of sections (its own columns), from a new page. An answer
    // card shows "姓名: {name}" when the sheet's name is not empty.
    void add(const SectionedSheet& sheet);
    // Completes the file: its bytes without a sink, nothing with one. Throws DocumentError
    // when no sheet was added.
    PdfBytes finish();

  private:
    // Draws with `own_fonts` when given, else with `fonts`.
    SheetWriter(FontRegistry* fonts, std::unique_ptr<FontRegistry> own_fonts,
                const std::string& font_name, const layout::PageGeometry& geometry, SheetKind kind,
                int columns, PdfSink sink, PageProgress progress);

    struct Pages;  // the shaper, the painter and the page flow, which need cairo and Pango

    // Adds the sheet to the pages, counting its cells as the flow asks for them.
    void add_counted(layout::SheetLayout sheet);

    SheetKind kind_;
    int columns_;
    bool any_sheet_ = false;
    std::size_t cells_before_ = 0;  // the cells of the sheets added before
    std::unique_ptr<Pages> pages_;
};

}  // namespace mathpractice
