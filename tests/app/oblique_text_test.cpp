// Oblique texts (the x of an equation) on the window's pages, the page preview's and the
// printed: sheared by the PDF's slant about their baseline, so that they lean as in the PDF
// from where the upright text stands.

#include "app/print/qt_page_painter.hpp"
#include "documents/page_model.hpp"
#include "support/ink_lean.hpp"

#include <gtest/gtest.h>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>

namespace mathpractice::testing {
namespace {

constexpr double size = 100;  // points, a pixel each
constexpr double baseline = 150;

// Whether the pixel is inked.
struct Ink {
    const QImage& image;
    bool operator()(int x, int y) const { return qGray(image.pixel(x, y)) < 128; }
};

// The leftmost inked column of the rows just above the baseline, from `left` on.
int foot(const QImage& image, int left) {
    const Ink dark{image};
    for (int x = left; x < image.width(); ++x) {
        for (int y = static_cast<int>(baseline) - 4; y < static_cast<int>(baseline); ++y) {
            if (dark(x, y)) return x;
        }
    }
    return -1;
}

TEST(QtObliqueText, LeansByThePdfsSlantFromItsBaseline) {
    QImage image(600, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    // 72 dots an inch: one pixel a point.
    image.setDotsPerMeterX(static_cast<int>(72 / 0.0254 + 0.5));
    image.setDotsPerMeterY(static_cast<int>(72 / 0.0254 + 0.5));
    layout::TextRun upright;
    upright.text = "x";
    upright.x = 50;
    upright.baseline = baseline;
    upright.font_size = size;
    upright.width = 0.6 * size;
    layout::TextRun oblique = upright;
    oblique.x = 350;
    oblique.oblique = true;
    {
        QPainter painter(&image);
        QtPagePainter pages(painter, static_cast<QPaintDevice&>(image), QFont());
        layout::Page page;
        page.texts = {upright, oblique};
        pages.add_page(page);
    }
    const auto lean = [&image](const layout::TextRun& run) {
        return ink_lean(Ink{image}, static_cast<int>(run.x), static_cast<int>(baseline - size),
                        static_cast<int>(run.x + run.width + 0.25 * size),
                        static_cast<int>(baseline + 0.1 * size));
    };
    const double upright_lean = lean(upright);
    ASSERT_NE(upright_lean, -1);
    EXPECT_NEAR(lean(oblique) - upright_lean, layout::oblique_slant, 0.03);
    // At the baseline the oblique glyph starts where the upright one does.
    const int upright_foot = foot(image, static_cast<int>(upright.x));
    ASSERT_GE(upright_foot, 0);
    EXPECT_NEAR(foot(image, static_cast<int>(oblique.x)) - oblique.x, upright_foot - upright.x,
                1.5);
}

}  // namespace
}  // namespace mathpractice::testing
