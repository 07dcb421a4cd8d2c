// The window's content: the settings panel on the left, the preview pane on the right, and the
// two texts of the preview.

#include "app/layout_stack.hpp"
#include "app/math_practice_app.hpp"
#include "app/more_options.hpp"
#include "app/page_preview.hpp"
#include "app/preview_columns.hpp"
#include "app/section_panel.hpp"
#include "app/settings_area.hpp"
#include "commands/preview.hpp"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMargins>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextOption>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace mathpractice {

namespace {

// The captions hold Chinese text and emoji as UTF-8, so they are decoded explicitly; `utf8` must
// end in a null character.
QString qt_text(const char* utf8) { return QString::fromUtf8(utf8); }

// As in the helpers below, `parent` owns the new widget and deletes it, so callers keep the
// reference or its address but must not delete it, nor use it after the parent is gone.
QLabel& add_label(QWidget& parent, const char* text, const QFont& font) {
    auto* label = new QLabel(qt_text(text), &parent);
    label->setFont(font);
    return *label;
}

QLineEdit& add_entry(QWidget& parent, const char* initial_text) {
    auto* entry = new QLineEdit(&parent);
    entry->setText(qt_text(initial_text));
    return *entry;
}

QCheckBox& add_check_box(QWidget& parent, const char* text, bool ticked) {
    auto* box = new QCheckBox(qt_text(text), &parent);
    box->setChecked(ticked);
    return *box;
}

// `enabled` is only the starting state; set_downloads_enabled() later switches on the buttons that
// start disabled.
QPushButton& add_button(QWidget& parent, const char* text, Accent accent, bool enabled) {
    auto* button = new QPushButton(qt_text(text), &parent);
    set_accent(*button, accent);
    button->setEnabled(enabled);
    button->setCursor(Qt::PointingHandCursor);
    return *button;
}

// A plain frame with a box layout, stacked by the returned builder.
template <typename Layout>
QWidget& add_frame(QWidget& parent, Layout*& layout) {
    // The type of the pointer passed as `layout` picks the layout class: a QHBoxLayout pointer
    // gives a row. The pointer is overwritten, and the frame owns the layout it then points to.
    auto* frame = new QWidget(&parent);
    layout = new Layout(frame);
    // A layout starts with the style's own margins, which would indent the frame's contents
    // against the widgets above and below it.
    layout->setContentsMargins(0, 0, 0, 0);
    return *frame;
}

}  // namespace

void MathPracticeApp::create_widgets() {
    create_menu_bar();
    create_tool_bar();

    main_frame = new QWidget(&root);
    main_frame->setObjectName(QStringLiteral("main_frame"));
    root.setCentralWidget(main_frame);
    auto* main_layout = new QHBoxLayout(main_frame);
    // Margin 10 all round, plus each panel's 10 above and below and 5 towards the other panel.
    main_layout->setContentsMargins(10, 20, 10, 20);
    main_layout->setSpacing(5 + 5);

    left_panel = new QGroupBox(qt_text("⚙️ 练习题设置"), main_frame);
    left_panel->setFont(style.frame_caption);
    auto* left_layout = new QVBoxLayout(left_panel);
    left_layout->setContentsMargins(0, 0, 0, 0);
    settings_area_ = std::make_unique<SettingsArea>(*left_panel, console_);
    left_canvas = settings_area_->widget();
    left_canvas->setFont(style.default_font);
    left_layout->addWidget(left_canvas);

    left_content = new QWidget(left_canvas);
    left_content->setFont(style.default_font);
    build_settings_widgets(*left_content);
    settings_area_->set_content(*left_content);
    main_layout->addWidget(left_panel, 1);

    right_panel = new QGroupBox(qt_text("📋 题目预览"), main_frame);
    right_panel->setFont(style.frame_caption);
    build_preview_pane(*right_panel);
    main_layout->addWidget(right_panel, 1);

    show_welcome();
    settings_area_->finish(*left_content);
    set_minimum_window_size();
}

