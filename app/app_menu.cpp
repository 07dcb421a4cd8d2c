// The menus: the file menu with the commands and their shortcuts, then the help menu and the
// About box.

#include "app/about_text.hpp"
#include "app/math_practice_app.hpp"

#include <QAction>
#include <QKeySequence>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>

namespace mathpractice {

namespace {

// A menu entry with a window-wide shortcut that runs `command`.
template <typename Command>
QAction& add_command(QMenu& menu, const char* text, const QKeySequence& shortcut, QObject& owner,
                     Command command) {
    QAction* action = menu.addAction(QString::fromUtf8(text));
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, &owner, command);
    return *action;
}

}  // namespace

void MathPracticeApp::create_menu_bar() {
    QMenuBar* menu_bar = root.menuBar();
    create_file_menu(*menu_bar);

    QMenu* help_menu = menu_bar->addMenu(QStringLiteral("使用帮助"));
    // The text after the tab is shown as the entry's accelerator; the key itself is bound on the
    // window below, so that it works wherever the focus is.
    QAction* about = help_menu->addAction(QStringLiteral("关于\tF1"));
    QObject::connect(about, &QAction::triggered, &root, [this] { show_about(); });

    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), &root);
    f1->setContext(Qt::WindowShortcut);
    QObject::connect(f1, &QShortcut::activated, &root, [this] { show_about(); });
}

// The buttons' commands go through the buttons, so that a disabled button stays a no-op
// whichever way it is reached; these entries and the print entries follow the buttons' enabled
// states.
void MathPracticeApp::create_file_menu(QMenuBar& menu_bar) {
    QMenu* file_menu = menu_bar.addMenu(QStringLiteral("文件"));
    add_command(*file_menu, "🚀 生成练习题", QKeySequence(Qt::CTRL | Qt::Key_G), root,
                [this] { generate_btn->click(); });
    download_worksheet_action =
        &add_command(*file_menu, "📄 下载练习题PDF", QKeySequence(Qt::CTRL | Qt::Key_S), root,
                     [this] { download_worksheet_btn->click(); });
    download_answer_action =
        &add_command(*file_menu, "📝 下载答案卡PDF", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                     root, [this] { download_answer_btn->click(); });
    file_menu->addSeparator();
    print_worksheet_action =
        &add_command(*file_menu, "🖨️ 打印练习题…", QKeySequence(Qt::CTRL | Qt::Key_P),
                     root, [this] { print_sheet(SheetKind::worksheet); });
    print_answer_action = &add_command(*file_menu, "🖨️ 打印答案卡…", QKeySequence(),
                                       root, [this] { print_sheet(SheetKind::answer_card); });
    for (QAction* action : command_actions()) {
        action->setEnabled(false);
    }
    file_menu->addSeparator();
    add_command(*file_menu, "👥 全班生成…", QKeySequence(), root, [this] { generate_class_set(); });
}

std::vector<QAction*> MathPracticeApp::command_actions() const {
    return {download_worksheet_action, download_answer_action, print_worksheet_action,
            print_answer_action};
}

void MathPracticeApp::set_downloads_enabled() {
    download_worksheet_btn->setEnabled(true);
    download_answer_btn->setEnabled(true);
    for (QAction* action : command_actions()) {
        action->setEnabled(true);
    }
}

void MathPracticeApp::show_about() {
    dialogs_.show_message({MessageKind::information, "关于", about_text(website_host())});
}

}  // namespace mathpractice
