/*
 * Searches a short list of folders for Qt's base catalogue and installs the first one that loads,
 * handing its ownership to the application.
 */
#include "app/qt_translation.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <memory>

namespace mathpractice {

bool install_qt_chinese_translation(QCoreApplication& application) {
    const QString program_folder = QCoreApplication::applicationDirPath();
    const QStringList folders = {
        QLibraryInfo::path(QLibraryInfo::TranslationsPath),
        program_folder + QStringLiteral("/translations"),
        program_folder + QStringLiteral("/../share/qt6/translations"),
    };
    for (const QString& folder : folders) {
        // A fresh translator for each folder; one that fails to load is freed at the end of its
        // round.
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(QStringLiteral("qtbase_zh_CN"), QDir::cleanPath(folder))) {
            translator->setParent(&application);  // the application owns it from here on
            // Ends the search even when installing returns false.
            return QCoreApplication::installTranslator(translator.release());
        }
    }
    return false;
}

}  // namespace mathpractice
