/*
 * Turns text into glyph runs with positions, and measures it by the same path. shape() makes the
 * text valid UTF-8, cuts it where cutting leaves the glyphs unchanged, and takes each part from a
 * cache kept per font size. A part not yet cached is shaped by the font face, or by Pango when
 * there is no face or the face declines. The placed pieces are pointers into that cache, and the
 * list holding them is a single buffer that the next call of shape() or width() overwrites.
 */
#include "documents/text_shaper.hpp"

#include "documents/minus_sign.hpp"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace mathpractice {
namespace {

// Absorbs the rounding of added doubles. One Pango unit is 1/1024 point, nearly a thousand times
// more, so a real shift of even one unit is still noticed.
constexpr double position_tolerance = 1e-6;  // points

// Marks only where a cut is worth testing; independent() decides whether it is made. Between two
// letters no cut is tried, so words stay whole.
bool cuts_around(gunichar c) { return c == ' ' || (c >= '0' && c <= '9'); }

// The minus sign always stands as a piece of its own, so that it keeps the width of "+" that
// shape_piece gives it.
constexpr gunichar minus_code_point = 0x2212;

// Reads the code point at `offset` and steps past it; the text is valid UTF-8.
gunichar next_code_point(std::string_view text, std::size_t& offset) {
    // The offset must be below text.size(). ASCII is answered here without a call into GLib.
    const auto byte = static_cast<unsigned char>(text[offset]);
    if (byte < 0x80) {
        ++offset;
        return byte;
    }
    const char* start = text.data() + offset;
    const gunichar c = g_utf8_get_char(start);
    offset += static_cast<std::size_t>(g_utf8_next_char(start) - start);
    return c;
}

// Valid UTF-8 for any bytes: NULs and broken sequences become U+FFFD.
std::string make_valid_utf8(std::string_view text) {
    std::string without_nul;
    without_nul.reserve(text.size());
    for (const char c : text) {
        // NULs go first because the result is read back as a C string, which would end at the
        // first one. "a", NUL, "b" becomes five bytes, the replacement taking three.
        if (c == '\0') {
            without_nul += "\xEF\xBF\xBD";
        } else {
            without_nul += c;
        }
    }
    const handles::GCharPtr valid(
        g_utf8_make_valid(without_nul.data(), static_cast<gssize>(without_nul.size())));
    return std::string(valid.get());
}

// Tells how many bytes of the item's text belong to how many drawn glyphs. For log_clusters {0, 0,
// 2} and an item of 3 bytes the result is {2 bytes, 2 glyphs} and {1 byte, 1 glyph}. Empty glyphs
// are left out, as shape_with_pango() leaves them out of the run, so the counts add up to the
// run's glyphs.
std::vector<GlyphRun::Cluster> clusters_of(const PangoGlyphString& glyphs, int item_length,
                                           bool right_to_left) {
    int drawn = 0;
    for (int g = 0; g < glyphs.num_glyphs; ++g) {
        if (glyphs.glyphs[g].glyph != PANGO_GLYPH_EMPTY) ++drawn;
    }
    std::vector<GlyphRun::Cluster> clusters;
    // The first cluster has to start at byte 0, or the bytes before it would belong to no cluster.
    bool in_order = !right_to_left && glyphs.num_glyphs > 0 && glyphs.log_clusters[0] == 0;
    for (int g = 0; in_order && g < glyphs.num_glyphs;) {
        const int start = glyphs.log_clusters[g];
        int count = 0;
        for (; g < glyphs.num_glyphs && glyphs.log_clusters[g] == start; ++g) {
            if (glyphs.glyphs[g].glyph != PANGO_GLYPH_EMPTY) ++count;
        }
        const int next = g < glyphs.num_glyphs ? glyphs.log_clusters[g] : item_length;
        // Starts must rise. With {0, 3, 1} the second cluster would get 1 - 3 = -2 bytes; the loop
        // stops there and the single cluster below replaces the list.
        if (next <= start) in_order = false;
        clusters.push_back({next - start, count});
    }
    // Reordered or unusual runs map their whole text to all their glyphs at once.
    if (!in_order) clusters.assign(1, {item_length, drawn});
    if (clusters.size() == 1 && clusters.front().bytes == 0 && clusters.front().glyphs == 0) {
        clusters.clear();
    }
    return clusters;
}

}  // namespace

// A null face is allowed: every piece and the line metrics then come from Pango.
TextShaper::TextShaper(const FontRegistry& fonts, const std::string& font_name)
    : fonts_(fonts), font_name_(font_name), face_(fonts.face(font_name)) {}

