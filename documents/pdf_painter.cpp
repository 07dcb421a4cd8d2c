#include "documents/pdf_painter.hpp"

#include "documents/sheet_content.hpp"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <new>
#include <string>
#include <utility>

namespace mathpractice {
namespace {

void append_glyphs(const GlyphRun& run, double x, double y, std::vector<cairo_glyph_t>& glyphs,
                   std::string& text, std::vector<cairo_text_cluster_t>& clusters) {
    for (const GlyphRun::Glyph& glyph : run.glyphs) {
        glyphs.push_back({glyph.index, x + glyph.x, y + glyph.y});
    }
    text += run.text;
    for (const GlyphRun::Cluster& cluster : run.clusters) {
        clusters.push_back({cluster.bytes, cluster.glyphs});
    }
}

void show(cairo_t* cairo, cairo_scaled_font_t* font, const std::vector<cairo_glyph_t>& glyphs,
          const std::string& text, const std::vector<cairo_text_cluster_t>& clusters) {
    if (glyphs.empty()) return;
    cairo_set_scaled_font(cairo, font);
    cairo_show_text_glyphs(cairo, text.data(), static_cast<int>(text.size()), glyphs.data(),
                           static_cast<int>(glyphs.size()), clusters.data(),
                           static_cast<int>(clusters.size()), cairo_text_cluster_flags_t{});
}

// cairo paints a colour glyph (an emoji) as an image and names that image in the page's
// resources once for every time it is drawn, so a page that shows one emoji twice has the same
// key twice in a dictionary; some print filters drop such a page. Drawn each in a group of its
// own, every emoji becomes a form of its own that lists its image once.
bool draws_in_colour(cairo_scaled_font_t* font) {
    if (cairo_scaled_font_get_type(font) != CAIRO_FONT_TYPE_FT) return false;
    const FT_Face face = cairo_ft_scaled_font_lock_face(font);
    const bool colour = face != nullptr && FT_HAS_COLOR(face);
    cairo_ft_scaled_font_unlock_face(font);
    return colour;
}

void show_one_by_one(cairo_t* cairo, cairo_scaled_font_t* font,
                     const std::vector<cairo_glyph_t>& glyphs) {
    cairo_set_scaled_font(cairo, font);
    for (const cairo_glyph_t& glyph : glyphs) {
        cairo_push_group(cairo);
        cairo_show_glyphs(cairo, &glyph, 1);
        cairo_pop_group_to_source(cairo);
        cairo_paint(cairo);
    }
    cairo_set_source_rgb(cairo, 0, 0, 0);
}

// Characters of the fixed texts of every document, and a size they are drawn at.
constexpr std::string_view chinese_probe_text = "数学练习题答案卡姓名班级";
constexpr double chinese_probe_size = 12;

void set_colour(cairo_t* cairo, std::uint32_t colour) {
    const auto channel = [colour](int shift) { return double((colour >> shift) & 0xFF) / 255.0; };
    cairo_set_source_rgb(cairo, channel(16), channel(8), channel(0));
}

void stroke(cairo_t* cairo, double x1, double y1, double x2, double y2, double line_width) {
    cairo_set_line_width(cairo, line_width);
    cairo_move_to(cairo, x1, y1);
    cairo_line_to(cairo, x2, y2);
    cairo_stroke(cairo);
}

}  // namespace

PdfPainter::PdfPainter(TextShaper& shaper, const layout::PageGeometry& geometry,
                       std::string_view title)
    : PdfPainter(shaper, geometry, title, nullptr) {}

PdfPainter::PdfPainter(TextShaper& shaper, const layout::PageGeometry& geometry,
                       std::string_view title, PdfSink sink)
    : shaper_(shaper),
      sink_(std::move(sink)),
      surface_(cairo_pdf_surface_create_for_stream(&PdfPainter::append, this, geometry.width,
                                                   geometry.height)),
      cairo_(cairo_create(surface_.get())) {
    // Without a font for Chinese every label and question would come out as empty boxes: the
    // document is refused instead of written without its text.
    if (!shaper_.draws(chinese_probe_text, chinese_probe_size)) {
        throw DocumentError(no_chinese_font_message);
    }
    check(cairo_surface_status(surface_.get()));
    const std::string title_text(title);
    const std::string creator(document_creator);
    cairo_pdf_surface_set_metadata(surface_.get(), CAIRO_PDF_METADATA_TITLE, title_text.c_str());
    cairo_pdf_surface_set_metadata(surface_.get(), CAIRO_PDF_METADATA_CREATOR, creator.c_str());
    // cairo stamps the current time unless told otherwise; an empty date leaves the entry out,
    // so that the same questions always give the same bytes.
    cairo_pdf_surface_set_metadata(surface_.get(), CAIRO_PDF_METADATA_CREATE_DATE, "");
    cairo_set_source_rgb(cairo_.get(), 0, 0, 0);
    check(cairo_status(cairo_.get()));
}

cairo_status_t PdfPainter::append(void* closure, const unsigned char* data, unsigned int length) {
    auto* painter = static_cast<PdfPainter*>(closure);
    try {
        const std::string_view piece(reinterpret_cast<const char*>(data), length);
        if (painter->sink_) {
            painter->sink_(piece);
        } else {
            painter->bytes_.append(piece);
        }
        return CAIRO_STATUS_SUCCESS;
    } catch (const std::bad_alloc&) {
        painter->out_of_memory_ = true;
        return CAIRO_STATUS_WRITE_ERROR;
    } catch (...) {
        // cairo is C: the failure waits here until control is back in C++.
        painter->sink_error_ = std::current_exception();
        return CAIRO_STATUS_WRITE_ERROR;
    }
}

PdfPainter::Batch& PdfPainter::batch(cairo_scaled_font_t* font, double scale, std::uint32_t colour,
                                     bool oblique) {
    for (Batch& existing : batches_) {
        if (existing.font == font && existing.scale == scale && existing.colour == colour &&
            existing.oblique == oblique) {
            return existing;
        }
    }
    return batches_.emplace_back(Batch{font, scale, colour, oblique, {}, {}, {}});
}

// A text made smaller to fit is shaped at its set size and drawn through a scaled matrix, so
// that any shrinking reuses the same shapes; texts of one shrink factor share one call.
void PdfPainter::add_text(const layout::TextRun& run) {
    const double x = run.x / run.scale;
    const double baseline = run.baseline / run.scale;
    for (const PlacedPiece& placed : shaper_.shape(run.text, run.font_size)) {
        for (const GlyphRun& glyph_run : placed.piece->runs) {
            if (glyph_run.font == nullptr) continue;
            Batch& target = batch(glyph_run.font, run.scale, run.colour, run.oblique);
            append_glyphs(glyph_run, x + placed.x, baseline, target.glyphs, target.text,
                          target.clusters);
            if (run.oblique) {
                // The shear moves a point left by oblique_slant times its depth below the top of
                // the page; the glyph's origin is moved right as much, so that it stays where
                // the upright glyph stands and only the shape leans.
                for (auto glyph = target.glyphs.end() - std::ssize(glyph_run.glyphs);
                     glyph != target.glyphs.end(); ++glyph) {
                    glyph->x += layout::oblique_slant * glyph->y;
                }
            }
        }
    }
}

void PdfPainter::draw_batches() {
    cairo_t* cairo = cairo_.get();
    for (Batch& pending : batches_) {
        cairo_save(cairo);
        cairo_scale(cairo, pending.scale, pending.scale);
        if (pending.oblique) {
            // x' = x - slant * y: the higher a point of a glyph (the smaller its y), the
            // further right it goes.
            cairo_matrix_t shear;
            cairo_matrix_init(&shear, 1, 0, -layout::oblique_slant, 1, 0, 0);
            cairo_transform(cairo, &shear);
        }
        // Black is the surface's colour throughout; only other colours are set (and reset by
        // the restore), so black pages keep their bytes.
        if (pending.colour != layout::black) set_colour(cairo, pending.colour);
        if (draws_in_colour(pending.font)) {
            show_one_by_one(cairo, pending.font, pending.glyphs);
        } else {
            show(cairo, pending.font, pending.glyphs, pending.text, pending.clusters);
        }
        cairo_restore(cairo);
        pending.glyphs.clear();
        pending.text.clear();
        pending.clusters.clear();
    }
}

void PdfPainter::draw_rule(const layout::Rule& rule) {
    stroke(cairo_.get(), rule.x_start, rule.y, rule.x_end, rule.y, rule.line_width);
}

// The bars of one width go into one path that is stroked once, which keeps the page's drawing
// operators few when it holds thousands of fractions.
void PdfPainter::draw_bars(const std::vector<layout::StackedFraction>& fractions) {
    cairo_t* cairo = cairo_.get();
    std::vector<double> widths;
    for (const layout::StackedFraction& fraction : fractions) {
        if (std::find(widths.begin(), widths.end(), fraction.bar.line_width) == widths.end()) {
            widths.push_back(fraction.bar.line_width);
        }
    }
    for (const double width : widths) {
        cairo_set_line_width(cairo, width);
        for (const layout::StackedFraction& fraction : fractions) {
            if (fraction.bar.line_width != width) continue;
            cairo_move_to(cairo, fraction.bar.x_start, fraction.bar.y);
            cairo_line_to(cairo, fraction.bar.x_end, fraction.bar.y);
        }
        cairo_stroke(cairo);
    }
}

void PdfPainter::add_page(const layout::Page& page) {
    cairo_t* cairo = cairo_.get();
    for (const layout::TextRun& run : page.texts) add_text(run);
    // Numerators first, then denominators: the glyphs of one row then share a baseline, which
    // cairo writes as one run of text instead of a jump up and down for every fraction.
    for (const layout::StackedFraction& fraction : page.fractions) add_text(fraction.numerator);
    for (const layout::StackedFraction& fraction : page.fractions) add_text(fraction.denominator);
    draw_batches();
    for (const layout::Rule& rule : page.rules) draw_rule(rule);
    draw_bars(page.fractions);
    // Round ends, so that segments meeting at a point join without a notch.
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    for (const layout::Segment& segment : page.segments) {
        stroke(cairo, segment.x1, segment.y1, segment.x2, segment.y2, segment.line_width);
    }
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_BUTT);
    for (const layout::Box& box : page.boxes) {
        cairo_set_line_width(cairo, box.line_width);
        cairo_rectangle(cairo, box.x, box.y, box.width, box.height);
        cairo_stroke(cairo);
    }
    // The fills of one colour in one path, colours in order of first use: the modules of a QR
    // code, runs that touch, fill without a seam between them.
    std::vector<std::uint32_t> colours;
    for (const layout::Fill& fill : page.fills) {
        if (std::find(colours.begin(), colours.end(), fill.colour) == colours.end()) {
            colours.push_back(fill.colour);
        }
    }
    for (const std::uint32_t colour : colours) {
        for (const layout::Fill& fill : page.fills) {
            if (fill.colour == colour)
                cairo_rectangle(cairo, fill.x, fill.y, fill.width, fill.height);
        }
        set_colour(cairo, colour);
        cairo_fill(cairo);
    }
    // Rules and lines of the next page are drawn in black.
    if (colours.size() > 1 || (colours.size() == 1 && colours[0] != layout::black)) {
        set_colour(cairo, layout::black);
    }
    // The scan's furniture last, each in its own colour, black again afterwards; pages without
    // it are painted as before.
    if (!page.answer_boxes.empty() || !page.corner_marks.empty()) {
        set_colour(cairo, layout::answer_box_colour);
        cairo_set_line_width(cairo, layout::answer_box_line_width);
        for (const layout::AnswerBox& box : page.answer_boxes) {
            if (!box.outlined) continue;
            cairo_rectangle(cairo, box.x, box.y, box.width, box.height);
            cairo_stroke(cairo);
        }
        set_colour(cairo, layout::corner_mark_colour);
        for (const layout::CornerMark& mark : page.corner_marks) {
            cairo_rectangle(cairo, mark.x, mark.y, mark.size, mark.size);
            cairo_fill(cairo);
        }
        cairo_set_source_rgb(cairo, 0, 0, 0);
    }
    cairo_show_page(cairo);
    check(cairo_status(cairo));
}

PdfBytes PdfPainter::finish() {
    check(cairo_status(cairo_.get()));
    cairo_.reset();
    cairo_surface_finish(surface_.get());
    check(cairo_surface_status(surface_.get()));
    return std::move(bytes_);
}

void PdfPainter::check(cairo_status_t status) const {
    if (out_of_memory_) throw std::bad_alloc();
    if (sink_error_) std::rethrow_exception(sink_error_);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw DocumentError(std::string("PDF 写入失败：") + cairo_status_to_string(status));
    }
}

}  // namespace mathpractice
