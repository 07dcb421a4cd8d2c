/*
 * Keeps font faces under the names they were registered with and serves them in two ways: as
 * FreeType faces for direct shaping, and as families in a fontconfig font map for Pango.
 * Registering opens the file and stores the face; the fontconfig side starts only when a Pango
 * context is first asked for, or at the first registration when the registry goes through the
 * installed fonts. Faces stored before that start are added to the map then, later ones as they
 * come. A description and a context meet in the private family name given to each face.
 */
#include "documents/font_registry.hpp"

#include <fontconfig/fcfreetype.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <cstdio>
#include <stdexcept>
#include <utility>

namespace mathpractice {
namespace {

const FcChar8* fc_text(const std::string& text) {
    return reinterpret_cast<const FcChar8*>(text.c_str());
}

// "U+6D4B" for a code point.
std::string code_point_name(char32_t c) {
    char buffer[16];
    // At least four digits: 'A' gives U+0041, while a code point above U+FFFF takes five or six.
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
    return buffer;
}

std::string utf8_of(char32_t c) {
    char buffer[8];
    // GLib writes no terminating zero, so the string is built from the returned length.
    const int length = g_unichar_to_utf8(static_cast<gunichar>(c), buffer);
    return std::string(buffer, static_cast<std::size_t>(length));
}

}  // namespace

FontRegistry::FontRegistry(bool through_installed_fonts)
    : through_installed_fonts_(through_installed_fonts) {}

FontRegistry::~FontRegistry() {
    // Runs before the members are destroyed, so the map drops its cached fonts while the faces and
    // the configuration still exist.
    if (font_map_) pango_fc_font_map_shutdown(PANGO_FC_FONT_MAP(font_map_.get()));
}

void FontRegistry::register_face(const FontCandidate& candidate) {
    // The running number makes each family unique: "Body" registered twice gives "math-practice 1
    // Body", then "math-practice 2 Body", so a new description cannot match the earlier face.
    add_face(candidate, "math-practice " + std::to_string(++registrations_) + " " + candidate.name);
}

void FontRegistry::add_face(const FontCandidate& candidate, std::string pango_family) {
    if (!freetype_) {
        FT_Library library = nullptr;
        if (const FT_Error error = FT_Init_FreeType(&library); error != 0) {
            throw std::runtime_error(std::string("FreeType: ") + freetype_message(error));
        }
        freetype_.reset(library, &handles::done_library);
    }
    Entry entry{
        std::make_unique<FontFace>(freetype_, candidate.path, candidate.face_index.value_or(0)),
        std::move(pango_family)};
    // The new entry is not in faces_ yet, so starting the map adds only the older faces and the
    // next line adds this one, once. As storing comes last, an exception on the way leaves a face
    // already held under this name in place.
    if (through_installed_fonts_) start_installed_fonts();
    if (font_map_) add_to_installed_fonts(entry);
    faces_.insert_or_assign(candidate.name, std::move(entry));
}

// Opens the file again with a FreeType library of the copy's own, but keeps the family name and
// the running number. An unknown name gives a copy without faces.
std::unique_ptr<FontRegistry> FontRegistry::separate_copy(const std::string& name) const {
    auto copy = std::make_unique<FontRegistry>(through_installed_fonts_);
    copy->registrations_ = registrations_;
    if (const auto entry = faces_.find(name); entry != faces_.end()) {
        const FontFace& face = *entry->second.face;
        copy->add_face(FontCandidate{face.path(), name, face.index()}, entry->second.pango_family);
    }
    return copy;
}

void FontRegistry::test_paragraph(const std::string& name, const std::string& text,
                                  double size) const {
    const auto entry = faces_.find(name);
    const FontFace* registered = entry == faces_.end() ? nullptr : entry->second.face.get();
    if (registered == nullptr) throw std::runtime_error("no font registered as " + name);
    const std::string family = registered->family();
    // Checked before shaping so that the message can name the character; shape() would only return
    // false.
    if (const std::optional<char32_t> missing = registered->first_missing(text)) {
        throw std::runtime_error(family + " has no glyph for " + code_point_name(*missing) + " \"" +
                                 utf8_of(*missing) + "\"");
    }
    const handles::CairoScaledFontPtr font = registered->scaled_font(size);
    if (const cairo_status_t status = cairo_scaled_font_status(font.get());
        status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(family + ": " + cairo_status_to_string(status));
    }
    ShapedPiece piece;
    bool shown = registered->shape(text, size, font.get(), piece);
    for (const GlyphRun& run : piece.runs) {
        // Glyph 0 is the font's "missing glyph" shape, so one such glyph means the text is not
        // shown.
        for (const GlyphRun::Glyph& glyph : run.glyphs) shown = shown && glyph.index != 0;
    }
    if (!shown) throw std::runtime_error(family + " cannot show \"" + text + "\"");
}

const FontFace* FontRegistry::face(const std::string& name) const {
    // Null even for a registered name: in this mode texts are meant to go through Pango.
    if (through_installed_fonts_) return nullptr;
    const auto entry = faces_.find(name);
    return entry == faces_.end() ? nullptr : entry->second.face.get();
}

std::string FontRegistry::family(const std::string& name) const {
    const auto entry = faces_.find(name);
    return entry == faces_.end() ? std::string() : entry->second.face->family();
}

handles::FontDescriptionPtr FontRegistry::description(const std::string& name) const {
    const auto entry = faces_.find(name);
    handles::FontDescriptionPtr description(pango_font_description_new());
    // An unregistered name is passed on as the family itself, for fontconfig to match.
    pango_font_description_set_family(description.get(), entry != faces_.end()
                                                             ? entry->second.pango_family.c_str()
                                                             : name.c_str());
    return description;
}

void FontRegistry::start_installed_fonts() const {
    if (font_map_) return;
    // A configuration of this registry's own, not the process-wide current one, so the faces added
    // to it stay out of other users' font lists.
    config_.reset(FcInitLoadConfigAndFonts());
    if (!config_) throw std::runtime_error("fontconfig: cannot load its configuration");
    handles::GObjectPtr<PangoFontMap> font_map(
        pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT));
    if (!font_map || !PANGO_IS_FC_FONT_MAP(font_map.get())) {
        throw std::runtime_error("Pango: no fontconfig font map");
    }
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(font_map.get()), config_.get());
    // Set only once everything before has succeeded: a failed start leaves it null and the next
    // call tries again. It must also come before the loop, since adding a face uses it.
    font_map_ = std::move(font_map);
    for (const auto& [name, entry] : faces_) add_to_installed_fonts(entry);
}

