#include "app/preview_columns.hpp"

#include <QTextCursor>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace mathpractice {

namespace {

constexpr qsizetype field_characters = 20;

QString spaces(qsizetype count) { return QString(count, QLatin1Char(' ')); }

}  // namespace

PreviewColumns::PreviewColumns(const std::vector<QString>& texts, const QTextCharFormat& format)
    : texts_(texts), format_(format), font_(format.font()) {
    // As wide as the widest text with its padding, the plain row's widest field; texts of 20
    // characters or more have no padding and stand whole, as in the plain row.
    for (const QString& text : texts_) {
        if (text.size() < field_characters) {
            const double padded = width(text) + width(spaces(field_characters - text.size()));
            field_width_ = std::max(field_width_, padded);
        }
    }
}

double PreviewColumns::width(const QString& text) {
    const auto known = widths_.constFind(text);
    if (known != widths_.constEnd()) return *known;
    // Laid out as the pane lays it out, so that the width is the one it will take there.
    QTextLayout layout(text, font_);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return *widths_.insert(text, line.naturalTextWidth());
}

const QTextCharFormat& PreviewColumns::padding_format(double text_width, qsizetype count) {
    // Qt adds a font's word spacing once to each run of spaces, not to every space. A text too
    // wide for the column keeps its spaces whole, so that it never runs into the next one.
    const double extra = std::max(0.0, field_width_ - text_width - width(spaces(count)));
    // Qt keeps spacings in 64ths of a pixel.
    const int steps = static_cast<int>(std::lround(extra * 64));
    auto [place, added] = padding_formats_.try_emplace(steps, format_);
    if (added) place->second.setFontWordSpacing(steps / 64.0);
    return place->second;
}

void PreviewColumns::insert_row(QTextCursor& cursor, const QString& row, std::size_t first) {
    qsizetype position = 0;
    std::vector<std::pair<qsizetype, qsizetype>> fields;  // text length, padding length
    for (std::size_t index = first; index < texts_.size() && position < row.size(); ++index) {
        const QString& text = texts_[index];
        if (!QStringView(row).sliced(position).startsWith(text)) break;
        qsizetype end = position + text.size();
        while (end < row.size() && row[end] == QLatin1Char(' ')) ++end;
        fields.emplace_back(text.size(), end - position - text.size());
        position = end;
        if (end < row.size() && row[end] == QLatin1Char('\n')) break;
    }
    if (fields.empty()) {
        cursor.insertText(row, format_);
        return;
    }
    position = 0;
    for (const auto& [text_length, padding] : fields) {
        const QString text = row.sliced(position, text_length);
        cursor.insertText(text, format_);
        position += text_length;
        if (padding > 0) {
            cursor.insertText(row.sliced(position, padding), padding_format(width(text), padding));
            position += padding;
        }
    }
    cursor.insertText(row.sliced(position), format_);
}

}  // namespace mathpractice
