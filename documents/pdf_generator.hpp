#pragma once
// The document builder: chooses the document font once, then lays out the worksheet and the
// answer card as A4 PDF files returned as bytes.

#include "documents/document_error.hpp"
#include "documents/font_candidate.hpp"
#include "documents/font_environment.hpp"
#include "documents/page_size.hpp"
#include "documents/pdf_sink.hpp"
#include "documents/sheet.hpp"
#include "questions/question.hpp"

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mathpractice {

class FontRegistry;
class SheetWriter;
namespace layout {
class PageSink;
}
struct SectionedSheet;
struct ClassReport;

// Whether a document draws with the generator's fonts or with a copy of its own, opened afresh,
// which lets it be written on a thread of its own beside another document.
enum class FontUse { shared, own };

// The worksheet and the answer card of one sheet.
struct DocumentPair {
    PdfBytes worksheet;
    PdfBytes answer_card;
};

class PDFGenerator {
  public:
    // Searches this machine's font files; console lines of the search go to standard output.
    PDFGenerator();
    explicit PDFGenerator(std::ostream& console);
    // Searches through `environment` and draws the documents with `fonts`, which must hold
    // whatever the environment registers.
    PDFGenerator(std::ostream& console, std::shared_ptr<FontEnvironment> environment,
                 std::shared_ptr<FontRegistry> fonts);
    // Searches through `environment` (a fake, for tests) and draws with the installed fonts.
    PDFGenerator(std::ostream& console, std::shared_ptr<FontEnvironment> environment);

    // Runs the font search unless it has already run; never throws.
    void register_chinese_font();

    PdfBytes generate_worksheet(const std::vector<Question>& questions,
                                const std::string& student_name = "",
                                const std::string& student_class = "", int columns = 4) const;
    PdfBytes generate_answer_sheet(const std::vector<Question>& questions, int columns = 4) const;

    // Class sets: one document of several sheets, each from a new page. The answer cards show
    // "姓名: {name}" in the otherwise empty third cell of their information row.
    PdfBytes generate_worksheets(const std::vector<Sheet>& sheets, int columns = 4) const;
    PdfBytes generate_answer_sheets(const std::vector<Sheet>& sheets, int columns = 4) const;

    // A document written sheet by sheet; with a sink its bytes go there as the pages are done,
    // with a progress it hears of every page (see SheetWriter).
    std::unique_ptr<SheetWriter> sheet_writer(SheetKind kind, int columns, PdfSink sink = nullptr,
                                              std::function<void(std::size_t)> progress = nullptr,
                                              FontUse font_use = FontUse::shared) const;

    // Both documents of one sheet, the same bytes as generate_worksheet and
    // generate_answer_sheet; a big sheet has them written side by side (see side_by_side.hpp).
    DocumentPair generate_both(const std::vector<Question>& questions,
                               const std::string& student_name = "",
                               const std::string& student_class = "", int columns = 4) const;

    // The pages of one sheet's worksheet or answer card as the PDF painter gets them, measured
    // in the document font, handed one by one to `sink` (another painter: the window prints
    // them). Throws DocumentError for a layout that cannot be made.
    void lay_out(SheetKind kind, const std::vector<Question>& questions,
                 const std::string& student_name, const std::string& student_class, int columns,
                 layout::PageSink& sink) const;
    // The same for a sheet of sections.
    void lay_out(SheetKind kind, const SectionedSheet& sheet, layout::PageSink& sink) const;

    // The class report (report_layout.hpp): its pages handed to `sink`, or painted into a PDF.
    void lay_out_report(const std::vector<ClassReport>& reports, layout::PageSink& sink) const;
    PdfBytes generate_report(const std::vector<ClassReport>& reports) const;
    // A sheet of sections (headings, columns and column arithmetic of their own), and its card.
    PdfBytes generate_worksheet(const SectionedSheet& sheet) const;
    PdfBytes generate_answer_sheet(const SectionedSheet& sheet) const;

    // The most grid columns, up to `limit`, at which every word of the questions' cells on both
    // documents (every number above all) fits whole on a line at the smallest text size; 0 when
    // some word is too wide even for one column. More columns than that break numbers.
    int most_columns(const std::vector<Question>& questions, int limit) const;

    // The most questions the first section of `sheet`, packed to pages (see per_page_grid.hpp),
    // can put on a page of either document at the smallest per-page size; on the sheet's first
    // page below its top when `starts_sheet`, else on a page of its own below its heading.
    std::size_t most_per_page(const SectionedSheet& sheet, bool starts_sheet) const;

    const PageSize& page_size() const { return page_size_; }
    double margin() const { return margin_; }  // points
    bool font_registered() const { return font_registered_; }
    const std::string& chinese_font() const { return chinese_font_; }
    // The font family the documents are laid out in, as a sheet's record keeps it: the family
    // its file names ("WenQuanYi Zen Hei"), or the document font's name ("Helvetica") when no
    // file of it is registered. Sheets laid out in another family have their texts, and so their
    // answer boxes, elsewhere.
    std::string layout_font() const;
    // The file of the document font, for painters outside the PDF (the window's printing);
    // nothing for the built-in "Helvetica".
    const std::optional<FontCandidate>& chinese_font_file() const { return chinese_font_file_; }

  private:
    std::ostream* console_;
    std::shared_ptr<FontEnvironment> environment_;
    std::shared_ptr<FontRegistry> fonts_;
    PageSize page_size_;
    double margin_;
    bool font_registered_ = false;
    std::string chinese_font_;
    std::optional<FontCandidate> chinese_font_file_;
};

}  // namespace mathpractice