// The smallest window in which nothing overlaps or is cut: the settings panel as wide as its
// widest row plus what the scrollable area keeps around the inner frame, the preview as wide as a
// row of four questions of three-digit numbers, the panels of equal width, and high enough for
// the preview's heading, information line and a few rows (the settings scroll). The settings
// panel is never narrower than its own part of this.
void MathPracticeApp::set_minimum_window_size() {
    // The inner frame is the panel's width less 40, but never wider than the canvas, which
    // leaves the panel's frame, the canvas's two margins of 15, the scroll bar and its margin of 5.
    const QMargins settings_frame = left_panel->contentsMargins();
    const int scroll_bar = left_panel->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int settings_inset =
        std::max(40, settings_frame.left() + settings_frame.right() + 15 + 15 + scroll_bar + 5);
    const int settings_width = left_content->minimumSizeHint().width() + settings_inset;

    const std::vector<QString> sample(preview_questions_per_row, QStringLiteral("100 - 100 ="));
    PreviewColumns columns(sample, preview_formats.at(std::string(preview_tags::question)));
    const QMargins panel = right_panel->contentsMargins();
    const int row_width = static_cast<int>(std::ceil(
        columns.field_width() * (preview_questions_per_row - 1) + columns.text_width(sample[0])));
    const int preview_width =
        row_width + panel.left() + panel.right() + 2 * 15 + 2 * preview_text->frameWidth() +
        2 * static_cast<int>(std::ceil(preview_text->document()->documentMargin())) +
        preview_text->style()->pixelMetric(QStyle::PM_ScrollBarExtent);

    // A window made smaller than this minimum to fit a small screen (centre_on_screen) keeps
    // the settings whole and gives the preview what is left, its rows wrapping, down to very
    // little (at 200 % on a 1280 × 800 laptop, a few characters' width).
    left_panel->setMinimumWidth(settings_width);
    preview_tabs->setMinimumWidth(QFontMetrics(window_font(11)).horizontalAdvance(u'0') * 10);
    const int panel_width = std::max(settings_width, preview_width);
    const QFontMetrics lines(window_font(11));
    const int preview_height = 12 * lines.lineSpacing();
    const int tool_bar_height = tool_bar != nullptr ? tool_bar->sizeHint().height() : 0;
    root.setMinimumSize(2 * panel_width + 10 + 10 + 10,
                        root.menuBar()->sizeHint().height() + tool_bar_height + 20 + 20 +
                            panel.top() + panel.bottom() + 2 * 15 + preview_height);
}

void MathPracticeApp::build_settings_widgets(QWidget& content) {
    auto* column = new QVBoxLayout(&content);
    column->setContentsMargins(0, 0, 0, 0);
    BoxStack stack(*column);
    build_name_and_class(content, stack);
    build_operations(content, stack);
    build_digit_limit(content, stack);
    build_number_range(content, stack);
    build_question_count(content, stack);
    build_command_buttons(content, stack);
    build_more_options(content, stack);
    build_section_panel(content, stack);
    stack.finish();
}

// 1: name and class, one row of four cells at their natural widths.
void MathPracticeApp::build_name_and_class(QWidget& content, BoxStack& stack) {
    QHBoxLayout* info_row = nullptr;
    QWidget& info_frame = add_frame(content, info_row);
    // Replaces the zero margins from add_frame() with 5 below the row, in addition to the spacing
    // given when the frame is stacked.
    info_row->setContentsMargins(0, 0, 0, 5);
    BoxStack info(*info_row);
    info.add(add_label(info_frame, "📝 姓名:", style.field_heading));
    student_name = &add_entry(info_frame, "");
    set_width_in_characters(*student_name, 14);
    info.add(*student_name, {5, 0});
    info.add(add_label(info_frame, "🏫 班级:", style.field_heading), {20, 0});
    student_class = &add_entry(info_frame, "");
    set_width_in_characters(*student_class, 14);
    info.add(*student_class, {5, 0});
    info.finish();
    stack.add(info_frame, {0, 15});
}

