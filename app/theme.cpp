/*
 * Gives the application a light flat look through one style sheet, a font family with fallbacks
 * and coloured buttons. apply_theme installs the sheet for the whole application, while set_accent
 * only stores a text property on a button, which the sheet's attribute selectors match to pick its
 * colours. The accent words must therefore stay the same in accent_name and in the sheet.
 */
#include "app/theme.hpp"

#include <QApplication>
#include <QPushButton>
#include <QStringList>
#include <QStyleFactory>
#include <QVariant>

namespace mathpractice {

namespace {

constexpr const char* accent_property = "accent";

const char* accent_name(Accent accent) {
    switch (accent) {
        case Accent::primary:
            return "primary";
        case Accent::success:
            return "success";
        case Accent::info:
            return "info";
    }
    // Reached only by a value outside the enumerators, which then counts as primary.
    return "primary";
}

}  // namespace

QFont window_font(int point_size, bool bold) {
    QFont font(QString::fromUtf8(window_font_family), point_size);
    font.setBold(bold);
    return font;
}

// A button without an accent keeps the dark QPushButton background; the attribute selectors are
// more specific, so they override it where the property matches. A state adds further weight: a
// success button is #3fb618, but #9fdb8c once disabled.
QString theme_style_sheet() {
    // Cosmo's palette: white ground, blue primary, green success, violet info.
    return QStringLiteral(R"(
QMainWindow, QWidget#main_frame { background: #ffffff; }
QGroupBox {
    border: 1px solid #dee2e6;
    margin-top: 14px;
    padding-top: 4px;
}
QGroupBox::title {
    subcontrol-origin: margin;
    subcontrol-position: top left;
    left: 10px;
    padding: 0 4px;
    color: #373a3c;
}
QLineEdit {
    border: 1px solid #ced4da;
    padding: 4px 6px;
    background: #ffffff;
    selection-background-color: #2780e3;
}
QLineEdit:focus { border-color: #2780e3; }
QComboBox QAbstractItemView {
    border: 1px solid #ced4da;
    selection-background-color: #2780e3;
    selection-color: #ffffff;
}
QTextEdit { border: 1px solid #ced4da; background: #ffffff; }
QPushButton {
    border: none;
    padding: 8px 12px;
    color: #ffffff;
    background: #373a3c;
}
QPushButton[accent="primary"] { background: #2780e3; }
QPushButton[accent="primary"]:hover { background: #2170c7; }
QPushButton[accent="primary"]:pressed { background: #1b5ea6; }
QPushButton[accent="success"] { background: #3fb618; }
QPushButton[accent="success"]:hover { background: #369b14; }
QPushButton[accent="success"]:pressed { background: #2c7f11; }
QPushButton[accent="info"] { background: #9954bb; }
QPushButton[accent="info"]:hover { background: #8347a1; }
QPushButton[accent="info"]:pressed { background: #6d3b86; }
QPushButton:disabled { color: #f0f0f0; }
QPushButton[accent="success"]:disabled { background: #9fdb8c; }
QPushButton[accent="info"]:disabled { background: #ccaadd; }
QMenuBar { background: #f8f9fa; }
QMenuBar::item:selected, QMenu::item:selected { background: #2780e3; color: #ffffff; }
)");
}

void apply_theme(QApplication& application) {
    // The factory returns null for a style it cannot create; the current style then stays and the
    // sheet is still applied.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        application.setStyle(fusion);  // the application takes ownership
    }
    // Faces with the same role on other systems, tried in this order when the family is missing.
    QFont::insertSubstitutions(
        QString::fromUtf8(window_font_family),
        {QStringLiteral("PingFang SC"), QStringLiteral("Noto Sans CJK SC"),
         QStringLiteral("Source Han Sans SC"), QStringLiteral("WenQuanYi Micro Hei"),
         QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("SimHei")});
    application.setStyleSheet(theme_style_sheet());
}

void set_accent(QPushButton& button, Accent accent) {
    // Qt does not re-evaluate property selectors by itself when a property changes, so mark a
    // button before it is first shown.
    button.setProperty(accent_property, QString::fromLatin1(accent_name(accent)));
}

// An unmarked button gives an invalid QVariant, which converts to an empty string.
QString accent_of(const QPushButton& button) { return button.property(accent_property).toString(); }

}  // namespace mathpractice
