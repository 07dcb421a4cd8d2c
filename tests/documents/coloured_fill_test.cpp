// Filled rectangles in colour (the bars of the class report): painted in their colour, and the
// rules and lines of the pages after them still black. Read back from pages rendered by
// poppler's pdftoppm.

#include "documents/font_registry.hpp"
#include "documents/pdf_painter.hpp"
#include "documents/text_shaper.hpp"

#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

namespace mathpractice {
namespace {

namespace fs = std::filesystem;

// Page `page` (from 1) of the PDF at 72 dpi, one point a pixel: its width and RGB bytes.
struct Picture {
    int width = 0;
    std::string rgb;
    std::array<int, 3> at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return {static_cast<unsigned char>(rgb[i]), static_cast<unsigned char>(rgb[i + 1]),
                static_cast<unsigned char>(rgb[i + 2])};
    }
};

Picture rendered(const fs::path& pdf, int page) {
    const std::string command = "pdftoppm -r 72 -f " + std::to_string(page) + " -l " +
                                std::to_string(page) + " '" + pdf.string() + "' 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string bytes;
    if (!pipe) return {};
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) {
        bytes.append(buffer, n);
    }
    std::istringstream header(bytes);
    std::string magic;
    int width = 0;
    int height = 0;
    int depth = 0;
    header >> magic >> width >> height >> depth;
    if (magic != "P6") return {};
    const auto start = static_cast<std::size_t>(header.tellg()) + 1;
    return {width, bytes.substr(start)};
}

TEST(ColouredFill, IsPaintedInItsColourAndLaterLinesStayBlack) {
    const testing::TempFolder folder;
    FontRegistry fonts;
    TextShaper shaper(fonts, "Helvetica");
    const layout::PageGeometry geometry{200, 200, 10};
    PdfPainter painter(shaper, geometry, "fills");
    layout::Page page;
    // Black first, as the modules of a QR code, so that the colour is the page's last one.
    page.fills.push_back({130, 20, 40, 40});
    page.fills.push_back({20, 20, 100, 100, 0x3366CC});
    painter.add_page(page);
    page.clear();
    page.rules.push_back({20, 100, 180, 6});
    page.segments.push_back({150, 120, 150, 180, 6});
    painter.add_page(page);
    const fs::path pdf = folder.path() / "fills.pdf";
    std::ofstream(pdf, std::ios::binary) << painter.finish();

    const Picture first = rendered(pdf, 1);
    if (first.rgb.empty()) GTEST_SKIP() << "pdftoppm cannot run here";
    EXPECT_EQ(first.at(70, 70), (std::array<int, 3>{0x33, 0x66, 0xCC}));
    EXPECT_EQ(first.at(150, 40), (std::array<int, 3>{0, 0, 0}));
    const Picture second = rendered(pdf, 2);
    EXPECT_EQ(second.at(60, 180), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(second.at(150, 150), (std::array<int, 3>{0, 0, 0}));
}

}  // namespace
}  // namespace mathpractice
