// The menus: the file menu with the sheet files, the commands and their shortcuts, the marking
// menu, then the help menu with the user guide and the About box; the tool bar of the file
// menu's commands.

#include "app/about_text.hpp"
#include "app/help_dialog.hpp"
#include "app/math_practice_app.hpp"

#include <QAction>
#include <QKeySequence>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QToolBar>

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

    // The gradebook's marking, between the file menu and the help menu, which stays last.
    QMenu* marks_menu = menu_bar->addMenu(QStringLiteral("批改"));
    add_command(*marks_menu, "✅ 批改…", QKeySequence(), root, [this] { mark_sheets(); });
    add_command(*marks_menu, "🔁 错题重练…", QKeySequence(), root, [this] { make_reviews(); });
    add_command(*marks_menu, "📷 扫描批改…", QKeySequence(), root, [this] { mark_scans(); });
    add_command(*marks_menu, "📊 班级情况", QKeySequence(), root, [this] { show_class_report(); });
    marks_menu->addSeparator();
    add_command(*marks_menu, "删除记录…", QKeySequence(), root, [this] { forget_records(); });

    QMenu* help_menu = menu_bar->addMenu(QStringLiteral("使用帮助"));
    // F1 stays the About box's key; the guide has Shift+F1.
    add_command(*help_menu, "使用说明", QKeySequence(Qt::SHIFT | Qt::Key_F1), root,
                [this] { show_user_guide(); });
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
    open_sheet_action =
        &add_command(*file_menu, "📂 打开练习单…", QKeySequence(Qt::CTRL | Qt::Key_O), root,
                     [this] { open_sheet(); });
    // Ctrl+S saves the worksheet, so the sheet file has Ctrl+Alt+S.
    save_sheet_action =
        &add_command(*file_menu, "💾 保存练习单…", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S),
                     root, [this] { save_sheet(); });
    save_sheet_as_action =
        &add_command(*file_menu, "另存为…", QKeySequence(), root, [this] { save_sheet_as(); });
    recent_sheets_menu = file_menu->addMenu(QStringLiteral("最近的练习单"));
    // Filled when it opens, so that start-up reads no settings.
    QObject::connect(recent_sheets_menu, &QMenu::aboutToShow, &root,
                     [this] { fill_recent_menu(*recent_sheets_menu); });
    file_menu->addSeparator();
    generate_action = &add_command(*file_menu, "🚀 生成练习题", QKeySequence(Qt::CTRL | Qt::Key_G),
                                   root, [this] { generate_btn->click(); });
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
    add_command(*file_menu, "按编号重印…", QKeySequence(), root, [this] { reprint_by_code(); });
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

// Below the menu bar, the file menu's commands, so that they stay in reach however far the
// settings are scrolled.
void MathPracticeApp::create_tool_bar() {
    tool_bar = new QToolBar(QStringLiteral("文件"), &root);
    tool_bar->setObjectName(QStringLiteral("file_tool_bar"));
    tool_bar->setMovable(false);
    tool_bar->setFloatable(false);
    tool_bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tool_bar->setContextMenuPolicy(Qt::PreventContextMenu);
    for (QAction* action :
         {open_sheet_action, save_sheet_action, generate_action, download_worksheet_action,
          download_answer_action, print_worksheet_action}) {
        tool_bar->addAction(action);
    }
    root.addToolBar(Qt::TopToolBarArea, tool_bar);
}

void MathPracticeApp::show_user_guide() { dialogs_.show_user_guide(); }

void MathPracticeApp::show_about() {
    dialogs_.show_message({MessageKind::information, "关于", about_text(website_host())});
}

}  // namespace mathpractice
