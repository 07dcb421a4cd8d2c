/*
 * Watches a widget's drag events and picks out those that carry a single sheet file. The same
 * check decides on entering, moving and dropping, so a drag shown as acceptable is also taken when
 * released. The path then goes to the callback from the event loop.
 */
#include "app/sheet_drop.hpp"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <utility>

namespace mathpractice {

// Judges the name alone; whether the file exists or can be read is not looked at.
bool is_sheet_file_name(const QString& path) {
    return path.endsWith(QStringLiteral(".mpsheet"), Qt::CaseInsensitive) ||
           path.endsWith(QStringLiteral(".toml"), Qt::CaseInsensitive);
}

QString dropped_sheet_file(const QMimeData& data) {
    if (!data.hasUrls()) return {};
    const QList<QUrl> urls = data.urls();
    // Several files at once are refused as a whole, as are web addresses.
    if (urls.size() != 1 || !urls.front().isLocalFile()) return {};
    const QString path = urls.front().toLocalFile();
    return is_sheet_file_name(path) ? path : QString();
}

SheetDropFilter::SheetDropFilter(QWidget& target, std::function<void(const QString&)> open)
    : QObject(&target), open_(std::move(open)) {
    // Without this Qt sends the widget no drag events for the filter to see.
    target.setAcceptDrops(true);
    target.installEventFilter(this);
}

bool SheetDropFilter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (drag->mimeData() == nullptr || dropped_sheet_file(*drag->mimeData()).isEmpty()) {
                // Leaving the switch passes the event on to the widget itself.
                break;
            }
            drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            // Copied out now, since the mime data belongs to the drag and the callback runs after
            // it.
            const QString path =
                drop->mimeData() != nullptr ? dropped_sheet_file(*drop->mimeData()) : QString();
            if (path.isEmpty()) break;
            drop->acceptProposedAction();
            // Opened once the drag has ended, so that its messages are not shown inside it.
            QTimer::singleShot(0, this, [this, path] { open_(path); });
            return true;
        }
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace mathpractice
