#pragma once
// The fonts that documents are drawn with: the installed fonts as fontconfig sees them, plus the
// faces registered under a name of the program's choosing, all behind one Pango font map.

#include "documents/c_handles.hpp"
#include "documents/font_candidate.hpp"

#include <map>
#include <string>

namespace mathpractice {

class FontRegistry {
  public:
    // Cheap: the font libraries start on first need, so that a search that finds no file
    // costs no font loading.
    FontRegistry();
    // Shuts the font map down first: Pango's font caches hold it in a cycle otherwise.
    ~FontRegistry();

    FontRegistry(const FontRegistry&) = delete;
    FontRegistry& operator=(const FontRegistry&) = delete;

    // Opens the candidate's face with FreeType and makes it usable under candidate.name; a
    // second registration of a name replaces the first. Throws std::runtime_error carrying
    // FreeType's own message when the file is no usable font.
    void register_face(const FontCandidate& candidate);

    // Lays `text` out at `size` points in the face registered as `name`; throws
    // std::runtime_error unless that face itself has a glyph for every character.
    void test_paragraph(const std::string& name, const std::string& text, double size) const;

    // The font of a document font name: the face registered under it, or else the name as a
    // family that fontconfig resolves (e.g. "Helvetica" to the face installed for it).
    handles::FontDescriptionPtr description(const std::string& name) const;

    // A new Pango context on the registry's font map, in points (72 per inch), with unhinted
    // metrics and unrounded glyph positions so that widths scale exactly with the size.
    handles::GObjectPtr<PangoContext> make_context() const;

  private:
    struct Face {
        handles::FcPatternPtr pattern;  // as fontconfig describes the face; holds its charset
        handles::FontDescriptionPtr description;
    };

    // Loads the fontconfig configuration and the installed fonts; throws std::runtime_error
    // when fontconfig or FreeType cannot start.
    void start() const;
    bool config_knows(const std::string& path, int index) const;

    mutable handles::FtLibraryPtr freetype_;
    mutable handles::FcConfigPtr config_;
    mutable handles::GObjectPtr<PangoFontMap> font_map_;
    std::map<std::string, Face> faces_;
};

}  // namespace mathpractice
