#pragma once
// What a classroom page carries beside its sheet, so that a loose page finds its owner: the
// title and the pupil's name in small type at the top of every page after the first, and
// "第 2 页 / 共 3 页" at the foot of every page, counted over the pages of one pupil's sheet.

#include "documents/page_model.hpp"

#include <cstddef>
#include <string>

namespace mathpractice::layout {

struct PageFurniture {
    std::string title;  // the sheet's title, at the left of the running head
    std::string name;   // at its right, e.g. "姓名: 张三"; "" for none
    // The sheet's pages, for "共 n 页"; 0 until counted (the flow counts them when it lays
    // out the sheet).
    std::size_t pages = 0;
    std::string code;  // the sheet's 编号, at the right of the page number's line; "" for none
    // The text of the QR code in the bottom-right corner of every page; "" for none.
    std::string qr_text;
};

// The room the running head takes at the top of a page after the first, and the room kept
// free above the bottom margin for the page number; the sheet's rows stay out of both.
inline constexpr double running_head_room = 24.0;
inline constexpr double page_number_room = 20.0;
inline constexpr double furniture_font_size = 9.0;
// The QR code's modules fill a square of 16 mm 4 mm from the page's right and bottom edges
// (printers do not print nearer): the page's bottom-right 20 × 20 mm, which nothing else uses.
// The code of at most 41 modules a side keeps 3 pixels a module in a 200 dpi scan. Its quiet
// zone lies in the white paper around it; the 编号 beside it keeps 3 mm further off.
inline constexpr double qr_side = 16.0 * 72.0 / 25.4;
inline constexpr double qr_edge_gap = 4.0 * 72.0 / 25.4;
inline constexpr double qr_corner = 20.0 * 72.0 / 25.4;
inline constexpr double qr_quiet_room = 3.0 * 72.0 / 25.4;

// "第 {page} 页 / 共 {pages} 页".
std::string page_number_text(std::size_t page, std::size_t pages);

// Adds the running head to the top of `page`, inside the room above.
void draw_running_head(const PageFurniture& furniture, const PageGeometry& geometry,
                       TextMeasure& measure, Page& page);

// "编号：{code}".
std::string code_text(const std::string& code);

// Adds the number of page `number` of the sheet, centred in the room at the foot, and the
// sheet's code flush with the right margin on the same line (left of the QR code's corner when
// the page has one), and the QR code.
void draw_page_number(const PageFurniture& furniture, std::size_t number,
                      const PageGeometry& geometry, TextMeasure& measure, Page& page);

}  // namespace mathpractice::layout
