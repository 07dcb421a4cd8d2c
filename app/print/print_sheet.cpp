/*
 * Sets up a printer for a job and runs the job's layout into a page sink. print_sheet() paints
 * straight onto the printer as pages arrive, while other callers can pass lay_out_job() a sink of
 * their own.
 */
#include "app/print/print_sheet.hpp"

#include "app/print/document_font.hpp"
#include "app/print/qt_page_painter.hpp"
#include "commands/document_types.hpp"
#include "documents/sheet_content.hpp"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QString>

#include <stdexcept>

namespace mathpractice {

void prepare_printer(QPrinter& printer, const PrintJob& job) {
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    // Puts the origin at the paper's corner rather than at the printable area's, so page-model
    // coordinates need no offset.
    printer.setFullPage(true);
    const std::string_view title =
        job.kind == SheetKind::worksheet ? worksheet_title : answer_card_title;
    printer.setDocName(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
}

void lay_out_job(const PDFGenerator& generator, const PrintJob& job, layout::PageSink& sink) {
    if (job.column_form) {
        generator.lay_out(job.kind, *job.column_form, sink);
    } else {
        generator.lay_out(job.kind, job.questions, job.student_name, job.student_class, job.columns,
                          sink);
    }
}

int print_sheet(QPrinter& printer, const PDFGenerator& generator, const PrintJob& job) {
    QPainter painter;
    // The painter must be active before QtPagePainter is built, since that constructor already
    // sets a render hint on it.
    if (!painter.begin(&printer)) throw std::runtime_error("无法在打印机上绘制");
    QtPagePainter pages(painter, printer, qt_document_font(generator));
    lay_out_job(generator, job, pages);
    painter.end();
    return pages.pages();
}

}  // namespace mathpractice
