#include "documents/pdf_generator.hpp"

#include "documents/document_layout.hpp"
#include "documents/font_registry.hpp"
#include "documents/font_search.hpp"
#include "documents/pdf_painter.hpp"
#include "documents/sheet_content.hpp"
#include "documents/system_font_environment.hpp"
#include "documents/text_shaper.hpp"

#include <iostream>
#include <utility>

namespace mathpractice {
namespace {

std::vector<layout::SheetLayout> class_worksheets(const std::vector<Sheet>& sheets, int columns) {
    if (sheets.empty()) throw DocumentError("学生名单为空，没有可生成的练习题");
    std::vector<layout::SheetLayout> layouts;
    layouts.reserve(sheets.size());
    for (const Sheet& sheet : sheets) {
        layouts.push_back(
            worksheet_layout(sheet.questions, sheet.student_name, sheet.student_class, columns));
    }
    return layouts;
}

std::vector<layout::SheetLayout> class_answer_cards(const std::vector<Sheet>& sheets, int columns) {
    if (sheets.empty()) throw DocumentError("学生名单为空，没有可生成的答案卡");
    std::vector<layout::SheetLayout> layouts;
    layouts.reserve(sheets.size());
    for (const Sheet& sheet : sheets) {
        layouts.push_back(answer_card_layout(sheet.questions, columns, sheet.student_name));
    }
    return layouts;
}

}  // namespace

PDFGenerator::PDFGenerator() : PDFGenerator(std::cout) {}

PDFGenerator::PDFGenerator(std::ostream& console) : PDFGenerator(console, nullptr, nullptr) {}

PDFGenerator::PDFGenerator(std::ostream& console, std::shared_ptr<FontEnvironment> environment)
    : PDFGenerator(console, std::move(environment), make_font_registry()) {}

PDFGenerator::PDFGenerator(std::ostream& console, std::shared_ptr<FontEnvironment> environment,
                           std::shared_ptr<FontRegistry> fonts)
    : console_(&console),
      fonts_(fonts ? std::move(fonts) : make_font_registry()),
      page_size_{210 * points_per_mm, 297 * points_per_mm},
      margin_(15 * points_per_mm) {
    environment_ = environment ? std::move(environment) : system_font_environment(fonts_);
    font_registered_ = false;
    register_chinese_font();
}

void PDFGenerator::register_chinese_font() {
    if (font_registered_) return;
    chinese_font_ = search_document_font(*environment_, *console_);
    font_registered_ = true;
}

PdfBytes PDFGenerator::render(const std::vector<layout::SheetLayout>& sheets,
                              std::string_view title) const {
    const layout::PageGeometry geometry{page_size_.width, page_size_.height, margin_};
    TextShaper shaper(*fonts_, chinese_font_);
    PdfPainter painter(shaper, geometry, title);
    layout::PageFlow flow(geometry, shaper, painter);
    for (const layout::SheetLayout& sheet : sheets) flow.add_sheet(sheet);
    flow.finish();
    return painter.finish();
}

PdfBytes PDFGenerator::generate_worksheet(const std::vector<QuestionDict>& questions,
                                          const std::string& student_name,
                                          const std::string& student_class, int columns) const {
    return render({worksheet_layout(questions, student_name, student_class, columns)},
                  worksheet_title);
}

PdfBytes PDFGenerator::generate_answer_sheet(const std::vector<QuestionDict>& questions,
                                             int columns) const {
    return render({answer_card_layout(questions, columns)}, answer_card_title);
}

PdfBytes PDFGenerator::generate_worksheets(const std::vector<Sheet>& sheets, int columns) const {
    return render(class_worksheets(sheets, columns), worksheet_title);
}

PdfBytes PDFGenerator::generate_answer_sheets(const std::vector<Sheet>& sheets, int columns) const {
    return render(class_answer_cards(sheets, columns), answer_card_title);
}

}  // namespace mathpractice
