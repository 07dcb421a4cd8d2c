// The print painter draws a page's QR code as the PDF painter does: its modules, painted with
// QPainter into a PDF, read back by zbar.

#ifndef _WIN32

#include "app/print/qt_page_painter.hpp"
#include "documents/qr_code.hpp"
#include "support/qr_reader.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace mathpractice::testing {
namespace {

constexpr double a4_width = 595.28;
constexpr double a4_height = 841.89;

TEST(PrintQrCode, TheQtPainterDrawsTheModules) {
    const std::string text = "K7Q2M9XH4\nv=1.0.0\nseed=5\nplace=0";
    layout::Page page;
    layout::draw_qr_code(text, a4_width - 60, a4_height - 60, 48, page);
    ASSERT_FALSE(page.fills.empty());

    TempFolder folder;
    const std::filesystem::path pdf = folder.path() / "printed.pdf";
    {
        QPdfWriter writer(QString::fromStdString(pdf.string()));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Point));
        writer.setResolution(600);
        QPainter painter(&writer);
        QtPagePainter painter_of_pages(painter, writer, QFont());
        painter_of_pages.add_page(page);
    }
    EXPECT_EQ(qr_texts(pdf, 1), std::vector<std::string>{text});
}

}  // namespace
}  // namespace mathpractice::testing

#endif
