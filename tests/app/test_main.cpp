// Runs the window tests inside one QApplication, off screen unless told otherwise.

#include "app/qt_translation.hpp"
#include "app/theme.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QtGlobal>

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
#ifdef _WIN32
    // On Windows the offscreen platform draws only with the fonts of the folder that
    // QT_QPA_FONTDIR names (none without it, so every text would measure as nothing): the
    // system's fonts unless the test run names another folder.
    if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR")) {
        const QString windows = qEnvironmentVariable("WINDIR", QStringLiteral("C:/Windows"));
        qputenv("QT_QPA_FONTDIR",
                QDir::toNativeSeparators(QDir(windows).filePath("Fonts")).toUtf8());
    }
#endif
    QApplication application(argc, argv);
    mathpractice::apply_theme(application);
    mathpractice::install_qt_chinese_translation(application);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
