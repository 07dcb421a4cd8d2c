/*
 * Turns questions, sectioned sheets and class reports into PDF bytes, or into laid-out pages for a
 * caller's own sink. The constructor settles the document font, and the methods that lay out or
 * measure use it with the page size and margin. Sheets go through a SheetWriter from sheet_writer:
 * one add for each sheet, then finish for the bytes. Reports are drawn by a PdfPainter, while the
 * lay_out methods hand their pages straight to the sink. most_columns and most_per_page only
 * measure, trying both the worksheet and the answer card to find a number that serves the two.
 */
#include "documents/pdf_generator.hpp"

#include "documents/document_layout.hpp"
#include "documents/font_registry.hpp"
#include "documents/font_search.hpp"
#include "documents/pdf_painter.hpp"
#include "documents/per_page_grid.hpp"
#include "documents/report_layout.hpp"
#include "documents/sectioned_sheet.hpp"
#include "documents/sheet_content.hpp"
#include "documents/sheet_writer.hpp"
#include "documents/side_by_side.hpp"
#include "documents/system_font_environment.hpp"
#include "documents/text_shaper.hpp"
#include "documents/text_wrap.hpp"

#include <algorithm>
#include <array>
#include <exception>
#include <iostream>
#include <utility>

namespace mathpractice {

PDFGenerator::PDFGenerator() : PDFGenerator(std::cout) {}

PDFGenerator::PDFGenerator(std::ostream& console) : PDFGenerator(console, nullptr, nullptr) {}

PDFGenerator::PDFGenerator(std::ostream& console, std::shared_ptr<FontEnvironment> environment)
    : PDFGenerator(console, std::move(environment), make_font_registry()) {}

// The other constructors end here. A null environment or registry stands for the default one, so
// after this both members are set.
PDFGenerator::PDFGenerator(std::ostream& console, std::shared_ptr<FontEnvironment> environment,
                           std::shared_ptr<FontRegistry> fonts)
    : console_(&console),
      fonts_(fonts ? std::move(fonts) : make_font_registry()),
      page_size_{210 * points_per_mm, 297 * points_per_mm},
      margin_(15 * points_per_mm) {
    // Set in the body, when fonts_ is sure to be filled: the system environment is built on that
    // registry, the same one the shapers later draw from.
    environment_ = environment ? std::move(environment) : system_font_environment(fonts_);
    font_registered_ = false;
    register_chinese_font();
}

// Runs the search once; the flag turns later calls into no-ops. The search reports its own errors
// and always yields a name, so the generator has a font even when no candidate was accepted.
void PDFGenerator::register_chinese_font() {
    if (font_registered_) return;
    chinese_font_ = search_document_font(*environment_, *console_);
    font_registered_ = true;
    // The accepted candidate is the first present one of that name, as the search tries them.
    // An environment that fails here has already failed the search, which fell back.
    try {
        for (const FontCandidate& candidate : font_candidates(*environment_)) {
            if (candidate.name == chinese_font_ && environment_->path_exists(candidate.path)) {
                chinese_font_file_ = candidate;
                break;
            }
        }
    } catch (const std::exception&) {
        // Only the record of the file is given up; the font name stays, and no error leaves the
        // constructor through here.
        chinese_font_file_.reset();
    }
}

std::string PDFGenerator::layout_font() const {
    // The family is empty when no face is registered under the name, as with the fall-back
    // "Helvetica"; the name itself is then the family.
    const std::string family = fonts_->family(chinese_font_);
    return family.empty() ? chinese_font_ : family;
}

std::unique_ptr<SheetWriter> PDFGenerator::sheet_writer(SheetKind kind, int columns, PdfSink sink,
                                                        std::function<void(std::size_t)> progress,
                                                        FontUse font_use) const {
    const layout::PageGeometry geometry{page_size_.width, page_size_.height, margin_};
    // A writer meant for another thread gets a registry opened afresh, which it owns; this may
    // throw when the font file can no longer be opened. Otherwise it works on the generator's
    // registry, and must then stay on one thread with the other users of that registry.
    if (font_use == FontUse::own) {
        return std::make_unique<SheetWriter>(fonts_->separate_copy(chinese_font_), chinese_font_,
                                             geometry, kind, columns, std::move(sink),
                                             std::move(progress));
    }
    return std::make_unique<SheetWriter>(*fonts_, chinese_font_, geometry, kind, columns,
                                         std::move(sink), std::move(progress));
}

// Lays the sheet out as for a PDF but paints nothing, so a caller can look at the positions. The
// shaper does the measuring, and the sink gets the pages.
void PDFGenerator::lay_out(SheetKind kind, const std::vector<Question>& questions,
                           const std::string& student_name, const std::string& student_class,
                           int columns, layout::PageSink& sink) const {
    const layout::PageGeometry geometry{page_size_.width, page_size_.height, margin_};
    TextShaper shaper(*fonts_, chinese_font_);
    layout::PageFlow flow(geometry, shaper, sink);
    flow.add_sheet(kind == SheetKind::worksheet
                       ? worksheet_layout(questions, student_name, student_class, columns)
                       : answer_card_layout(questions, columns));
    flow.finish();
}

void PDFGenerator::lay_out(SheetKind kind, const SectionedSheet& sheet,
                           layout::PageSink& sink) const {
    const layout::PageGeometry geometry{page_size_.width, page_size_.height, margin_};
    TextShaper shaper(*fonts_, chinese_font_);
    layout::PageFlow flow(geometry, shaper, sink);
    flow.add_sheet(kind == SheetKind::worksheet ? sectioned_worksheet_layout(sheet)
                                                : sectioned_answer_card_layout(sheet));
    flow.finish();
}

// Starts from `limit` and lowers it until the widest word fits a cell, first on the worksheet and
// then on the answer card. The count carries over from one to the other, so the result suits both;
// 0 means that not even a single column is wide enough.
int PDFGenerator::most_columns(const std::vector<Question>& questions, int limit) const {
    const layout::PageGeometry geometry{page_size_.width, page_size_.height, margin_};
    TextShaper shaper(*fonts_, chinese_font_);
    int most = limit;
    // Laid out in one column without name or class, because only the grid's texts and style are
    // read here.
    for (const layout::SheetLayout& sheet :
         {worksheet_layout(questions, "", "", 1), answer_card_layout(questions, 1)}) {
        double widest = 0;
        for (std::size_t i = 0; i < sheet.grid.count; ++i) {
            // Measured at the smallest size a text may be set in, so a count is ruled out only
            // when shrinking cannot help.
            widest = std::max(widest, layout::widest_word(sheet.grid.text(i),
                                                          layout::smallest_font_size, shaper));
        }
        // The check for 0 comes first, so a cell width is never asked for zero columns. With a
        // limit of 6 and a word that fits cells of four columns but not five, 6 and 5 are dropped
        // and 4 stays.
        while (most > 0 && layout::cell_text_width(geometry, static_cast<std::size_t>(most),
                                                   sheet.grid_style) < widest) {
            --most;
        }
    }
    return most;
}

// Finds how many questions of the first section fit on one page, and returns the smaller of the
// worksheet's and the answer card's number. Later sections are not looked at.
std::size_t PDFGenerator::most_per_page(const SectionedSheet& sheet, bool starts_sheet) const {
    const layout::PageGeometry geometry{page_size_.width, page_size_.height, margin_};
    TextShaper shaper(*fonts_, chinese_font_);
    std::size_t most = 0;
    bool first = true;
    for (const layout::SheetLayout& sheet_layout :
         {sectioned_worksheet_layout(sheet), sectioned_answer_card_layout(sheet)}) {
        // front() needs a section to exist; a sheet without one has nothing to place.
        if (sheet_layout.sections.empty()) return 0;
        const layout::SheetSection& section = sheet_layout.sections.front();
        double widest = 0;
        for (std::size_t i = 0; i < section.sizing.count; ++i) {
            widest = std::max(
                widest, shaper.width(section.sizing.whole(i), layout::per_page_smallest_size));
        }
        // Without the sheet's top, the room its heading takes: the top with the heading, less
        // the top alone.
        double above = layout::height_above_grid(sheet_layout, geometry, shaper);
        // If the top takes 130 points with the heading and 100 without it, 30 are left for the
        // heading alone. The heading is cleared on a copy, as the layout itself is read-only here.
        if (!starts_sheet) {
            layout::SheetLayout bare = sheet_layout;
            bare.sections.front().heading.clear();
            above -= layout::height_above_grid(bare, geometry, shaper);
        }
        const double room = geometry.height - 2 * geometry.margin - above;
        const std::size_t here =
            layout::most_per_page(widest, geometry.usable_width(), room, shaper);
        // `most` starts at 0, so taking the minimum at once would keep it there; the first layout
        // sets it instead.
        most = first ? here : std::min(most, here);
        first = false;
    }
    return most;
}

PdfBytes PDFGenerator::generate_worksheet(const std::vector<Question>& questions,
                                          const std::string& student_name,
                                          const std::string& student_class, int columns) const {
    const auto writer = sheet_writer(SheetKind::worksheet, columns);
    writer->add(questions, student_name, student_class);
    return writer->finish();
}

PdfBytes PDFGenerator::generate_answer_sheet(const std::vector<Question>& questions,
                                             int columns) const {
    const auto writer = sheet_writer(SheetKind::answer_card, columns);
    // A single answer card carries neither name nor class.
    writer->add(questions, "", "");
    return writer->finish();
}

DocumentPair PDFGenerator::generate_both(const std::vector<Question>& questions,
                                         const std::string& student_name,
                                         const std::string& student_class, int columns) const {
    // Small sets are not worth a second thread and a second opening of the font; from
    // side_by_side_questions on, the two documents are made at the same time.
    const bool together = questions.size() >= side_by_side_questions;
    // Both writers are made here, before any thread starts, as the fonts are copied from the
    // generator's.
    const std::array writers{sheet_writer(SheetKind::worksheet, columns),
                             sheet_writer(SheetKind::answer_card, columns, nullptr, nullptr,
                                          together ? FontUse::own : FontUse::shared)};
    std::array<PdfBytes, 2> bytes;
    // Each step touches just its own writer and its own element of `bytes`, so the two need no
    // lock. The bytes are moved out only after run_steps has returned.
    run_steps(2, together, [&](std::size_t step) {
        if (step == 0) {
            writers[0]->add(questions, student_name, student_class);
        } else {
            writers[1]->add(questions, "", "");
        }
        bytes[step] = writers[step]->finish();
    });
    return DocumentPair{std::move(bytes[0]), std::move(bytes[1])};
}

// Class sets: one document, each sheet from a new page.
PdfBytes PDFGenerator::generate_worksheets(const std::vector<Sheet>& sheets, int columns) const {
    const auto writer = sheet_writer(SheetKind::worksheet, columns);
    for (const Sheet& sheet : sheets)
        writer->add(sheet.questions, sheet.student_name, sheet.student_class);
    return writer->finish();
}

PdfBytes PDFGenerator::generate_answer_sheets(const std::vector<Sheet>& sheets, int columns) const {
    const auto writer = sheet_writer(SheetKind::answer_card, columns);
    // Here each card gets its pupil's name, unlike the single answer card; the class stays empty.
    for (const Sheet& sheet : sheets) writer->add(sheet.questions, sheet.student_name, "");
    return writer->finish();
}

PdfBytes PDFGenerator::generate_worksheet(const SectionedSheet& sheet) const {
    const auto writer = sheet_writer(SheetKind::worksheet, 4);
    writer->add(sheet);
    return writer->finish();
}

PdfBytes PDFGenerator::generate_answer_sheet(const SectionedSheet& sheet) const {
    const auto writer = sheet_writer(SheetKind::answer_card, 4);
    writer->add(sheet);
    return writer->finish();
}

void PDFGenerator::lay_out_report(const std::vector<ClassReport>& reports,
                                  layout::PageSink& sink) const {
    const layout::PageGeometry geometry{page_size_.width, page_size_.height, margin_};
    TextShaper shaper(*fonts_, chinese_font_);
    layout::lay_out_report(reports, geometry, shaper, sink);
}

PdfBytes PDFGenerator::generate_report(const std::vector<ClassReport>& reports) const {
    const layout::PageGeometry geometry{page_size_.width, page_size_.height, margin_};
    // Declared before the painter and so destroyed after it: glyph runs point to fonts that the
    // shaper keeps alive. Layout and painting share this one shaper, so texts are drawn with the
    // widths they were measured at.
    TextShaper shaper(*fonts_, chinese_font_);
    PdfPainter painter(shaper, geometry, layout::report_title);
    layout::lay_out_report(reports, geometry, shaper, painter);
    // Called last, once the layout has handed every page to the painter.
    return painter.finish();
}

}  // namespace mathpractice