// Runs at the first need and returns at once afterwards, so a text that the face shapes completely
// costs no Pango context.
void TextShaper::start_pango() {
    if (context_) return;
    context_ = fonts_.make_context();
    layout_.reset(pango_layout_new(context_.get()));
    family_ = fonts_.description(font_name_);
    pango_layout_set_single_paragraph_mode(layout_.get(), TRUE);
}

TextShaper::SizeCache& TextShaper::size_cache(double font_size) {
    // A document asks for a handful of sizes, mostly the one it asked for last.
    if (last_cache_ != nullptr && font_size == last_size_) return *last_cache_;
    // Sizes are keyed in whole Pango units: 12 points is 12288, and 11.2 points rounds from
    // 11468.8 to 11469. Sizes that round alike share a cache, and shaping uses the rounded size.
    // The lower bound of 1 keeps a tiny size from becoming zero.
    const int key = std::max(1, static_cast<int>(std::lround(font_size * PANGO_SCALE)));
    auto [entry, inserted] = sizes_.try_emplace(key);
    last_size_ = font_size;
    // Points into sizes_, so that container must not move its entries when another size is added.
    last_cache_ = &entry->second;
    if (inserted) {
        entry->second.size = double(key) / PANGO_SCALE;
        if (face_ != nullptr) entry->second.face_font = face_->scaled_font(entry->second.size);
    }
    return entry->second;
}

ShapedPiece TextShaper::shape_piece(SizeCache& cache, std::string_view text) {
    if (text == minus_sign) {
        // Centred in the width of "+": fonts draw "−" as wide as "+" or not at all (the fallback
        // font's may differ), and sums and differences should stand alike.
        ShapedPiece minus = shape_glyphs(cache, text);
        const double plus_width = shape_glyphs(cache, "+").width;
        // If "+" is 7 wide and "−" is 6, the glyph moves right by 0.5 and the piece becomes 7
        // wide. A wider minus gives a negative shift and moves left.
        const double shift = (plus_width - minus.width) / 2;
        for (GlyphRun& run : minus.runs) {
            for (GlyphRun::Glyph& glyph : run.glyphs) glyph.x += shift;
        }
        minus.width = plus_width;
        return minus;
    }
    return shape_glyphs(cache, text);
}

ShapedPiece TextShaper::shape_glyphs(SizeCache& cache, std::string_view text) {
    ShapedPiece piece;
    // When the face declines, the whole text goes to Pango, which builds a fresh piece; whatever
    // the face left in this one is dropped.
    if (face_ != nullptr && face_->shape(text, cache.size, cache.face_font.get(), piece)) {
        return piece;
    }
    return shape_with_pango(cache, text);
}

void TextShaper::lay_out_with_pango(SizeCache& cache, std::string_view text) {
    start_pango();
    if (!cache.description) {
        cache.description.reset(pango_font_description_copy(family_.get()));
        pango_font_description_set_size(cache.description.get(),
                                        static_cast<int>(std::lround(cache.size * PANGO_SCALE)));
    }
    // All sizes share one layout, so the description is set again only when the size changes.
    // Comparing pointers is enough because each cache makes its description once.
    if (layout_description_ != cache.description.get()) {
        pango_layout_set_font_description(layout_.get(), cache.description.get());
        layout_description_ = cache.description.get();
    }
    pango_layout_set_text(layout_.get(), text.data(), static_cast<int>(text.size()));
}

// Asks whether the text can be drawn without missing glyphs. On the Pango path a fallback font may
// supply them, so true does not mean that the chosen font has every character. Nothing is added to
// the cached pieces.
bool TextShaper::draws(std::string_view text, double font_size) {
    SizeCache& cache = size_cache(font_size);
    ShapedPiece piece;
    if (face_ != nullptr && face_->shape(text, cache.size, cache.face_font.get(), piece)) {
        return true;
    }
    lay_out_with_pango(cache, text);
    return pango_layout_get_unknown_glyphs_count(layout_.get()) == 0;
}

