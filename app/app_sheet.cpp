// The sheet of sections in the window: the "📑 练习单（多节）" group, the selected section in
// the settings widgets, sheets drawn through their plan, and sheet files opened and saved.

#include "app/layout_stack.hpp"
#include "app/math_practice_app.hpp"
#include "app/more_options.hpp"
#include "app/remembered_places.hpp"
#include "app/resource_directory.hpp"
#include "app/section_panel.hpp"
#include "app/settings_area.hpp"
#include "app/wait_cursor.hpp"
#include "commands/entry_text.hpp"
#include "commands/file_paths.hpp"
#include "commands/generate_command.hpp"
#include "commands/sheet_file_writer.hpp"
#include "commands/sheet_plan.hpp"
#include "commands/whole_number_syntax.hpp"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

#include <exception>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace mathpractice {

namespace {

const std::vector<FileFilter> sheet_filters = {{"练习单文件", "*.mpsheet"},
                                               {"TOML 文件", "*.toml"}};

}  // namespace

void MathPracticeApp::build_section_panel(QWidget& content, BoxStack& stack) {
    section_panel = std::make_unique<SectionPanel>(content, style.field_heading);
    stack.add(*section_panel->toggle, {10, 5}, Qt::AlignLeft);
    stack.add(*section_panel->body, {0, 5});
    QObject::connect(section_panel->toggle, &QToolButton::toggled, &root, [this] {
        QTimer::singleShot(0, &root, [this] { settings_area_->refresh(); });
    });
    QObject::connect(section_panel->list, &QListWidget::currentRowChanged, &root, [this](int row) {
        if (row >= 0) select_section(static_cast<std::size_t>(row));
    });
    QObject::connect(section_panel->title, &QLineEdit::textEdited, &root,
                     [this](const QString& text) { editor_.set_title(text.toStdString()); });
    QObject::connect(section_panel->heading, &QLineEdit::textEdited, &root,
                     [this] { show_section_rows(); });
    const auto change = [this](bool (SheetEditor::*edit)()) {
        keep_selected_section();
        if ((editor_.*edit)()) show_sheet_section();
    };
    QObject::connect(section_panel->add_btn, &QPushButton::clicked, &root,
                     [change] { change(&SheetEditor::add); });
    QObject::connect(section_panel->duplicate_btn, &QPushButton::clicked, &root,
                     [change] { change(&SheetEditor::duplicate); });
    QObject::connect(section_panel->remove_btn, &QPushButton::clicked, &root,
                     [change] { change(&SheetEditor::remove); });
    QObject::connect(section_panel->up_btn, &QPushButton::clicked, &root,
                     [change] { change(&SheetEditor::move_up); });
    QObject::connect(section_panel->down_btn, &QPushButton::clicked, &root,
                     [change] { change(&SheetEditor::move_down); });
    show_section_rows();
}

void MathPracticeApp::keep_selected_section() {
    SheetSectionSettings section = sheet_settings();
    editor_.set_page(section.page);
    editor_.store(std::move(section));
}

void MathPracticeApp::select_section(std::size_t index) {
    if (index == editor_.selected()) return;
    keep_selected_section();
    editor_.select(index);
    show_sheet_section();
}

void MathPracticeApp::show_sheet_section() {
    // The sheet's page settings (numbered, time limit) are shown with every section.
    SheetSectionSettings section = editor_.selected_section();
    section.page = editor_.sheet().page;
    show_sheet_settings(section);
    show_section_rows();
}

void MathPracticeApp::show_section_rows() {
    const SheetDescription& sheet = editor_.sheet();
    std::vector<QString> rows;
    for (std::size_t i = 0; i < sheet.sections.size(); ++i) {
        // The selected section as the widgets hold it now.
        const SheetSectionSettings section =
            i == editor_.selected() ? sheet_settings() : sheet.sections[i];
        rows.push_back(QString::number(i + 1) + QStringLiteral(". ") +
                       QString::fromStdString(section_summary(section)));
    }
    section_panel->show_rows(rows, static_cast<int>(editor_.selected()));
}

SheetDescription MathPracticeApp::sheet_description() const {
    SheetDescription description = editor_.sheet();
    SheetSectionSettings selected = sheet_settings();
    description.page = selected.page;
    description.sections[editor_.selected()] = std::move(selected);
    description.title = section_panel->title->text().toStdString();
    description.student_name = trim_entry(student_name->text().toStdString());
    description.student_class = trim_entry(student_class_text());
    return description;
}

void MathPracticeApp::show_sheet(SheetDescription sheet) {
    // A sheet without the pupil's fields leaves what the user typed in them.
    if (!sheet.student_name.empty()) {
        student_name->setText(QString::fromStdString(sheet.student_name));
    }
    if (!sheet.student_class.empty()) {
        student_class->setText(QString::fromStdString(sheet.student_class));
    }
    section_panel->title->setText(QString::fromStdString(sheet.title));
    editor_.replace(std::move(sheet));
    show_sheet_section();
    // A sheet of several sections shows them; the usual one leaves the group as it was.
    if (!editor_.single_plain_section()) section_panel->set_open(true);
}