void FontRegistry::add_to_installed_fonts(const Entry& entry) const {
    const FontFace& face = *entry.face;
    handles::FcPatternPtr pattern(
        FcFreeTypeQueryFace(face.freetype_face(), fc_text(face.path()), face.index(), nullptr));
    if (!pattern) return;  // texts in it then come from the installed fonts alone
    // Known only by its own family: neither its names nor a namesake can be confused with it.
    for (const char* object :
         {FC_FAMILY, FC_FAMILYLANG, FC_FULLNAME, FC_FULLNAMELANG, FC_POSTSCRIPT_NAME}) {
        FcPatternDel(pattern.get(), object);
    }
    FcPatternAddString(pattern.get(), FC_FAMILY, fc_text(entry.pango_family));
    FcFontSet* application = FcConfigGetFonts(config_.get(), FcSetApplication);
    if (application == nullptr) {
        // fontconfig makes the set of application fonts with the first file added to it.
        FcConfigAppFontAddFile(config_.get(), fc_text(face.path()));
        application = FcConfigGetFonts(config_.get(), FcSetApplication);
    }
    if (application == nullptr || !FcFontSetAdd(application, pattern.get())) return;
    // Without this the pattern would be freed twice, by the handle and by the set.
    pattern.release();  // the set owns it now
    // Tells Pango to drop what it cached from the configuration, or it might not find the new
    // family.
    pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(font_map_.get()));
}

handles::GObjectPtr<PangoContext> FontRegistry::make_context() const {
    start_installed_fonts();
    handles::GObjectPtr<PangoContext> context(pango_font_map_create_context(font_map_.get()));
    // At 72 dots per inch one point is one unit, so Pango's sizes agree with page coordinates in
    // points.
    pango_cairo_context_set_resolution(context.get(), 72.0);
    // Rounding and hinting are off so that advances keep their fractions and scale evenly with the
    // font size.
    pango_context_set_round_glyph_positions(context.get(), FALSE);
    const handles::CairoFontOptionsPtr options(cairo_font_options_create());
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context.get(), options.get());
    return context;
}

}  // namespace mathpractice
