#pragma once
// The documents' font on Qt's side, for painting pages with QPainter.

#include <QFont>

namespace mathpractice {

class PDFGenerator;

// The face that the document builder's font search accepted, loaded into Qt from its file (the
// face of a collection by its index), or Qt's "Helvetica" when the builder fell back to the
// built-in one or Qt cannot load the file.
QFont qt_document_font(const PDFGenerator& generator);

}  // namespace mathpractice
