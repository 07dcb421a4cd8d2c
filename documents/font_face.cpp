/*
 * Opens a font file with FreeType, then builds a cairo font face and a HarfBuzz font on that same
 * FT_Face, so measuring, shaping and drawing agree on the glyphs. The constructor sets these up in
 * an order that settles who closes the face. After that the methods read them, except that shape
 * refills one shared HarfBuzz buffer on each call, so two threads cannot shape with one object at
 * once. HarfBuzz works in font units, and its results become points through size / units_per_em_.
 */
#include "documents/font_face.hpp"

#include <cairo-ft.h>
#include <glib.h>
#include <hb-ft.h>

#include <stdexcept>
#include <utility>

namespace mathpractice {
namespace {

// What cairo's font face keeps of the FreeType face: it closes the face when cairo lets go of
// it (which may be after the registry is gone, from cairo's font cache), then the library.
struct FaceOwner {
    // Members are destroyed in reverse order of declaration, so the face is closed before this
    // reference to its library goes. Keep `library` first.
    std::shared_ptr<FT_LibraryRec_> library;
    handles::FtFacePtr face;
};

// cairo recognises user data by the address of this key, not its contents, so it has to be one
// static object.
const cairo_user_data_key_t face_owner_key{};

void release_face_owner(void* owner) {
    const std::unique_ptr<FaceOwner> released(static_cast<FaceOwner*>(owner));
}

// Judged by the script of the single character: digits and common punctuation belong to no
// right-to-left script and do not count.
bool right_to_left_script(gunichar c) {
    const hb_script_t script = hb_unicode_script(hb_unicode_funcs_get_default(), c);
    return hb_script_get_horizontal_direction(script) == HB_DIRECTION_RTL;
}

}  // namespace

// FreeType's error header is a list of macro calls. Including it again inside the switch turns
// each entry into a case that returns its text.
const char* freetype_message(FT_Error error) {
    switch (FT_ERROR_BASE(error)) {
#undef FTERRORS_H_
#define FT_ERRORDEF(e, v, s) \
    case v:                  \
        return s;
#define FT_ERROR_START_LIST
#define FT_ERROR_END_LIST
#include FT_ERRORS_H
    }
    return "unknown FreeType error";
}

FontFace::FontFace(std::shared_ptr<FT_LibraryRec_> library, const std::string& path, int index)
    : path_(path), index_(index) {
    // FreeType takes the path as UTF-8 text.
    FT_Face raw_face = nullptr;
    if (const FT_Error error = FT_New_Face(library.get(), path.c_str(), index, &raw_face);
        error != 0) {
        throw std::runtime_error(freetype_message(error));
    }
    // Holds the face until cairo takes it over, so the throw below still closes it.
    auto owner =
        std::make_unique<FaceOwner>(FaceOwner{std::move(library), handles::FtFacePtr(raw_face)});
    face_ = raw_face;
    cairo_face_.reset(cairo_ft_font_face_create_for_ft_face(face_, FT_LOAD_NO_HINTING));
    if (cairo_font_face_set_user_data(cairo_face_.get(), &face_owner_key, owner.get(),
                                      &release_face_owner) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cairo cannot use the face of " + path);
    }
    owner.release();  // now cairo's font face owns it

    // The HarfBuzz face takes its own reference to the FreeType face, and hb_font_ keeps the
    // HarfBuzz face, so the local handle may go. hb_font_ is declared after cairo_face_ and is
    // therefore destroyed before it.
    const handles::HbFacePtr hb_face(hb_ft_face_create_referenced(face_));
    hb_font_.reset(hb_font_create(hb_face.get()));
    units_per_em_ = hb_face_get_upem(hb_face.get());
    // One em is scaled to its own number of units, so positions come back in font units. With 1000
    // units per em, an advance of 500 at 12 points is 500 * 12 / 1000 = 6 points.
    const int scale = static_cast<int>(units_per_em_);
    hb_font_set_scale(hb_font_.get(), scale, scale);
    buffer_.reset(hb_buffer_create());
}

std::string FontFace::family() const {
    return face_->family_name != nullptr ? face_->family_name : "";
}

// Without a character map nothing can be looked up, so the first character counts as missing. An
// empty text has none missing.
std::optional<char32_t> FontFace::first_missing(std::string_view text) const {
    const char* end = text.data() + text.size();
    for (const char* p = text.data(); p < end; p = g_utf8_next_char(p)) {
        const gunichar c = g_utf8_get_char(p);
        if (face_->charmap == nullptr || FT_Get_Char_Index(face_, c) == 0) return c;
    }
    return std::nullopt;
}

bool FontFace::shape(std::string_view text, double size, cairo_scaled_font_t* font,
                     ShapedPiece& piece) const {
    const char* end = text.data() + text.size();
    for (const char* p = text.data(); p < end; p = g_utf8_next_char(p)) {
        const gunichar c = g_utf8_get_char(p);
        // Control characters such as tabs and line breaks are refused too, even if the face has
        // glyphs for them.
        if (c < 0x20 || FT_Get_Char_Index(face_, c) == 0 || right_to_left_script(c)) return false;
    }
    hb_buffer_t* buffer = buffer_.get();
    hb_buffer_reset(buffer);
    hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), 0,
                       static_cast<int>(text.size()));
    hb_buffer_guess_segment_properties(buffer);
    // Set after the guess, which also fills in script and language, so that the direction is left
    // to right whatever was guessed. The cluster loop needs ascending offsets.
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_shape(hb_font_.get(), buffer, nullptr, 0);

    unsigned int count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    const double unit = size / units_per_em_;
    GlyphRun run{font, {}, std::string(text), {}};
    run.glyphs.reserve(count);
    double x = 0;
    for (unsigned int g = 0; g < count; ++g) {
        // After shaping, `codepoint` holds a glyph index, no longer a character. HarfBuzz counts y
        // upwards and GlyphRun downwards, hence the minus sign.
        run.glyphs.push_back(
            {infos[g].codepoint, x + positions[g].x_offset * unit, -positions[g].y_offset * unit});
        x += positions[g].x_advance * unit;
    }
    // Clusters from the byte offsets HarfBuzz keeps for each glyph (ascending, left to right).
    for (unsigned int g = 0; g < count;) {
        const unsigned int start = infos[g].cluster;
        int glyphs = 0;
        for (; g < count && infos[g].cluster == start; ++g) ++glyphs;
        // A cluster's bytes reach to the next cluster's start, or to the end of the text. For
        // "测试", 6 bytes with clusters at 0 and 3, this gives 3 bytes and one glyph twice.
        const unsigned int next = g < count ? infos[g].cluster : static_cast<unsigned>(text.size());
        // Offsets that do not ascend would give zero or negative byte counts; one cluster over the
        // whole text and all glyphs replaces them.
        if (next <= start) {
            run.clusters.assign(1, {static_cast<int>(text.size()), static_cast<int>(count)});
            break;
        }
        run.clusters.push_back({static_cast<int>(next - start), glyphs});
    }
    piece.runs.assign(1, std::move(run));
    piece.width = x;
    piece.right_to_left = false;
    return true;
}

layout::LineMetrics FontFace::line_metrics(double size) const {
    hb_font_extents_t extents{};
    hb_font_get_h_extents(hb_font_.get(), &extents);
    const double unit = size / units_per_em_;
    // The descender is negative below the baseline, so the sign is turned to give a positive
    // descent: -200 of 1000 units at 10 points becomes 2.
    return {extents.ascender * unit, -extents.descender * unit};
}

handles::CairoScaledFontPtr FontFace::scaled_font(double size) const {
    cairo_matrix_t font_matrix;
    cairo_matrix_t identity;
    cairo_matrix_init_scale(&font_matrix, size, size);
    cairo_matrix_init_identity(&identity);
    const handles::CairoFontOptionsPtr options(cairo_font_options_create());
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    // A failure here does not throw: it shows in the status of the returned font, which
    // FontRegistry::test_paragraph checks.
    return handles::CairoScaledFontPtr(
        cairo_scaled_font_create(cairo_face_.get(), &font_matrix, &identity, options.get()));
}

}  // namespace mathpractice
