#pragma once
// Paints laid-out pages into a PDF file in memory with cairo: every text as real text in the
// document font (embedded as a subset), one page after another as the layout hands them on.

#include "documents/c_handles.hpp"
#include "documents/document_error.hpp"
#include "documents/page_model.hpp"
#include "documents/pdf_sink.hpp"
#include "documents/text_shaper.hpp"

#include <cstdint>
#include <exception>
#include <string_view>
#include <utility>
#include <vector>

namespace mathpractice {

class PdfPainter final : public layout::PageSink {
  public:
    // A document of pages of `geometry`'s size whose metadata title is `title`, kept in memory
    // for finish(). Throws DocumentError (no_chinese_font_message) when no font can draw the
    // documents' Chinese.
    PdfPainter(TextShaper& shaper, const layout::PageGeometry& geometry, std::string_view title);
    // The same document handed to `sink` piece by piece as its pages are done, so that its size
    // does not stay in memory; finish() then returns nothing. What the sink throws comes out of
    // add_page() or finish().
    PdfPainter(TextShaper& shaper, const layout::PageGeometry& geometry, std::string_view title,
               PdfSink sink);

    PdfPainter(const PdfPainter&) = delete;
    PdfPainter& operator=(const PdfPainter&) = delete;

    void add_page(const layout::Page& page) override;

    // Completes the file and hands over its bytes; throws DocumentError when cairo failed.
    PdfBytes finish();

  private:
    // The glyphs of one font at one shrink factor on the current page, upright or oblique, drawn
    // with one call. Glyph positions are in the space scaled by `scale` (and, for oblique glyphs,
    // sheared after that).
    struct Batch {
        cairo_scaled_font_t* font;
        double scale;
        std::uint32_t colour;
        bool oblique;
        std::vector<cairo_glyph_t> glyphs;
        std::string text;
        std::vector<cairo_text_cluster_t> clusters;
    };

    static cairo_status_t append(void* closure, const unsigned char* data, unsigned int length);
    Batch& batch(cairo_scaled_font_t* font, double scale, std::uint32_t colour, bool oblique);
    void add_text(const layout::TextRun& run);
    void draw_batches();
    void draw_rule(const layout::Rule& rule);
    void draw_bars(const std::vector<layout::StackedFraction>& fractions);
    void check(cairo_status_t status) const;

    TextShaper& shaper_;
    PdfBytes bytes_;
    PdfSink sink_;
    bool out_of_memory_ = false;
    std::exception_ptr sink_error_;
    handles::CairoSurfacePtr surface_;
    handles::CairoPtr cairo_;
    std::vector<Batch> batches_;  // in order of first use, so that equal input gives equal bytes
};

}  // namespace mathpractice
