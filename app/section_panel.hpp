#pragma once
// The "📑 练习单（多节）" group below the further options, closed at start: the sheet's title,
// the selected section's heading and the list of sections with the buttons that change it. The
// widgets only; the window keeps the sheet (app/sheet_editor.hpp) and fills the list.

#include <QString>

#include <vector>

class QFont;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class QWidget;

namespace mathpractice {

class SectionPanel {
  public:
    // Builds the toggle and the hidden body inside `content`; the caller stacks them.
    SectionPanel(QWidget& content, const QFont& heading);

    QToolButton* toggle = nullptr;  // "📑 练习单（多节）", shows and hides the body
    QWidget* body = nullptr;
    QLineEdit* title = nullptr;    // the sheet's title, empty for the usual titles
    QLineEdit* heading = nullptr;  // the selected section's heading
    QListWidget* list = nullptr;   // one row a section: its heading, count and a summary
    QPushButton* add_btn = nullptr;
    QPushButton* duplicate_btn = nullptr;
    QPushButton* remove_btn = nullptr;
    QPushButton* up_btn = nullptr;
    QPushButton* down_btn = nullptr;

    // Shows the rows, `selected` chosen, without telling the list's selection handlers, and
    // enables the buttons that can do something.
    void show_rows(const std::vector<QString>& rows, int selected);
    // Opens or closes the group.
    void set_open(bool open);
};

}  // namespace mathpractice
