#pragma once
// Printing a worksheet or an answer card: the pages of the PDF document, painted on a printer.

#include "commands/document_types.hpp"

#include <optional>
#include <string>
#include <vector>

class QPrinter;

namespace mathpractice {

class PDFGenerator;
namespace layout {
class PageSink;
}

// What one print job holds: the sheet as the download buttons would save it.
struct PrintJob {
    SheetKind kind = SheetKind::worksheet;
    std::vector<Question> questions;
    std::string student_name;   // trimmed
    std::string student_class;  // trimmed
    int columns = 4;
    // The same questions in column form, when chosen: printed instead of the plain grid.
    std::optional<SectionedSheet> column_form;
};

// Sets `printer` to the documents' page: A4 portrait, the whole sheet as the page (the layout
// keeps its own margins), and the job's title as the document name.
void prepare_printer(QPrinter& printer, const PrintJob& job);

// Hands the job's pages, laid out by `generator` exactly as in the PDF, one by one to `sink`.
// Throws DocumentError for a layout that cannot be made, and whatever the sink throws.
void lay_out_job(const PDFGenerator& generator, const PrintJob& job, layout::PageSink& sink);

// Paints every page of the job on `printer`, laid out by `generator` exactly as in the PDF.
// Returns the number of pages; throws DocumentError for a layout that cannot be made and
// std::runtime_error when the printer cannot be painted on.
int print_sheet(QPrinter& printer, const PDFGenerator& generator, const PrintJob& job);

}  // namespace mathpractice
