#pragma once
// Shapes single-line texts in the document font and remembers the result, so that
// a text seen again costs a table look-up instead of a layout. Serves both the layout (widths,
// line metrics) and the PDF painter (glyphs).
//
// Texts are cut into pieces at spaces and ASCII digits, wherever the font shapes the two
// characters on either side of the cut exactly as it shapes each of them alone (no kerning,
// ligature or mark between them; checked once per pair). "13. 7" and "12 + 7 =" thus reuse
// the shapes of "1", "3", ".", " ", "7", "+", "=", however many numbers a document holds. The
// minus sign "−" is always a piece of its own, as wide as "+".

#include "documents/c_handles.hpp"
#include "documents/font_registry.hpp"
#include "documents/glyph_run.hpp"
#include "documents/page_model.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace mathpractice {

// One piece of a text and where it starts, from the start of the text.
struct PlacedPiece {
    const ShapedPiece* piece;
    double x;
};

class TextShaper final : public layout::TextMeasure {
  public:
    // Shapes in the document font `font_name` (see FontRegistry::description).
    TextShaper(const FontRegistry& fonts, const std::string& font_name);

    double width(std::string_view text, double font_size) override;
    layout::LineMetrics line_metrics(double font_size) override;

    // The pieces of `text` at `font_size`; valid until the next call of the shaper.
    const std::vector<PlacedPiece>& shape(std::string_view text, double font_size);

    // Whether every character of the valid UTF-8 `text` has a glyph in the document font or
    // in an installed font standing in for it: false when a character would be drawn as the
    // missing glyph (no installed font has it).
    bool draws(std::string_view text, double font_size);

  private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept {
            return std::hash<std::string_view>{}(text);
        }
    };
    enum class Pair : std::int8_t { unknown, independent, joined };
    struct SizeCache {
        double size = 0;
        handles::CairoScaledFontPtr face_font;    // the registered face at this size
        handles::FontDescriptionPtr description;  // for Pango, made on first need
        std::unordered_map<std::string, ShapedPiece, TextHash, std::equal_to<>> pieces;
        std::array<const ShapedPiece*, 128> ascii_pieces{};  // one-character pieces, found fast
        std::array<Pair, 128 * 128> ascii_pairs{};
        std::unordered_map<std::uint64_t, Pair> other_pairs;
        bool has_metrics = false;
        layout::LineMetrics metrics;
    };

    SizeCache& size_cache(double font_size);
    const ShapedPiece& piece(SizeCache& cache, std::string_view text);
    // shape_glyphs, but the minus sign "−" centred in the width of "+".
    ShapedPiece shape_piece(SizeCache& cache, std::string_view text);
    // In the registered document face when it can show the whole text, else with Pango.
    ShapedPiece shape_glyphs(SizeCache& cache, std::string_view text);
    ShapedPiece shape_with_pango(SizeCache& cache, std::string_view text);
    // Sets the text and the font of the Pango layout for `cache`'s size.
    void lay_out_with_pango(SizeCache& cache, std::string_view text);
    void start_pango();
    bool independent(SizeCache& cache, std::string_view pair, gunichar first, gunichar second);
    void split(SizeCache& cache, std::string_view text);

    const FontRegistry& fonts_;
    std::string font_name_;
    const FontFace* face_;  // the registered document face, or null for an installed family
    handles::GObjectPtr<PangoContext> context_;  // Pango's are made on first need
    handles::GObjectPtr<PangoLayout> layout_;
    handles::FontDescriptionPtr family_;
    const PangoFontDescription* layout_description_ = nullptr;
    std::map<int, SizeCache> sizes_;  // by size in Pango units
    double last_size_ = 0;            // the size asked for last, and its entry
    SizeCache* last_cache_ = nullptr;
    std::unordered_map<PangoFont*, handles::GObjectPtr<PangoFont>> pango_fonts_;
    std::vector<PlacedPiece> placed_;
    std::string valid_text_;
};

}  // namespace mathpractice
