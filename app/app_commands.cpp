// The commands of the three buttons, over the commands layer: read the widgets, run the logic,
// store its result and show its message.

#include "app/math_practice_app.hpp"
#include "app/page_preview.hpp"
#include "app/wait_cursor.hpp"
#include "commands/columns_check.hpp"
#include "commands/document_types.hpp"
#include "commands/entry_text.hpp"
#include "commands/export_command.hpp"
#include "commands/few_questions_hint.hpp"
#include "commands/generate_command.hpp"
#include "commands/page_style.hpp"
#include "commands/per_page_check.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace mathpractice {
namespace {

// Smaller documents are written before a progress dialog could mean anything.
constexpr std::size_t progress_from_questions = 2000;

// 每行题数 above four that would break a number the settings can give, or 每页题数 more than a
// page holds, as the warning of the button pressed; decided from the settings, so it never
// depends on the questions drawn.
std::optional<Message> columns_warning(const SheetSectionSettings& section,
                                       const PDFGenerator& pdf_generator) {
    auto refusal = section_columns_refusal(pdf_generator, section, "每行题数");
    if (!refusal) refusal = section_per_page_refusal(pdf_generator, section, "每页题数");
    if (!refusal) return std::nullopt;
    return Message{MessageKind::warning, "提示", *refusal};
}

}  // namespace

void MathPracticeApp::generate_questions() {
    if (sheet_drawn_in_sections()) {
        generate_sheet();
        return;
    }
    const SheetSectionSettings section = sheet_settings();
    if (auto warning = columns_warning(section, *pdf_generator)) {
        dialogs_.show_message(*warning);
        return;
    }

    Message message{};
    {
        const WaitCursor wait;
        // Without further options the button draws the usual sheet from the window's own
        // generator, the same questions for the same seed.
        GenerateOutcome outcome =
            section.options == GenerationOptions{}
                ? run_generate(section.settings, generator)
                : run_generate_with(section.settings, section.options, process_random_source());
        message = std::move(outcome.message);
        if (outcome.generated) {
            try {
                current_questions = std::move(outcome.generated->questions);
                current_questions_data = current_questions;
                current_sheet_.reset();
                display_questions(few_questions_hint(section.settings, section.options));
                update_page_preview();
                set_downloads_enabled();
            } catch (...) {
                message = current_generation_failure();
            }
        }
    }
    dialogs_.show_message(message);
}

DigitLimit MathPracticeApp::get_digits() const { return mathpractice::get_digits(digits_var()); }

void MathPracticeApp::download_worksheet() { run_download(DocumentKind::worksheet); }

void MathPracticeApp::download_answer() { run_download(DocumentKind::answer_sheet); }

void MathPracticeApp::run_download(DocumentKind kind) {
    const SheetSectionSettings section = sheet_settings();
    // 每行题数 may have changed since the questions were drawn; a sheet of sections keeps the
    // columns it was drawn with.
    if (!current_questions_data.empty() && !current_sheet_) {
        if (auto warning = columns_warning(section, *pdf_generator)) {
            dialogs_.show_message(*warning);
            return;
        }
    }
    const std::string name = student_name->text().toStdString();
    const std::string class_entry = student_class_text();
    std::optional<Message> message;
    {
        const WaitCursor wait;
        dialogs_.use_folder(DialogPlace::output);
        PausingSaveDialog dialog(dialogs_);
        // A long document shows its progress page by page, from the first page on, and its
        // 取消 stops it before anything is written.
        const std::size_t total = current_questions_data.size();
        std::unique_ptr<Progress> progress;
        const ExportProgress pages = [&](std::size_t done) {
            if (!progress && total >= progress_from_questions) {
                progress = dialogs_.show_progress(
                    kind == DocumentKind::worksheet ? "正在保存练习题…" : "正在保存答案卡…", total);
            }
            return !progress || progress->step(done);
        };
        if (const auto sheet = drawn_sheet(trim_entry(name), trim_entry(class_entry))) {
            message = export_document(
                kind, true, [&](StreamedExport& document) { document.add(*sheet, true); },
                *pdf_generator, 4, clock_, dialog, pages);
        } else if (wants_section_sheet(section)) {
            message = export_document(
                kind, !current_questions_data.empty(),
                [&](StreamedExport& document) {
                    document.add(section_sheet(section, trim_entry(name), trim_entry(class_entry)),
                                 true);
                },
                *pdf_generator, 4, clock_, dialog, pages);
        } else {
            message = run_export(kind, current_questions_data, name, class_entry, *pdf_generator,
                                 clock_, dialog, section.columns.value_or(4), pages);
        }
    }
    if (message) {
        dialogs_.show_message(*message);
    }
}

// The current questions as a sheet of one section: in column form, or on the classroom pages
// that a setting of them asks for. 每行题数 at 自动 leaves each form its own default, as on the
// command line without --columns.
SectionedSheet MathPracticeApp::section_sheet(SheetSectionSettings section, const std::string& name,
                                              const std::string& class_shown) const {
    return one_section_sheet(section, current_questions_data, name, class_shown, false);
}

// Whether the window's settings lay the current questions out as a sheet of sections.
bool MathPracticeApp::wants_section_sheet(SheetSectionSettings section) {
    return needs_sections(section, false);
}

std::string MathPracticeApp::student_class_text() const {
    return student_class->text().toStdString();
}

PrintJob MathPracticeApp::print_job(SheetKind kind) const {
    const SheetSectionSettings section = sheet_settings();
    PrintJob job{kind, current_questions_data, "", "", section.columns.value_or(4), std::nullopt};
    if (kind == SheetKind::worksheet) {
        job.student_name = trim_entry(student_name->text().toStdString());
        job.student_class = trim_entry(student_class_text());
    }
    if (current_sheet_) {
        job.column_form = drawn_sheet(job.student_name, job.student_class);
    } else if (wants_section_sheet(section)) {
        job.column_form = section_sheet(section, job.student_name, job.student_class);
    }
    return job;
}

void MathPracticeApp::update_page_preview() {
    page_preview->show_sheet(print_job(SheetKind::worksheet), print_job(SheetKind::answer_card));
}

void MathPracticeApp::print_sheet(SheetKind kind) {
    if (current_questions_data.empty()) {
        dialogs_.show_message({MessageKind::warning, "提示", "请先生成题目！"});
        return;
    }
    const SheetSectionSettings section = sheet_settings();
    if (auto warning = current_sheet_ ? std::nullopt : columns_warning(section, *pdf_generator)) {
        dialogs_.show_message(*warning);
        return;
    }
    const PrintJob job = print_job(kind);
    const std::string failure = dialogs_.print_with_preview(job, *pdf_generator);
    if (!failure.empty()) {
        dialogs_.show_message({MessageKind::error, "错误", "打印失败：" + failure});
    }
}

}  // namespace mathpractice
