#include "app/print/qt_page_painter.hpp"

#include <QChar>
#include <QColor>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace mathpractice {

QtPagePainter::QtPagePainter(QPainter& painter, QPagedPaintDevice& device,
                             const QFont& document_font)
    : QtPagePainter(painter, static_cast<QPaintDevice&>(device), document_font) {
    paged_ = &device;
}

QtPagePainter::QtPagePainter(QPainter& painter, QPaintDevice& device, const QFont& document_font)
    : painter_(painter),
      paged_(nullptr),
      font_(document_font),
      pixels_per_point_(device.logicalDpiX() / 72.0) {
    // Glyphs at their design widths, as cairo sets them in the PDF, not fitted to pixels.
    font_.setHintingPreference(QFont::PreferNoHinting);
    font_.setKerning(true);
    painter_.setRenderHint(QPainter::Antialiasing);
}

void QtPagePainter::add_page(const layout::Page& page) {
    if (pages_ > 0 && paged_ != nullptr) paged_->newPage();
    ++pages_;
    painter_.setPen(Qt::black);
    for (const layout::TextRun& run : page.texts) draw_text(run);
    for (const layout::StackedFraction& fraction : page.fractions) {
        draw_text(fraction.numerator);
        draw_text(fraction.denominator);
    }
    for (const layout::Rule& rule : page.rules) {
        draw_line(rule.x_start, rule.y, rule.x_end, rule.y, rule.line_width, false);
    }
    for (const layout::StackedFraction& fraction : page.fractions) {
        const layout::Rule& bar = fraction.bar;
        draw_line(bar.x_start, bar.y, bar.x_end, bar.y, bar.line_width, false);
    }
    // Round ends, so that segments meeting at a point join without a notch.
    for (const layout::Segment& segment : page.segments) {
        draw_line(segment.x1, segment.y1, segment.x2, segment.y2, segment.line_width, true);
    }
    for (const layout::Box& box : page.boxes) {
        QPen pen(Qt::black, device(box.line_width));
        pen.setJoinStyle(Qt::MiterJoin);
        painter_.setPen(pen);
        painter_.setBrush(Qt::NoBrush);
        painter_.drawRect(
            QRectF(device(box.x), device(box.y), device(box.width), device(box.height)));
    }
    for (const layout::Fill& fill : page.fills) {
        painter_.fillRect(
            QRectF(device(fill.x), device(fill.y), device(fill.width), device(fill.height)),
            QColor::fromRgb(static_cast<QRgb>(fill.colour)));
    }
}

// A text made smaller to fit its cell is set at its shrunk size, from the same left end and on
// the same baseline as in the PDF.
void QtPagePainter::draw_text(const layout::TextRun& run) {
    QFont font = font_;
    font.setPointSizeF(run.font_size * run.scale);
    painter_.setFont(font);
    painter_.setPen(QColor::fromRgb(static_cast<QRgb>(run.colour)));
    const QString text = QString::fromStdString(run.text);
    const QPointF origin(device(run.x), device(run.baseline));
    if (!run.oblique) {
        draw_line_of_text(text, origin);
        return;
    }
    // Leaning as the PDF's oblique text does: sheared about the baseline, so that a point of a
    // glyph moves right by the slant times its height above it.
    painter_.save();
    painter_.translate(origin);
    painter_.shear(-layout::oblique_slant, 0);
    draw_line_of_text(text, QPointF(0, 0));
    painter_.restore();
}

// The minus sign stands centred in the width of "+", as the PDF's shaper sets it, and the text
// after it goes on from there.
void QtPagePainter::draw_line_of_text(const QString& text, QPointF origin) {
    const QString minus(QChar(0x2212));  // the minus sign of the classroom pages
    if (!text.contains(minus)) {
        painter_.drawText(origin, text);
        return;
    }
    const QFontMetricsF metrics(painter_.font(), painter_.device());
    const double plus_width = metrics.horizontalAdvance(QStringLiteral("+"));
    const double minus_width = metrics.horizontalAdvance(minus);
    double x = origin.x();
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(minus); at >= 0; at = text.indexOf(minus, from)) {
        const QString before = text.mid(from, at - from);
        painter_.drawText(QPointF(x, origin.y()), before);
        x += metrics.horizontalAdvance(before);
        painter_.drawText(QPointF(x + (plus_width - minus_width) / 2, origin.y()), minus);
        x += plus_width;
        from = at + minus.size();
    }
    painter_.drawText(QPointF(x, origin.y()), text.mid(from));
}

void QtPagePainter::draw_line(double x1, double y1, double x2, double y2, double line_width,
                              bool round) {
    QPen pen(Qt::black, device(line_width));
    pen.setCapStyle(round ? Qt::RoundCap : Qt::FlatCap);
    painter_.setPen(pen);
    painter_.drawLine(QPointF(device(x1), device(y1)), QPointF(device(x2), device(y2)));
}

}  // namespace mathpractice