// 2, 3: the operations.
void MathPracticeApp::build_operations(QWidget& content, BoxStack& stack) {
    stack.add(add_label(content, "🔢 运算类型:", style.field_heading), {0, 5}, Qt::AlignLeft);
    QHBoxLayout* operator_row = nullptr;
    QWidget& operator_frame = add_frame(content, operator_row);
    BoxStack operators(*operator_row);
    // Addition and subtraction start ticked. The boxes are independent, so any mix can be chosen,
    // even none; sheet_settings() passes the four states on as they are.
    op_add = &add_check_box(operator_frame, "加法 (+)", true);
    op_sub = &add_check_box(operator_frame, "减法 (-)", true);
    op_mul = &add_check_box(operator_frame, "乘法 (×)", false);
    op_div = &add_check_box(operator_frame, "除法 (÷)", false);
    for (QCheckBox* box : {op_add, op_sub, op_mul, op_div}) {
        operators.add(*box, {5, 5});
    }
    operators.finish();
    stack.add(operator_frame, {0, 15});
}

// 4, 5: the digit limit, a list that takes no typing.
void MathPracticeApp::build_digit_limit(QWidget& content, BoxStack& stack) {
    stack.add(add_label(content, "📏 数字位数:", style.field_heading), {0, 5}, Qt::AlignLeft);
    digits_combo = new QComboBox(&content);
    digits_combo->setEditable(false);
    // The wording is also the value: digits_var() hands the shown text to the generation code, and
    // show_sheet_settings() searches for it. Changing a choice here means changing what those
    // compare with.
    for (const char* choice : {"不限制", "1位数", "2位数", "3位数"}) {
        digits_combo->addItem(qt_text(choice));
    }
    digits_combo->setCurrentIndex(0);
    stack.add(*digits_combo, {0, 15});
}

// 6, 7: the number range.
void MathPracticeApp::build_number_range(QWidget& content, BoxStack& stack) {
    stack.add(add_label(content, "🎯 数字范围:", style.field_heading), {0, 5}, Qt::AlignLeft);
    QHBoxLayout* range_row = nullptr;
    QWidget& range_frame = add_frame(content, range_row);
    BoxStack range(*range_row);
    range.add(add_label(range_frame, "最小值:", style.label));
    // The entry has no validator. Whatever is typed, even nothing, goes on as text through
    // sheet_settings().
    min_value = &add_entry(range_frame, "1");
    set_width_in_characters(*min_value, 10);
    range.add(*min_value, {5, 5});
    range.add(add_label(range_frame, "最大值:", style.label), {10, 0});
    max_value = &add_entry(range_frame, "100");
    set_width_in_characters(*max_value, 10);
    range.add(*max_value, {5, 5});
    range.finish();
    stack.add(range_frame, {0, 15});
}

// 8, 9: the question count.
void MathPracticeApp::build_question_count(QWidget& content, BoxStack& stack) {
    stack.add(add_label(content, "📊 题目数量:", style.field_heading), {0, 5}, Qt::AlignLeft);
    // Free text like the range entries; it is passed on unparsed.
    question_count = &add_entry(content, "24");
    stack.add(*question_count, {0, 15});
}

// 10 to 13: a separator, then the three commands.
void MathPracticeApp::build_command_buttons(QWidget& content, BoxStack& stack) {
    auto* separator = new QFrame(&content);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    stack.add(*separator, {20, 20});

    generate_btn = &add_button(content, "🚀 生成练习题", Accent::primary, true);
    stack.add(*generate_btn, {10, 10});
    // Both downloads start disabled because there are no questions yet; generate_questions()
    // enables them, along with their menu entries, after it has stored and shown a result.
    download_worksheet_btn = &add_button(content, "📄 下载练习题PDF", Accent::success, false);
    stack.add(*download_worksheet_btn, {5, 5});
    download_answer_btn = &add_button(content, "📝 下载答案卡PDF", Accent::info, false);
    stack.add(*download_answer_btn, {5, 5});

    // The window is the context object, so this connection ends when the window is destroyed.
    QObject::connect(generate_btn, &QPushButton::clicked, &root, [this] { generate_questions(); });
    // Enter in any entry generates, as the button would.
    for (QLineEdit* entry : {student_name, student_class, min_value, max_value, question_count}) {
        // Goes through the button's click(), so Enter takes the same single route to
        // generate_questions() and does nothing while the button is disabled.
        QObject::connect(entry, &QLineEdit::returnPressed, generate_btn, &QPushButton::click);
    }
    QObject::connect(download_worksheet_btn, &QPushButton::clicked, &root,
                     [this] { download_worksheet(); });
    QObject::connect(download_answer_btn, &QPushButton::clicked, &root,
                     [this] { download_answer(); });
}