bool MathPracticeApp::sheet_drawn_in_sections() const {
    const SheetDescription& sheet = editor_.sheet();
    return sheet.sections.size() > 1 || !section_panel->title->text().isEmpty();
}

void MathPracticeApp::generate_sheet() {
    keep_selected_section();
    const SheetDescription description = sheet_description();
    auto made = SheetPlan::make(description, 1);
    if (const Message* refusal = std::get_if<Message>(&made)) {
        dialogs_.show_message(*refusal);
        return;
    }
    const SheetPlan& plan = std::get<SheetPlan>(made);
    if (const auto refused = plan.columns_refusal(*pdf_generator)) {
        dialogs_.show_message({MessageKind::warning, "提示", *refused});
        return;
    }
    Message message{MessageKind::information, "成功",
                    "成功生成 " + to_decimal(plan.count()) + " 道练习题！"};
    {
        const WaitCursor wait;
        try {
            SectionedSheet sheet = plan.draw(description.student_name, process_random_source());
            std::vector<Question> all;
            for (const SheetSectionContent& section : sheet.sections) {
                all.insert(all.end(), section.questions.begin(), section.questions.end());
            }
            write_preview(sectioned_preview_runs(sheet));
            current_questions.clear();
            current_questions_data = std::move(all);
            current_sheet_ = std::move(sheet);
            update_page_preview();
            set_downloads_enabled();
        } catch (...) {
            message = current_generation_failure();
        }
    }
    dialogs_.show_message(message);
}

std::optional<SectionedSheet> MathPracticeApp::drawn_sheet(const std::string& name,
                                                           const std::string& class_shown) const {
    if (!current_sheet_) return std::nullopt;
    SectionedSheet sheet = *current_sheet_;
    sheet.student_name = name;
    sheet.student_class = class_shown;
    return sheet;
}

void MathPracticeApp::open_sheet() {
    dialogs_.use_folder(DialogPlace::sheets);
    const std::string chosen =
        dialogs_.ask_open_path("打开练习单", {{"练习单文件", "*.mpsheet *.toml"}});
    if (chosen.empty()) return;
    open_sheet_file(path_from_utf8(chosen));
}

bool MathPracticeApp::open_sheet_file(const std::filesystem::path& path) {
    SheetDescription sheet;
    try {
        sheet = read_sheet_file(path);
    } catch (const std::exception& e) {
        dialogs_.show_message(
            {MessageKind::error, "错误", std::string("打开练习单失败：") + e.what()});
        return false;
    }
    show_sheet(std::move(sheet));
    sheet_path_ = path;
    remembered_->add_recent_sheet(path_to_qstring(path));
    return true;
}

void MathPracticeApp::save_sheet() {
    if (!sheet_path_) {
        save_sheet_as();
        return;
    }
    write_sheet(*sheet_path_);
}

void MathPracticeApp::save_sheet_as() {
    dialogs_.use_folder(DialogPlace::sheets);
    const std::string title = section_panel->title->text().trimmed().toStdString();
    const std::string initial = sheet_path_
                                    ? path_to_utf8(sheet_path_->filename())
                                    : (title.empty() ? std::string("练习单") : title) + ".mpsheet";
    const std::string chosen =
        dialogs_.ask_save_path({"保存练习单", initial, ".mpsheet", sheet_filters});
    if (chosen.empty()) return;
    write_sheet(path_from_utf8(chosen));
}

void MathPracticeApp::write_sheet(const std::filesystem::path& path) {
    try {
        keep_selected_section();
        write_sheet_file(path, sheet_description());
    } catch (const std::exception& e) {
        dialogs_.show_message(
            {MessageKind::error, "错误", std::string("保存练习单失败：") + e.what()});
        return;
    }
    sheet_path_ = path;
    remembered_->add_recent_sheet(path_to_qstring(path));
    dialogs_.show_message(
        {MessageKind::information, "成功", "练习单已保存到：\n" + path_to_utf8(path)});
}

void MathPracticeApp::fill_recent_menu(QMenu& menu) {
    menu.clear();
    const QStringList recent = remembered_->recent_sheets();
    if (recent.isEmpty()) {
        menu.addAction(QStringLiteral("（没有）"))->setEnabled(false);
        return;
    }
    for (int i = 0; i < recent.size(); ++i) {
        const QString path = recent[i];
        QAction* entry =
            menu.addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
        entry->setToolTip(path);
        entry->setStatusTip(path);
        QObject::connect(entry, &QAction::triggered, &root, [this, path] {
            if (!open_sheet_file(path_from_qstring(path))) remembered_->remove_recent_sheet(path);
        });
    }
    menu.addSeparator();
    QObject::connect(menu.addAction(QStringLiteral("清除列表")), &QAction::triggered, &root,
                     [this] { remembered_->clear_recent_sheets(); });
}

}  // namespace mathpractice