ShapedPiece TextShaper::shape_with_pango(SizeCache& cache, std::string_view text) {
    lay_out_with_pango(cache, text);
    ShapedPiece piece;
    // Runs on across all runs of the line, so glyph positions count from the start of the piece
    // and not of their run.
    double x = 0;
    const PangoLayoutLine* line = pango_layout_get_line_readonly(layout_.get(), 0);
    for (const GSList* link = line != nullptr ? line->runs : nullptr; link != nullptr;
         link = link->next) {
        const auto* item_glyphs = static_cast<const PangoGlyphItem*>(link->data);
        const PangoItem& item = *item_glyphs->item;
        const PangoGlyphString& glyphs = *item_glyphs->glyphs;
        // An odd bidi level means right to left.
        const bool right_to_left = item.analysis.level % 2 != 0;
        piece.right_to_left = piece.right_to_left || right_to_left;

        PangoFont* font = item.analysis.font;
        // The run stores the scaled font as a bare pointer owned by the PangoFont. Holding a
        // reference here keeps that pointer valid for cached pieces, and keeps its address from
        // being reused, which independent() relies on when it compares fonts.
        if (font != nullptr && !pango_fonts_.contains(font)) {
            pango_fonts_.emplace(font,
                                 handles::GObjectPtr<PangoFont>(PANGO_FONT(g_object_ref(font))));
        }
        GlyphRun run{
            font != nullptr ? pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font)) : nullptr,
            {},
            std::string(text.substr(item.offset, item.length)),
            clusters_of(glyphs, item.length, right_to_left)};
        for (int g = 0; g < glyphs.num_glyphs; ++g) {
            const PangoGlyphInfo& info = glyphs.glyphs[g];
            if (info.glyph != PANGO_GLYPH_EMPTY) {
                // A character that no installed font has is drawn as the font's missing glyph.
                const unsigned long index =
                    (info.glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0 ? 0 : info.glyph;
                run.glyphs.push_back({index, x + double(info.geometry.x_offset) / PANGO_SCALE,
                                      double(info.geometry.y_offset) / PANGO_SCALE});
            }
            // Outside the test above on purpose: an empty glyph draws nothing but its width still
            // moves what follows.
            x += double(info.geometry.width) / PANGO_SCALE;
        }
        piece.runs.push_back(std::move(run));
    }
    piece.width = x;
    return piece;
}

// Shapes a text at its first use for this size and returns the cached piece afterwards.
// ascii_pieces and placed_ keep the addresses of these pieces, so the container must not move its
// elements when it grows and entries must not be removed while in use.
const ShapedPiece& TextShaper::piece(SizeCache& cache, std::string_view text) {
    const bool ascii_character = text.size() == 1 && static_cast<unsigned char>(text[0]) < 0x80;
    if (ascii_character) {
        if (const ShapedPiece* known = cache.ascii_pieces[static_cast<unsigned char>(text[0])]) {
            return *known;
        }
    }
    auto found = cache.pieces.find(text);
    if (found == cache.pieces.end()) {
        found = cache.pieces.emplace(std::string(text), shape_piece(cache, text)).first;
    }
    if (ascii_character) cache.ascii_pieces[static_cast<unsigned char>(text[0])] = &found->second;
    return found->second;
}

// Tells whether two neighbouring characters look the same shaped together as shaped apart, so that
// a cut between them changes nothing. The verdict is found once per pair and size, then applied
// wherever the pair occurs.
bool TextShaper::independent(SizeCache& cache, std::string_view pair, gunichar first,
                             gunichar second) {
    // The order of the pair matters. '1' before '2' is entry 49 * 128 + 50 = 6322; beyond ASCII
    // the first character fills the upper 32 bits, widened before the shift so that it is not
    // lost.
    Pair& known = first < 128 && second < 128
                      ? cache.ascii_pairs[first * 128 + second]
                      : cache.other_pairs[(std::uint64_t{first} << 32) | second];
    if (known != Pair::unknown) return known == Pair::independent;

    std::size_t cut = 0;
    next_code_point(pair, cut);
    // Shaped without going through piece(), since only the verdict on the pair is kept.
    const ShapedPiece together = shape_piece(cache, pair);
    const ShapedPiece& left = piece(cache, pair.substr(0, cut));
    const ShapedPiece& right = piece(cache, pair.substr(cut));

    // Compares the glyphs of the pair with those of its two halves placed side by side.
    std::vector<std::tuple<cairo_scaled_font_t*, unsigned long, double, double>> apart;
    for (const auto& [half, shift] : {std::pair{&left, 0.0}, std::pair{&right, left.width}}) {
        for (const GlyphRun& run : half->runs) {
            for (const GlyphRun::Glyph& glyph : run.glyphs) {
                apart.emplace_back(run.font, glyph.index, glyph.x + shift, glyph.y);
            }
        }
    }
    // Catches kerning: halves of 6 and 7 points against a pair of 12.8 differ by 0.2, so the pair
    // is joined. Anything right to left also counts as joined, because its halves would not stand
    // in reading order.
    bool same = !together.right_to_left && !left.right_to_left && !right.right_to_left &&
                std::abs(together.width - left.width - right.width) < position_tolerance;
    std::size_t i = 0;
    for (const GlyphRun& run : together.runs) {
        for (const GlyphRun::Glyph& glyph : run.glyphs) {
            // Each test depends on `same` being true so far, and the bounds check stands before
            // the accesses to apart[i].
            same = same && i < apart.size() && std::get<0>(apart[i]) == run.font &&
                   std::get<1>(apart[i]) == glyph.index &&
                   std::abs(std::get<2>(apart[i]) - glyph.x) < position_tolerance &&
                   std::abs(std::get<3>(apart[i]) - glyph.y) < position_tolerance;
            ++i;
        }
    }
    // The loop cannot see glyphs left over in the halves, as when a pair merges into one ligature
    // glyph; the counts must match too.
    same = same && i == apart.size();
    known = same ? Pair::independent : Pair::joined;
    return same;
}