// 14: the further options, after everything else, collapsed.
void MathPracticeApp::build_more_options(QWidget& content, BoxStack& stack) {
    more_options = std::make_unique<MoreOptions>(content, style.field_heading);
    stack.add(*more_options->toggle, {15, 5}, Qt::AlignLeft);
    stack.add(*more_options->body, {0, 5});
    QObject::connect(more_options->toggle, &QToolButton::toggled, &root, [this] {
        // Once the layout has taken the section in, the scroll region follows it.
        QTimer::singleShot(0, &root, [this] { settings_area_->refresh(); });
    });
    QObject::connect(more_options->class_set_btn, &QPushButton::clicked, &root,
                     [this] { generate_class_set(); });
    more_options->on_preset([this](const SheetDescription& sheet) {
        show_sheet(sheet);
        sheet_path_.reset();
    });
    // The further options follow the operations and the kinds that they apply to.
    for (QCheckBox* box :
         {op_add, op_sub, op_mul, op_div, more_options->two_steps, more_options->divisors}) {
        QObject::connect(box, &QCheckBox::toggled, &root, [this] { update_applicable_options(); });
    }
    QObject::connect(more_options->fractions, &QComboBox::currentIndexChanged, &root,
                     [this] { update_applicable_options(); });
    update_applicable_options();
}

void MathPracticeApp::update_applicable_options() {
    more_options->update_applicable(GenerateSettings{.add = op_add->isChecked(),
                                                     .subtract = op_sub->isChecked(),
                                                     .multiply = op_mul->isChecked(),
                                                     .divide = op_div->isChecked()});
}

SheetSectionSettings MathPracticeApp::sheet_settings() const {
    // The settings that no widget shows stay as the section has them.
    SheetSectionSettings section = editor_.selected_section();
    section.page = editor_.sheet().page;
    if (section_panel) section.heading = section_panel->heading->text().toStdString();
    section.settings = GenerateSettings{
        .add = op_add->isChecked(),
        .subtract = op_sub->isChecked(),
        .multiply = op_mul->isChecked(),
        .divide = op_div->isChecked(),
        .digits_choice = digits_var(),
        .min_text = min_value->text().toStdString(),
        .max_text = max_value->text().toStdString(),
        .count_text = question_count->text().toStdString(),
    };
    more_options->read_section(section);
    return section;
}

void MathPracticeApp::show_sheet_settings(const SheetSectionSettings& section) {
    const GenerateSettings& settings = section.settings;
    op_add->setChecked(settings.add);
    op_sub->setChecked(settings.subtract);
    op_mul->setChecked(settings.multiply);
    op_div->setChecked(settings.divide);
    const int digits = digits_combo->findText(QString::fromStdString(settings.digits_choice));
    digits_combo->setCurrentIndex(digits < 0 ? 0 : digits);
    min_value->setText(QString::fromStdString(settings.min_text));
    max_value->setText(QString::fromStdString(settings.max_text));
    question_count->setText(QString::fromStdString(settings.count_text));
    more_options->show_section(section);
    if (section_panel) section_panel->heading->setText(QString::fromStdString(section.heading));
    update_applicable_options();
}

