// The window program: themed top-level window, the application on it, centred, event loop.

#include "app/console.hpp"
#include "app/math_practice_app.hpp"
#include "app/qt_translation.hpp"
#include "app/theme.hpp"
#include "app/window_placement.hpp"

#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <QtGlobal>

#include <iostream>

int main(int argc, char* argv[]) {
    mathpractice::prepare_console();

    QApplication application(argc, argv);
    mathpractice::apply_theme(application);
    mathpractice::install_qt_chinese_translation(application);
    QMainWindow root;

    std::cout << "启动主程序\n";
    mathpractice::MathPracticeApp app(root);

    mathpractice::centre_on_screen(root);
    root.show();

    // For the start-up benchmark: close the window as soon as the event loop runs.
    if (!qEnvironmentVariableIsEmpty("MATH_PRACTICE_EXIT_AFTER_START")) {
        QTimer::singleShot(0, &root, [&root] { root.close(); });
    }
    return QApplication::exec();
}
