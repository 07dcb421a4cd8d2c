#include "documents/font_registry.hpp"

#include <fontconfig/fcfreetype.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-font.h>
#include <pango/pangofc-fontmap.h>

#include <cstdio>
#include <stdexcept>

namespace mathpractice {
namespace {

// FreeType's own message for an error code, from the table in its error header.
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

const FcChar8* fc_text(const std::string& text) {
    return reinterpret_cast<const FcChar8*>(text.c_str());
}

std::string pattern_string(const FcPattern* pattern, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch) return {};
    return reinterpret_cast<const char*>(value);
}

int pattern_int(const FcPattern* pattern, const char* object) {
    int value = 0;
    FcPatternGetInteger(pattern, object, 0, &value);
    return value;
}

// "U+6D4B" for a code point.
std::string code_point_name(gunichar c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
    return buffer;
}

}  // namespace

FontRegistry::FontRegistry() = default;

void FontRegistry::start() const {
    if (font_map_) return;
    FT_Library library = nullptr;
    if (const FT_Error error = FT_Init_FreeType(&library); error != 0) {
        throw std::runtime_error(std::string("FreeType: ") + freetype_message(error));
    }
    freetype_.reset(library);
    config_.reset(FcInitLoadConfigAndFonts());
    if (!config_) throw std::runtime_error("fontconfig: cannot load its configuration");
    handles::GObjectPtr<PangoFontMap> font_map(
        pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT));
    if (!font_map || !PANGO_IS_FC_FONT_MAP(font_map.get())) {
        throw std::runtime_error("Pango: no fontconfig font map");
    }
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(font_map.get()), config_.get());
    font_map_ = std::move(font_map);
}

FontRegistry::~FontRegistry() {
    if (font_map_) pango_fc_font_map_shutdown(PANGO_FC_FONT_MAP(font_map_.get()));
}

bool FontRegistry::config_knows(const std::string& path, int index) const {
    const handles::FcPatternPtr query(FcPatternCreate());
    const handles::FcObjectSetPtr objects(FcObjectSetBuild(FC_FILE, nullptr));
    if (!query || !objects) return false;
    FcPatternAddString(query.get(), FC_FILE, fc_text(path));
    FcPatternAddInteger(query.get(), FC_INDEX, index);
    const handles::FcFontSetPtr found(FcFontList(config_.get(), query.get(), objects.get()));
    return found && found->nfont > 0;
}

void FontRegistry::register_face(const FontCandidate& candidate) {
    start();
    const int index = candidate.face_index.value_or(0);
    // FreeType and fontconfig both take the path as UTF-8 text.
    FT_Face raw_face = nullptr;
    if (const FT_Error error =
            FT_New_Face(freetype_.get(), candidate.path.c_str(), index, &raw_face);
        error != 0) {
        throw std::runtime_error(freetype_message(error));
    }
    const handles::FtFacePtr face(raw_face);
    handles::FcPatternPtr pattern(
        FcFreeTypeQueryFace(face.get(), fc_text(candidate.path), index, nullptr));
    if (!pattern || pattern_string(pattern.get(), FC_FAMILY).empty()) {
        throw std::runtime_error("fontconfig cannot describe the face of " + candidate.path);
    }
    // The installed fonts are usually known already; only an unknown file is scanned in.
    if (!config_knows(candidate.path, index)) {
        if (!FcConfigAppFontAddFile(config_.get(), fc_text(candidate.path))) {
            throw std::runtime_error("fontconfig cannot add " + candidate.path);
        }
        pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(font_map_.get()));
    }
    handles::FontDescriptionPtr description(
        pango_fc_font_description_from_pattern(pattern.get(), FALSE));
    faces_.insert_or_assign(candidate.name, Face{std::move(pattern), std::move(description)});
}

void FontRegistry::test_paragraph(const std::string& name, const std::string& text,
                                  double size) const {
    const auto entry = faces_.find(name);
    if (entry == faces_.end()) throw std::runtime_error("no font registered as " + name);
    const Face& face = entry->second;
    const std::string family = pattern_string(face.pattern.get(), FC_FAMILY);

    FcCharSet* charset = nullptr;
    if (FcPatternGetCharSet(face.pattern.get(), FC_CHARSET, 0, &charset) != FcResultMatch) {
        throw std::runtime_error(family + " has no character map");
    }
    for (const char* p = text.c_str(); *p != '\0'; p = g_utf8_next_char(p)) {
        const gunichar c = g_utf8_get_char(p);
        if (!FcCharSetHasChar(charset, c)) {
            throw std::runtime_error(family + " has no glyph for " + code_point_name(c) + " \"" +
                                     std::string(p, static_cast<const char*>(g_utf8_next_char(p))) +
                                     "\"");
        }
    }

    // Lay the text out and make sure the name really resolves to this face, not to a
    // look-alike that fontconfig preferred.
    const auto context = make_context();
    const handles::GObjectPtr<PangoLayout> layout(pango_layout_new(context.get()));
    const handles::FontDescriptionPtr sized(pango_font_description_copy(face.description.get()));
    pango_font_description_set_size(sized.get(), static_cast<int>(size * PANGO_SCALE));
    pango_layout_set_font_description(layout.get(), sized.get());
    pango_layout_set_text(layout.get(), text.c_str(), static_cast<int>(text.size()));
    if (pango_layout_get_unknown_glyphs_count(layout.get()) > 0) {
        throw std::runtime_error(family + " cannot show \"" + text + "\"");
    }
    const std::string path = pattern_string(face.pattern.get(), FC_FILE);
    const int index = pattern_int(face.pattern.get(), FC_INDEX);
    for (const GSList* run = pango_layout_get_line_readonly(layout.get(), 0)->runs; run != nullptr;
         run = run->next) {
        PangoFont* font = static_cast<const PangoGlyphItem*>(run->data)->item->analysis.font;
        const FcPattern* used =
            PANGO_IS_FC_FONT(font) ? pango_fc_font_get_pattern(PANGO_FC_FONT(font)) : nullptr;
        if (used == nullptr || pattern_string(used, FC_FILE) != path ||
            pattern_int(used, FC_INDEX) != index) {
            throw std::runtime_error(name + " resolves to another face than " + path);
        }
    }
}

handles::FontDescriptionPtr FontRegistry::description(const std::string& name) const {
    if (const auto entry = faces_.find(name); entry != faces_.end()) {
        return handles::FontDescriptionPtr(
            pango_font_description_copy(entry->second.description.get()));
    }
    handles::FontDescriptionPtr description(pango_font_description_new());
    pango_font_description_set_family(description.get(), name.c_str());
    return description;
}

handles::GObjectPtr<PangoContext> FontRegistry::make_context() const {
    start();
    handles::GObjectPtr<PangoContext> context(pango_font_map_create_context(font_map_.get()));
    pango_cairo_context_set_resolution(context.get(), 72.0);
    pango_context_set_round_glyph_positions(context.get(), FALSE);
    const handles::CairoFontOptionsPtr options(cairo_font_options_create());
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context.get(), options.get());
    return context;
}

}  // namespace mathpractice