void TextShaper::split(SizeCache& cache, std::string_view text) {
    double x = 0;
    // Each part starts where the one before it ended, so x also holds the width placed so far.
    const auto add = [&](std::string_view part) {
        const ShapedPiece& shaped = piece(cache, part);
        placed_.push_back({&shaped, x});
        x += shaped.width;
    };
    std::size_t start = 0;
    std::size_t previous_offset = 0;
    gunichar previous = 0;
    for (std::size_t offset = 0; offset < text.size();) {
        const std::size_t here = offset;
        const gunichar c = next_code_point(text, offset);
        const bool minus = previous == minus_code_point || c == minus_code_point;
        // The first character has nothing before it to cut from. Next to a minus the cut is made
        // without asking independent(). "3−12" becomes "3", "−" and then "1" and "2", the last two
        // apart only if that pair is independent.
        if (here > 0 &&
            (minus || ((cuts_around(previous) || cuts_around(c)) &&
                       independent(cache, text.substr(previous_offset, offset - previous_offset),
                                   previous, c)))) {
            add(text.substr(start, here - start));
            start = here;
        }
        previous = c;
        previous_offset = here;
    }
    // The loop adds a part only when the next one begins, so the last part is added here. An empty
    // text places nothing.
    if (start < text.size()) add(text.substr(start));
}

const std::vector<PlacedPiece>& TextShaper::shape(std::string_view text, double font_size) {
    placed_.clear();
    // With an explicit length GLib also reports NUL bytes as invalid, so they take this path too.
    // The repaired copy is a member because `text` goes on viewing it until the end of the call.
    if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
        valid_text_ = make_valid_utf8(text);
        text = valid_text_;
    }
    SizeCache& cache = size_cache(font_size);
    split(cache, text);
    // Pieces stand left to right; a right-to-left text is shaped whole so that its words come
    // out in visual order.
    if (placed_.size() > 1) {
        // A single piece is already the whole text. The break is required: assign() replaces the
        // very list that the loop walks through.
        for (const PlacedPiece& placed : placed_) {
            if (placed.piece->right_to_left) {
                const ShapedPiece& whole = piece(cache, text);
                placed_.assign(1, {&whole, 0.0});
                break;
            }
        }
    }
    return placed_;
}

double TextShaper::width(std::string_view text, double font_size) {
    // Goes through shape(), so a list obtained from an earlier shape() call is overwritten by
    // measuring.
    const std::vector<PlacedPiece>& pieces = shape(text, font_size);
    return pieces.empty() ? 0.0 : pieces.back().x + pieces.back().piece->width;
}

layout::LineMetrics TextShaper::line_metrics(double font_size) {
    SizeCache& cache = size_cache(font_size);
    if (!cache.has_metrics) {
        if (face_ != nullptr) {
            cache.metrics = face_->line_metrics(cache.size);
        } else {
            start_pango();
            const handles::FontDescriptionPtr description(
                pango_font_description_copy(family_.get()));
            pango_font_description_set_size(
                description.get(), static_cast<int>(std::lround(cache.size * PANGO_SCALE)));
            const handles::GObjectPtr<PangoFont> font(
                pango_context_load_font(context_.get(), description.get()));
            if (font) {
                const handles::FontMetricsPtr metrics(pango_font_get_metrics(font.get(), nullptr));
                cache.metrics = {
                    double(pango_font_metrics_get_ascent(metrics.get())) / PANGO_SCALE,
                    double(pango_font_metrics_get_descent(metrics.get())) / PANGO_SCALE};
            } else {
                // Used when Pango finds no font to load: the two parts add up to the font size,
                // 9.6 above and 2.4 below the baseline at 12 points.
                cache.metrics = {0.8 * font_size, 0.2 * font_size};
            }
        }
        cache.has_metrics = true;
    }
    return cache.metrics;
}

}  // namespace mathpractice
