// The QR code of a scanned page read whatever bytes it holds: zbar tries the text in Shift JIS,
// Latin-1, Big5 and UTF-8 through iconv, so a code that only Latin-1 takes (a stray byte of
// 0x80 to 0x9F, as a damaged or foreign code may give) goes through every converter in turn.
#include "scan/page_code.hpp"
#include "documents/page_model.hpp"
#include "documents/qr_code.hpp"
#include "scan/scan_error.hpp"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <string>

namespace mathpractice::scan {
namespace {

constexpr double a4_width_points = 210.0 * 72.0 / 25.4;
constexpr double a4_height_points = 297.0 * 72.0 / 25.4;
constexpr double dpi = 200.0;

// An A4 page at 200 dpi with a line of print and, in its bottom-right corner, the QR code of
// `text`.
cv::Mat page_with_code(const std::string& text) {
    const double scale = dpi / 72.0;
    cv::Mat page(static_cast<int>(a4_height_points * scale),
                 static_cast<int>(a4_width_points * scale), CV_8UC1, cv::Scalar(255));
    cv::rectangle(page, cv::Rect(100, 100, 1200, 40), cv::Scalar(0), cv::FILLED);
    layout::Page model;
    const double side = 30.0 * 72.0 / 25.4;
    layout::draw_qr_code(text, a4_width_points - side - 30.0, a4_height_points - side - 30.0, side,
                         model);
    for (const layout::Fill& fill : model.fills) {
        const cv::Point from(static_cast<int>(fill.x * scale), static_cast<int>(fill.y * scale));
        const cv::Point to(static_cast<int>((fill.x + fill.width) * scale),
                           static_cast<int>((fill.y + fill.height) * scale));
        cv::rectangle(page, cv::Rect(from, to), cv::Scalar(0), cv::FILLED);
    }
    return page;
}

TEST(PageCode, ReadsACodeOfPlainText) {
    EXPECT_EQ(find_page_code(page_with_code("ABCD2345"), a4_width_points).code, "ABCD2345");
}

TEST(PageCode, ReadsACodeThatOnlyLatin1Takes) {
    // 0x81 0x20 is no Shift JIS, Big5 or UTF-8, and 0x81 is no printable Latin-1: zbar falls
    // back on Latin-1 after trying the others.
    const FoundPage found = find_page_code(page_with_code("AB\x81 CD"), a4_width_points);
    EXPECT_EQ(found.code, "AB\xC2\x81 CD");
}

}  // namespace
}  // namespace mathpractice::scan
