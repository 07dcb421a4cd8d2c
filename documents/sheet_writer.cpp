#include "documents/sheet_writer.hpp"

#include "documents/document_layout.hpp"
#include "documents/pdf_painter.hpp"
#include "documents/sectioned_sheet.hpp"
#include "documents/sheet_content.hpp"
#include "documents/text_shaper.hpp"

#include <utility>

namespace mathpractice {

struct SheetWriter::Pages {
    Pages(FontRegistry& fonts, const std::string& font_name, const layout::PageGeometry& geometry,
          std::string_view title, PdfSink sink)
        : shaper(fonts, font_name),
          painter(shaper, geometry, title, std::move(sink)),
          flow(geometry, shaper, painter) {}

    TextShaper shaper;
    PdfPainter painter;
    layout::PageFlow flow;
};

SheetWriter::SheetWriter(FontRegistry& fonts, const std::string& font_name,
                         const layout::PageGeometry& geometry, SheetKind kind, int columns,
                         PdfSink sink)
    : kind_(kind),
      columns_(columns),
      pages_(std::make_unique<Pages>(
          fonts, font_name, geometry,
          kind == SheetKind::worksheet ? worksheet_title : answer_card_title, std::move(sink))) {}

SheetWriter::~SheetWriter() = default;

void SheetWriter::add(const std::vector<QuestionDict>& questions, const std::string& student_name,
                      const std::string& student_class) {
    pages_->flow.add_sheet(kind_ == SheetKind::worksheet
                               ? worksheet_layout(questions, student_name, student_class, columns_)
                               : answer_card_layout(questions, columns_, student_name));
    any_sheet_ = true;
}

void SheetWriter::add(const SectionedSheet& sheet) {
    pages_->flow.add_sheet(kind_ == SheetKind::worksheet ? sectioned_worksheet_layout(sheet)
                                                         : sectioned_answer_card_layout(sheet));
    any_sheet_ = true;
}

PdfBytes SheetWriter::finish() {
    if (!any_sheet_) {
        throw DocumentError(kind_ == SheetKind::worksheet ? "学生名单为空，没有可生成的练习题"
                                                          : "学生名单为空，没有可生成的答案卡");
    }
    pages_->flow.finish();
    return pages_->painter.finish();
}

}  // namespace mathpractice
