/*
 * Builds the widgets of a collapsible group and keeps them in step with a list of rows. The
 * constructor creates a toggle and a hidden body and connects them, so opening and closing runs
 * through the toggle's signal alone. Changes to the sheet come in as finished texts through
 * show_rows, which refills the list and sets which buttons can be pressed. The buttons get no
 * handlers here.
 */
#include "app/section_panel.hpp"

#include "commands/sheet_file.hpp"

#include <QFont>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace mathpractice {

namespace {

QString qt_text(const char* utf8) { return QString::fromUtf8(utf8); }

QPushButton& button(QWidget& parent, const char* text, const char* tip) {
    auto* made = new QPushButton(qt_text(text), &parent);
    made->setToolTip(qt_text(tip));
    made->setCursor(Qt::PointingHandCursor);
    return *made;
}

}  // namespace

// Toggle and body are children of `content`, which deletes them; the panel holds plain pointers.
// The toggled handler captures `this`, so the panel must stay at its address while the widgets can
// still signal.
SectionPanel::SectionPanel(QWidget& content, const QFont& heading_font) {
    toggle = new QToolButton(&content);
    toggle->setText(qt_text("📑 练习单（多节）"));
    toggle->setFont(heading_font);
    toggle->setCheckable(true);
    toggle->setChecked(false);
    toggle->setArrowType(Qt::RightArrow);
    toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toggle->setAutoRaise(true);
    toggle->setToolTip(
        qt_text("一张练习单分几节：每节有自己的标题和设置，如口算、竖式、有余数除法"));

    body = new QWidget(&content);
    // Must agree with the unchecked toggle above, because the handler runs only when the state
    // changes.
    body->setVisible(false);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(5, 0, 0, 0);
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    title = new QLineEdit(body);
    title->setPlaceholderText(qt_text("不填：用平常的标题"));
    title->setToolTip(qt_text("练习题和答案卡的标题，如“三年级计算练习”"));
    form->addRow(qt_text("练习单标题:"), title);
    heading = new QLineEdit(body);
    heading->setPlaceholderText(qt_text("如“一、口算”"));
    heading->setToolTip(qt_text("选中那一节的标题，写在这一节的题目上面"));
    form->addRow(qt_text("本节标题:"), heading);
    column->addLayout(form);

    list = new QListWidget(body);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setToolTip(qt_text("上面的设置和更多选项改的是选中的那一节"));
    list->setMinimumHeight(90);
    column->addWidget(list);

    auto* buttons = new QHBoxLayout;
    add_btn = &button(*body, "➕ 添加", "在选中的一节后面添加一节");
    duplicate_btn = &button(*body, "复制", "在选中的一节后面添加它的副本");
    remove_btn = &button(*body, "删除", "删除选中的一节");
    up_btn = &button(*body, "上移", "选中的一节往前移");
    down_btn = &button(*body, "下移", "选中的一节往后移");
    for (QPushButton* made : {add_btn, duplicate_btn, remove_btn, up_btn, down_btn}) {
        buttons->addWidget(made);
    }
    column->addLayout(buttons);

    // With `body` as context, the connection ends when the body is destroyed.
    QObject::connect(toggle, &QToolButton::toggled, body, [this](bool open) {
        toggle->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        body->setVisible(open);
    });
}

void SectionPanel::show_rows(const std::vector<QString>& rows, int selected) {
    // clear() and setCurrentRow() would otherwise report selection changes in the middle of the
    // refill.
    const QSignalBlocker quiet(list);
    list->clear();
    for (const QString& row : rows) list->addItem(row);
    list->setCurrentRow(selected);
    const int count = static_cast<int>(rows.size());
    add_btn->setEnabled(rows.size() < max_sheet_sections);
    duplicate_btn->setEnabled(rows.size() < max_sheet_sections);
    // With three rows and row 0 selected, remove and down are enabled and up is not; a lone row
    // disables all three.
    remove_btn->setEnabled(count > 1);
    up_btn->setEnabled(selected > 0);
    down_btn->setEnabled(selected + 1 < count);
}

// Goes through toggled, so arrow and body follow; setting the state it already has does nothing.
void SectionPanel::set_open(bool open) { toggle->setChecked(open); }

}  // namespace mathpractice
