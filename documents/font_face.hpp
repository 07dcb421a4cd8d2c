#pragma once
// One face of a font file, used directly: FreeType opens it, HarfBuzz shapes with it and cairo
// draws it, so that the documents embed glyphs of exactly this file and no font configuration
// has to be loaded.

#include "documents/c_handles.hpp"
#include "documents/glyph_run.hpp"
#include "documents/page_model.hpp"

#include <hb.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace mathpractice {

class FontFace {
  public:
    // Opens face `index` of the file at `path` (UTF-8); throws std::runtime_error carrying
    // FreeType's own message when the file is no usable font.
    FontFace(std::shared_ptr<FT_LibraryRec_> library, const std::string& path, int index);

    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& path() const { return path_; }
    int index() const { return index_; }
    FT_Face freetype_face() const { return face_; }
    // The family as the file names it, e.g. "WenQuanYi Zen Hei".
    std::string family() const;

    // The first character of the UTF-8 `text` that the face has no glyph for.
    std::optional<char32_t> first_missing(std::string_view text) const;

    // Shapes the valid UTF-8 `text` at `size` points into `piece` with `font` (made by
    // scaled_font at that size). Returns false, leaving `piece` alone, when the face lacks a
    // character or the text runs right to left: such texts need Pango's fall-back and bidi.
    bool shape(std::string_view text, double size, cairo_scaled_font_t* font,
               ShapedPiece& piece) const;

    layout::LineMetrics line_metrics(double size) const;

    // A cairo font of the face at `size` points, unhinted like the shaping.
    handles::CairoScaledFontPtr scaled_font(double size) const;

  private:
    std::string path_;
    int index_;
    FT_Face face_;  // owned by cairo_face_, which releases it (and then the library) last
    handles::CairoFontFacePtr cairo_face_;
    handles::HbFontPtr hb_font_;
    handles::HbBufferPtr buffer_;
    double units_per_em_ = 1000;
};

// FreeType's own message for an error code.
const char* freetype_message(FT_Error error);

}  // namespace mathpractice
