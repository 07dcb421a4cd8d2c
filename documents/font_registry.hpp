#pragma once
// The fonts that documents are drawn with: the faces registered under a name of the program's
// choosing, drawn straight from their files, and, for every character they lack and for the
// fall-back "Helvetica", the installed fonts as fontconfig sees them behind one Pango font map.
// The installed fonts are loaded only when first needed.

#include "documents/c_handles.hpp"
#include "documents/font_candidate.hpp"
#include "documents/font_face.hpp"

#include <map>
#include <memory>
#include <string>

namespace mathpractice {

class FontRegistry {
  public:
    // Cheap: nothing is opened or loaded before it is needed. With `through_installed_fonts`
    // every text is drawn through fontconfig and Pango, the installed fonts loaded with the
    // first registration (the slower way, kept for comparing start-up times).
    explicit FontRegistry(bool through_installed_fonts = false);
    // Shuts the font map down first: Pango's font caches hold it in a cycle otherwise.
    ~FontRegistry();

    FontRegistry(const FontRegistry&) = delete;
    FontRegistry& operator=(const FontRegistry&) = delete;

    // Opens the candidate's face with FreeType and makes it usable under candidate.name; a
    // second registration of a name replaces the first. Throws std::runtime_error carrying
    // FreeType's own message when the file is no usable font.
    void register_face(const FontCandidate& candidate);

    // Shapes `text` at `size` points in the face registered as `name`; throws
    // std::runtime_error unless that face itself has a glyph for every character.
    void test_paragraph(const std::string& name, const std::string& text, double size) const;

    // A registry of its own for a document drawn on another thread: the face registered as
    // `name` opened afresh from its file under the same Pango family, with its own FreeType
    // library and, when needed, its own installed fonts, so that nothing is shared with this
    // one. Throws std::runtime_error as register_face does.
    std::unique_ptr<FontRegistry> separate_copy(const std::string& name) const;

    // The face registered under `name`, or null.
    const FontFace* face(const std::string& name) const;
    // The family the file of the face registered under `name` names ("WenQuanYi Zen Hei"),
    // however the texts are drawn; "" when no face is registered under it.
    std::string family(const std::string& name) const;

    // The Pango font of a document font name: the face registered under it (added to the
    // installed fonts under a family of its own, so that no namesake can stand in for it),
    // or else the name as a family that fontconfig resolves ("Helvetica").
    handles::FontDescriptionPtr description(const std::string& name) const;

    // A new Pango context on the installed fonts (loading them on first call), in points
    // (72 per inch), with unhinted metrics and unrounded glyph positions so that widths scale
    // exactly with the size.
    handles::GObjectPtr<PangoContext> make_context() const;

  private:
    struct Entry {
        std::unique_ptr<FontFace> face;
        std::string pango_family;  // the family it has among the installed fonts
    };

    // Opens the candidate's face and keeps it under candidate.name and `pango_family`.
    void add_face(const FontCandidate& candidate, std::string pango_family);
    // Loads the fontconfig configuration and the installed fonts; throws std::runtime_error
    // when fontconfig or Pango cannot start.
    void start_installed_fonts() const;
    // Makes a registered face known to fontconfig under its own family.
    void add_to_installed_fonts(const Entry& entry) const;

    bool through_installed_fonts_;
    std::shared_ptr<FT_LibraryRec_> freetype_;
    std::map<std::string, Entry> faces_;
    int registrations_ = 0;
    mutable handles::FcConfigPtr config_;
    mutable handles::GObjectPtr<PangoFontMap> font_map_;
};

}  // namespace mathpractice
