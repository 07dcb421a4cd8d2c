// The window program: themed top-level window, the application on it, centred, event loop.
// `math-practice FILE` opens the sheet file FILE (.mpsheet or .toml) once the window is up.

#include "app/console.hpp"
#include "app/frame_report.hpp"
#include "app/math_practice_app.hpp"
#include "app/qt_translation.hpp"
#include "app/resource_directory.hpp"
#include "app/running_mark.hpp"
#include "app/theme.hpp"
#include "app/window_placement.hpp"

#include <QApplication>
#include <QMainWindow>
#include <QStringList>
#include <QTimer>
#include <QtGlobal>

#include <iostream>

int main(int argc, char* argv[]) {
    mathpractice::prepare_console();
    const mathpractice::RunningMark running;

    QApplication application(argc, argv);
    mathpractice::apply_theme(application);
    mathpractice::install_qt_chinese_translation(application);
    QMainWindow root;

    std::cout << "启动主程序\n";
    mathpractice::MathPracticeApp app(root);

    mathpractice::centre_on_screen(root);
    root.show();

    // Qt has taken its own options out; the first argument left is a sheet file (in Unicode on
    // every platform). Opened in the event loop, so that its messages stand over the window.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) {
        const QString sheet = arguments.at(1);
        QTimer::singleShot(0, &root, [&app, sheet] {
            app.open_sheet_file(mathpractice::path_from_qstring(sheet));
        });
    }

    // For the start-up benchmark: close the window as soon as the event loop runs.
    if (!qEnvironmentVariableIsEmpty("MATH_PRACTICE_EXIT_AFTER_START")) {
        QTimer::singleShot(0, &root, [&root] { root.close(); });
    }
    // For the Windows tests of scaled screens: the frame and the screen's free area once the
    // window stands, then the end.
    if (!qEnvironmentVariableIsEmpty("MATH_PRACTICE_REPORT_FRAME")) {
        QTimer::singleShot(1500, &root, [&root] {
            mathpractice::report_frame(root, std::cout);
            root.close();
        });
    }
    return QApplication::exec();
}
