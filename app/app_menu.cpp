// The help menu and the About box.

#include "app/about_text.hpp"
#include "app/math_practice_app.hpp"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace mathpractice {

void MathPracticeApp::create_menu_bar() {
    QMenuBar* menu_bar = root.menuBar();
    QMenu* help_menu = menu_bar->addMenu(QStringLiteral("使用帮助"));
    // The text after the tab is shown as the entry's accelerator; the key itself is bound on the
    // window below, so that it works wherever the focus is.
    QAction* about = help_menu->addAction(QStringLiteral("关于\tF1"));
    QObject::connect(about, &QAction::triggered, &root, [this] { show_about(); });

    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), &root);
    f1->setContext(Qt::WindowShortcut);
    QObject::connect(f1, &QShortcut::activated, &root, [this] { show_about(); });
}

void MathPracticeApp::show_about() {
    dialogs_.show_message({MessageKind::information, "关于", about_text(website_host())});
}

}  // namespace mathpractice
