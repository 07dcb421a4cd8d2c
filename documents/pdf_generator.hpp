#pragma once
// The document builder: chooses the document font once, then lays out the worksheet and the
// answer card as A4 PDF files returned as bytes.

#include "questions/math_question.hpp"

#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace mathpractice {

class FontRegistry;
namespace layout {
struct SheetLayout;
}

// A whole PDF file.
using PdfBytes = std::string;

// Raised for a layout that cannot be made (e.g. fewer than one column).
class DocumentError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One system font file that the search may register, under `name`, at `face_index`
// (a face of a TrueType collection) or as a plain font file when the index is absent.
struct FontCandidate {
    std::string path;
    std::string name;
    std::optional<int> face_index;

    bool operator==(const FontCandidate&) const = default;
};

enum class OperatingSystem { windows, linux, other };

// What the font search sees of the machine; tests hand in a fake so nothing depends on the
// fonts installed.
class FontEnvironment {
  public:
    virtual ~FontEnvironment() = default;
    virtual OperatingSystem operating_system() const = 0;
    virtual std::optional<std::string> environment_variable(const std::string& name) const = 0;
    // True when anything (file or folder) exists at the path.
    virtual bool path_exists(const std::string& path) const = 0;
    // Opens the face and makes it usable under candidate.name; throws std::runtime_error
    // carrying the font library's own message when the file is not a usable font.
    virtual void register_font(const FontCandidate& candidate) = 0;
    // Lays out `text` at `size` points in the font registered as `font_name`; throws
    // std::runtime_error when that font itself cannot show every character.
    virtual void test_paragraph(const std::string& font_name, const std::string& text,
                                double size) = 0;
    // The fonts that documents are drawn with, holding what register_font registered. The
    // default (for fakes) is none: the builder then draws with the installed fonts only.
    virtual std::shared_ptr<FontRegistry> font_registry() { return nullptr; }
};

// The real machine: std::filesystem, the process environment, fontconfig and Pango.
std::shared_ptr<FontEnvironment> system_font_environment();

// The thirteen candidates, in search order, with the WINDIR one worked out from `environment`.
std::vector<FontCandidate> font_candidates(const FontEnvironment& environment);

struct PageSize {
    double width;   // points
    double height;  // points
};

// One pupil's sheet of a class set.
struct Sheet {
    std::vector<QuestionDict> questions;
    std::string student_name;
    std::string student_class;
};

class PDFGenerator {
  public:
    // Console lines of the font search go to standard output.
    PDFGenerator();
    explicit PDFGenerator(std::ostream& console);
    PDFGenerator(std::ostream& console, std::shared_ptr<FontEnvironment> environment);

    // Runs the font search unless it has already run; never throws.
    void register_chinese_font();

    PdfBytes generate_worksheet(const std::vector<QuestionDict>& questions,
                                const std::string& student_name = "",
                                const std::string& student_class = "", int columns = 4) const;
    PdfBytes generate_answer_sheet(const std::vector<QuestionDict>& questions,
                                   int columns = 4) const;

    // Class sets: one document of several sheets, each from a new page. The answer cards show
    // "姓名: {name}" in the otherwise empty third cell of their information row.
    PdfBytes generate_worksheets(const std::vector<Sheet>& sheets, int columns = 4) const;
    PdfBytes generate_answer_sheets(const std::vector<Sheet>& sheets, int columns = 4) const;

    const PageSize& page_size() const { return page_size_; }
    double margin() const { return margin_; }  // points
    bool font_registered() const { return font_registered_; }
    const std::string& chinese_font() const { return chinese_font_; }

  private:
    // The registry that documents are drawn with: the environment's, or one of the installed
    // fonts made on first use when the environment has none.
    FontRegistry& fonts() const;
    // Lays the sheets out one after another and paints them into one PDF file.
    PdfBytes render(const std::vector<layout::SheetLayout>& sheets, std::string_view title) const;

    std::ostream* console_;
    std::shared_ptr<FontEnvironment> environment_;
    PageSize page_size_;
    double margin_;
    bool font_registered_ = false;
    std::string chinese_font_;
    mutable std::shared_ptr<FontRegistry> fonts_;
};

}  // namespace mathpractice
