#pragma once
// Paints laid-out pages with QPainter: the same page model that the PDF painter draws with
// cairo, on a printer or any other paged device, so that a printed page and the PDF page are one
// layout.

#include "documents/page_model.hpp"

#include <QFont>
#include <QPointF>
#include <QString>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

namespace mathpractice {

class QtPagePainter final : public layout::PageSink {
  public:
    // Paints with `painter`, already begun on `device`, whose pages are as large as the
    // layout's; page-model points become device pixels at the device's resolution. Texts are
    // set in `document_font` (its family; the size comes from each text).
    QtPagePainter(QPainter& painter, QPagedPaintDevice& device, const QFont& document_font);
    // The same on a device of one page (an image of the window's page preview): every page is
    // painted over the one before.
    QtPagePainter(QPainter& painter, QPaintDevice& device, const QFont& document_font);

    // Paints the page, after starting a new one on the device for every page but the first.
    void add_page(const layout::Page& page) override;

    int pages() const { return pages_; }

  private:
    double device(double points) const { return points * pixels_per_point_; }
    void draw_text(const layout::TextRun& run);
    // One line of text in the painter's font with its baseline's left end at `origin`.
    void draw_line_of_text(const QString& text, QPointF origin);
    void draw_line(double x1, double y1, double x2, double y2, double line_width, bool round);

    QPainter& painter_;
    QPagedPaintDevice* paged_;  // nothing on a device of one page
    QFont font_;
    double pixels_per_point_;
    int pages_ = 0;
};

}  // namespace mathpractice
