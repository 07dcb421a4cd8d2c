/*
 * Turns the generator's font file into a QFont by loading it into Qt and picking the family at the
 * face's index.
 */
#include "app/print/document_font.hpp"

#include "commands/document_types.hpp"

#include <QFontDatabase>
#include <QString>
#include <QStringList>

namespace mathpractice {

QFont qt_document_font(const PDFGenerator& generator) {
    const auto& file = generator.chinese_font_file();
    if (file) {
        const int id = QFontDatabase::addApplicationFont(QString::fromStdString(file->path));
        // A file Qt cannot load gives id -1 and an empty list here, which leads to the fallback
        // below.
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        // A collection lists the families of its faces in face order.
        const qsizetype face = file->face_index.value_or(0);
        if (!families.isEmpty()) {
            QFont font(families.value(face, families.constFirst()));
            font.setStyleStrategy(QFont::PreferMatch);
            return font;
        }
    }
    return QFont(QStringLiteral("Helvetica"));
}

}  // namespace mathpractice
