// Runs the window tests inside one QApplication, off screen unless told otherwise.

#include "app/qt_translation.hpp"
#include "app/theme.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QtGlobal>

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    mathpractice::apply_theme(application);
    mathpractice::install_qt_chinese_translation(application);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