void MathPracticeApp::build_preview_pane(QWidget& parent) {
    auto* panel_layout = new QVBoxLayout(&parent);
    panel_layout->setContentsMargins(0, 0, 0, 0);
    auto* right_content = new QWidget(&parent);
    right_content->setFont(style.default_font);
    panel_layout->addWidget(right_content);
    auto* content_layout = new QVBoxLayout(right_content);
    content_layout->setContentsMargins(15, 15, 15, 15);

    // The text preview first, the pages as they will print beside it.
    preview_tabs = new QTabWidget(right_content);
    preview_text = new QPlainTextEdit(preview_tabs);
    preview_text->setWordWrapMode(QTextOption::WordWrap);
    // Nothing is undone in the preview, and a long one would keep every insertion for it.
    preview_text->setUndoRedoEnabled(false);
    preview_text->setFont(window_font(11));
    preview_tabs->addTab(preview_text, QStringLiteral("📝 文字预览"));
    page_preview = std::make_unique<PagePreview>(*preview_tabs, *pdf_generator);
    preview_tabs->addTab(page_preview->widget, QStringLiteral("📄 页面预览"));
    QObject::connect(preview_tabs, &QTabWidget::currentChanged, &root,
                     [this] { page_preview->refresh(); });
    content_layout->addWidget(preview_tabs);

    QTextCharFormat title;
    title.setFont(window_font(14, true));
    QTextCharFormat question;
    question.setFont(window_font(11));
    QTextCharFormat info;
    info.setFont(window_font(9));
    info.setForeground(QColor(QStringLiteral("gray")));
    preview_formats = {{std::string(preview_tags::title), title},
                       {std::string(preview_tags::question), question},
                       {std::string(preview_tags::info), info}};
}

// Replaces the whole preview. With `columns` null, question rows go in as plain text; otherwise
// each question run must be exactly one row, since the rows are matched to the measured questions
// by counting.
void MathPracticeApp::write_preview(const std::vector<PreviewRun>& runs, PreviewColumns* columns) {
    preview_text->clear();
    QTextCursor cursor(preview_text->document());
    // Groups all insertions into one edit, so the document is laid out once at the end and not
    // after every run.
    cursor.beginEditBlock();
    std::size_t first_question = 0;
    for (const PreviewRun& run : runs) {
        const auto format = preview_formats.find(run.tag);
        const QString text = QString::fromStdString(run.text);
        if (columns != nullptr && run.tag == preview_tags::question) {
            columns->insert_row(cursor, text, first_question);
            // Moves on by a full row even if the last one is short, which does no harm as no
            // question follows it. With four to a row, ten questions start rows at 0, 4 and 8.
            first_question += preview_questions_per_row;
            continue;
        }
        cursor.insertText(text,
                          format != preview_formats.end() ? format->second : QTextCharFormat());
    }
    cursor.endEditBlock();
}

void MathPracticeApp::show_welcome() { write_preview(welcome_runs()); }

void MathPracticeApp::display_questions(const std::optional<std::string>& hint) {
    std::vector<QString> texts;
    texts.reserve(current_questions_data.size());
    for (const Question& question : current_questions_data) {
        texts.push_back(QString::fromStdString(question.text()));
    }
    // Lining up costs eight pieces of text a row instead of one; past this many questions the
    // rows go in plainly, so that a long list still shows at once.
    constexpr std::size_t aligned_questions = 10000;
    std::optional<PreviewColumns> columns;
    if (texts.size() <= aligned_questions) {
        columns.emplace(texts, preview_formats.at(std::string(preview_tags::question)));
    }
    std::vector<PreviewRun> runs =
        question_preview_runs(current_questions_data, student_name->text().toStdString(),
                              student_class->text().toStdString());
    if (hint) runs.push_back(PreviewRun{*hint + "\n", std::string(preview_tags::info)});
    write_preview(runs, columns ? &*columns : nullptr);
}

// The list takes no typing, so this is one of the texts added in build_digit_limit().
std::string MathPracticeApp::digits_var() const {
    return digits_combo->currentText().toStdString();
}

}  // namespace mathpractice
