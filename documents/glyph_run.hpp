#pragma once
// Shaped text: glyphs of one font laid out from the start of their piece, in points, with the
// clusters that tie them to the bytes of the text (for copying text out of the PDF).

#include <cairo.h>

#include <string>
#include <vector>

namespace mathpractice {

struct GlyphRun {
    struct Glyph {
        unsigned long index;
        double x;
        double y;  // downwards from the baseline
    };
    // One cluster: bytes of `text` drawn by the next `glyphs` glyphs (either may be 0).
    struct Cluster {
        int bytes;
        int glyphs;
    };

    cairo_scaled_font_t* font;  // kept alive by the shaper
    std::vector<Glyph> glyphs;
    std::string text;
    std::vector<Cluster> clusters;
};

struct ShapedPiece {
    std::vector<GlyphRun> runs;
    double width = 0;
    bool right_to_left = false;
};

}  // namespace mathpractice
