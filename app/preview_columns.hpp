#pragma once
// Question rows of the preview whose columns line up on screen.
//
// A row holds each question text padded with spaces to 20 characters. In the pane's proportional
// font 20 characters are not one width, so each field's padding is drawn wider or narrower (the
// font's word spacing) until every padded field is the same width on screen. The characters stay
// exactly those of the row.

#include <QFont>
#include <QHash>
#include <QString>
#include <QTextCharFormat>

#include <map>
#include <vector>

class QTextCursor;

namespace mathpractice {

class PreviewColumns {
  public:
    // `texts` are the question texts in preview order, shown in `format`.
    PreviewColumns(const std::vector<QString>& texts, const QTextCharFormat& format);

    // Inserts `row`, whose fields are the texts from `first` on in order, each followed by its
    // padding; whatever follows the last field (the line breaks) is inserted plainly. A row
    // that does not read so is inserted plainly whole.
    void insert_row(QTextCursor& cursor, const QString& row, std::size_t first);

    // The width of one padded field on screen, in pixels.
    double field_width() const { return field_width_; }
    // The width of a text of the row on screen, in pixels.
    double text_width(const QString& text) { return width(text); }

  private:
    // The text's width on screen; a long preview repeats its texts, so each is measured once.
    double width(const QString& text);
    // The format of `count` padding spaces after a text `text_width` wide.
    const QTextCharFormat& padding_format(double text_width, qsizetype count);

    const std::vector<QString>& texts_;
    QTextCharFormat format_;
    QFont font_;
    double field_width_ = 0;
    // By word spacing in Qt's steps; a long preview shares a few of them.
    std::map<int, QTextCharFormat> padding_formats_;
    QHash<QString, double> widths_;
};

}  // namespace mathpractice
