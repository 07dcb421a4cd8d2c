// The commands of the three buttons, over the commands layer: read the widgets, run the logic,
// store its result and show its message.

#include "app/math_practice_app.hpp"
#include "app/wait_cursor.hpp"
#include "commands/entry_text.hpp"
#include "commands/export_command.hpp"
#include "commands/generate_command.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <exception>
#include <optional>
#include <utility>

namespace mathpractice {

void MathPracticeApp::generate_questions() {
    const GenerateSettings settings{
        .add = op_add->isChecked(),
        .subtract = op_sub->isChecked(),
        .multiply = op_mul->isChecked(),
        .divide = op_div->isChecked(),
        .digits_choice = digits_var(),
        .min_text = min_value->text().toStdString(),
        .max_text = max_value->text().toStdString(),
        .count_text = question_count->text().toStdString(),
    };

    Message message{};
    {
        const WaitCursor wait;
        GenerateOutcome outcome = run_generate(settings, generator);
        message = std::move(outcome.message);
        if (outcome.generated) {
            try {
                current_questions = std::move(outcome.generated->questions);
                current_questions_data = std::move(outcome.generated->data);
                display_questions();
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
    std::optional<Message> message;
    {
        const WaitCursor wait;
        PausingSaveDialog dialog(dialogs_);
        message = run_export(kind, current_questions_data, student_name->text().toStdString(),
                             student_class->text().toStdString(), *pdf_generator, clock_, dialog);
    }
    if (message) {
        dialogs_.show_message(*message);
    }
}

void MathPracticeApp::print_sheet(SheetKind kind) {
    if (current_questions_data.empty()) {
        dialogs_.show_message({MessageKind::warning, "提示", "请先生成题目！"});
        return;
    }
    PrintJob job{kind, current_questions_data, "", "", 4};
    if (kind == SheetKind::worksheet) {
        job.student_name = trim_entry(student_name->text().toStdString());
        job.student_class = trim_entry(student_class->text().toStdString());
    }
    const std::string failure = dialogs_.print_with_preview(job, *pdf_generator);
    if (!failure.empty()) {
        dialogs_.show_message({MessageKind::error, "错误", "打印失败：" + failure});
    }
}

}  // namespace mathpractice
