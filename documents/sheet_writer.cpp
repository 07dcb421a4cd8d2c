/*
 * Writes a document sheet by sheet: each add() builds a layout, the page flow breaks it into
 * pages, and the flow hands each page back to Pages, which paints it and reports progress.
 * Progress is counted by wrapping the layout's cell functions, so it follows what the flow asks
 * for. SheetWriter keeps the number of cells of earlier sheets, which makes the count run through
 * the whole document. finish() comes last and needs at least one added sheet.
 */
#include "documents/sheet_writer.hpp"

#include "documents/document_layout.hpp"
#include "documents/pdf_painter.hpp"
#include "documents/sectioned_sheet.hpp"
#include "documents/sheet_content.hpp"
#include "documents/text_shaper.hpp"

#include <algorithm>
#include <utility>

namespace mathpractice {

// The painter behind the flow, telling the progress of every page it has painted.
struct SheetWriter::Pages final : layout::PageSink {
    // The initialisers depend on the order of the members: the shaper reads the fonts from `own`,
    // the painter takes the shaper, and the flow takes the shaper and this object as its sink.
    // Moving a member would hand out one that is not yet constructed.
    Pages(FontRegistry* fonts, std::unique_ptr<FontRegistry> own_fonts,
          const std::string& font_name, const layout::PageGeometry& geometry,
          std::string_view title, PdfSink sink, PageProgress page_progress)
        : own(std::move(own_fonts)),
          shaper(own ? *own : *fonts, font_name),
          painter(shaper, geometry, title, std::move(sink)),
          progress(std::move(page_progress)),
          flow(geometry, shaper, *this) {}

    void add_page(const layout::Page& page) override {
        painter.add_page(page);
        if (progress) progress(laid_out);
    }

    std::unique_ptr<FontRegistry> own;  // outlives everything drawn with it
    TextShaper shaper;
    PdfPainter painter;
    PageProgress progress;
    std::size_t laid_out = 0;  // question cells the flow has asked for, over all sheets
    layout::PageFlow flow;
};

namespace {

// The flow asks for a row's cells just before it places the row, so the highest cell asked for
// tells how far the sheet is laid out.
template <typename Function>
Function counting(Function cell, std::size_t first, std::size_t& laid_out) {
    // Holds laid_out by reference, so the counter must outlive the wrapped function; it lives in
    // Pages, which stays at one address on the heap.
    return [cell = std::move(cell), first, &laid_out](std::size_t index, auto&&... rest) {
        // With 100 cells before this grid, index 3 gives 104. The maximum keeps the count from
        // falling when an earlier cell is asked for again.
        laid_out = std::max(laid_out, first + index + 1);
        return cell(index, std::forward<decltype(rest)>(rest)...);
    };
}

}  // namespace

SheetWriter::SheetWriter(FontRegistry& fonts, const std::string& font_name,
                         const layout::PageGeometry& geometry, SheetKind kind, int columns,
                         PdfSink sink, PageProgress progress)
    : SheetWriter(&fonts, nullptr, font_name, geometry, kind, columns, std::move(sink),
                  std::move(progress)) {}

// own_fonts must not be null: the other font pointer is null on this path, and Pages falls back to
// it when `own` is empty.
SheetWriter::SheetWriter(std::unique_ptr<FontRegistry> own_fonts, const std::string& font_name,
                         const layout::PageGeometry& geometry, SheetKind kind, int columns,
                         PdfSink sink, PageProgress progress)
    : SheetWriter(nullptr, std::move(own_fonts), font_name, geometry, kind, columns,
                  std::move(sink), std::move(progress)) {}

SheetWriter::SheetWriter(FontRegistry* fonts, std::unique_ptr<FontRegistry> own_fonts,
                         const std::string& font_name, const layout::PageGeometry& geometry,
                         SheetKind kind, int columns, PdfSink sink, PageProgress progress)
    : kind_(kind),
      columns_(columns),
      pages_(std::make_unique<Pages>(
          fonts, std::move(own_fonts), font_name, geometry,
          kind == SheetKind::worksheet ? worksheet_title : answer_card_title, std::move(sink),
          std::move(progress))) {}

// Defined here because destroying the unique_ptr needs the complete type Pages, which the header
// only declares.
SheetWriter::~SheetWriter() = default;

void SheetWriter::add_counted(layout::SheetLayout sheet) {
    // Pages counted before the cells are, so that counting them tells no progress.
    if (sheet.furniture && sheet.furniture->pages == 0) {
        sheet.furniture->pages = pages_->flow.count_pages(sheet);
    }
    std::size_t cells = cells_before_;
    if (pages_->progress) {
        const auto count = [&](layout::GridCells& grid) {
            // An empty text function stays empty instead of being wrapped into one that looks
            // callable. Its cells still count towards the offset of the next section.
            if (grid.text) grid.text = counting(std::move(grid.text), cells, pages_->laid_out);
            cells += grid.count;
        };
        // The sheet's own grid counts only without sections. After 100 earlier cells, sections of
        // 60 and 40 start at 100 and 160, and the next sheet starts at 200.
        if (sheet.sections.empty()) count(sheet.grid);
        for (layout::SheetSection& section : sheet.sections) {
            if (section.drawn) {
                section.drawn->draw =
                    counting(std::move(section.drawn->draw), cells, pages_->laid_out);
                cells += section.drawn->count;
            } else {
                count(section.grid);
            }
        }
    }
    pages_->flow.add_sheet(sheet);
    // Reached only when the flow has taken the sheet without throwing, so a failed first sheet
    // does not satisfy finish().
    any_sheet_ = true;
    cells_before_ = cells;
}

void SheetWriter::add(const std::vector<Question>& questions, const std::string& student_name,
                      const std::string& student_class) {
    add_counted(kind_ == SheetKind::worksheet
                    ? worksheet_layout(questions, student_name, student_class, columns_)
                    : answer_card_layout(questions, columns_, student_name));
}

void SheetWriter::add(const SectionedSheet& sheet) {
    add_counted(kind_ == SheetKind::worksheet ? sectioned_worksheet_layout(sheet)
                                              : sectioned_answer_card_layout(sheet));
}

PdfBytes SheetWriter::finish() {
    if (!any_sheet_) {
        throw DocumentError(kind_ == SheetKind::worksheet ? "学生名单为空，没有可生成的练习题"
                                                          : "学生名单为空，没有可生成的答案卡");
    }
    // The flow ends first, as pages it still holds must reach the painter before the painter
    // closes the file.
    pages_->flow.finish();
    return pages_->painter.finish();
}

}  // namespace mathpractice
