/*
 * Places the small type and the QR code that surround a sheet's rows. Both drawing functions
 * append to the lists of the given page and take the line height from the same measure, the head
 * working down from the top margin and the foot up from the bottom one. The page count has to be
 * in the furniture before the foot is drawn, since it is printed as it stands.
 */
#include "documents/page_furniture.hpp"

#include "documents/document_layout.hpp"
#include "documents/qr_code.hpp"

#include <algorithm>
#include <string>
#include <utility>

namespace mathpractice::layout {
namespace {

// The running head's line sits at the top of its room with a hairline rule below it.
constexpr double head_rule_gap = 3.0;
constexpr double head_rule_width = 0.5;

double line_height(TextMeasure& measure) {
    const LineMetrics line = measure.line_metrics(furniture_font_size);
    return line.ascent + line.descent;
}

}  // namespace

std::string page_number_text(std::size_t page, std::size_t pages) {
    return "第 " + std::to_string(page) + " 页 / 共 " + std::to_string(pages) + " 页";
}

void draw_running_head(const PageFurniture& furniture, const PageGeometry& geometry,
                       TextMeasure& measure, Page& page) {
    const double height = line_height(measure);
    const double top = geometry.margin;
    const double width = geometry.usable_width();
    // The name keeps its whole width; the title has what is left and is made smaller if need be.
    const double name_width =
        furniture.name.empty()
            ? 0
            : std::min(measure.width(furniture.name, furniture_font_size), width / 2);
    // One font size of space parts title and name; without a name the title may fill the whole
    // line.
    const double gap = furniture.name.empty() ? 0 : furniture_font_size;
    page.texts.push_back(fit_text(furniture.title, geometry.margin, top, width - name_width - gap,
                                  height, Alignment::left, furniture_font_size, measure));
    if (!furniture.name.empty()) {
        TextRun name = fit_text(furniture.name, geometry.margin + width - name_width, top,
                                name_width, height, Alignment::left, furniture_font_size, measure);
        name.x = geometry.margin + width - name.width;  // flush with the right margin
        page.texts.push_back(std::move(name));
    }
    // The rule's lower edge lies 3.25 points below the text line, and all of it has to stay within
    // running_head_room.
    page.rules.push_back(Rule{geometry.margin, geometry.margin + width,
                              top + height + head_rule_gap, head_rule_width});
}

std::string code_text(const std::string& code) { return "编号：" + code; }

void draw_page_number(const PageFurniture& furniture, std::size_t number,
                      const PageGeometry& geometry, TextMeasure& measure, Page& page) {
    const double height = line_height(measure);
    // The line ends on the bottom margin and reaches upwards into page_number_room.
    const double top = geometry.height - geometry.margin - height;
    page.texts.push_back(fit_text(page_number_text(number, furniture.pages), geometry.margin, top,
                                  geometry.usable_width(), height, Alignment::centre,
                                  furniture_font_size, measure));
    if (!furniture.code.empty()) {
        // The code may use the last quarter of the line at most, which keeps it clear of the
        // centred number.
        const double quarter = geometry.usable_width() / 4;
        TextRun code = fit_text(code_text(furniture.code), geometry.margin + 3 * quarter, top,
                                quarter, height, Alignment::left, furniture_font_size, measure);
        // With a QR code the nearer limit counts: on A4 with 15 mm margins that is 187 mm from the
        // left (210 - 20 - 3), not the margin's 195 mm.
        const double right = furniture.qr_text.empty()
                                 ? geometry.margin + geometry.usable_width()
                                 : std::min(geometry.margin + geometry.usable_width(),
                                            geometry.width - qr_corner - qr_quiet_room);
        code.x = right - code.width;
        page.texts.push_back(std::move(code));
    }
    // Placed from the page's edges, not the margins, so it may reach into the margin's white
    // space.
    if (!furniture.qr_text.empty()) {
        draw_qr_modules(furniture.qr_text, geometry.width - qr_edge_gap - qr_side,
                        geometry.height - qr_edge_gap - qr_side, qr_side, page);
    }
}

}  // namespace mathpractice::layout
