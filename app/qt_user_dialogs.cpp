#include "app/qt_user_dialogs.hpp"

#include <QFileDialog>
#include <QMessageBox>
#include <QString>
#include <QStringList>

namespace mathpractice {

namespace {

QString qt_text(const std::string& text) { return QString::fromStdString(text); }

QMessageBox::Icon icon_of(MessageKind kind) {
    switch (kind) {
        case MessageKind::information:
            return QMessageBox::Information;
        case MessageKind::warning:
            return QMessageBox::Warning;
        case MessageKind::error:
            return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

// "PDF文件 (*.pdf)", the form QFileDialog reads its filters in.
QString name_filter(const FileFilter& filter) {
    return qt_text(filter.label) + QStringLiteral(" (") + qt_text(filter.pattern) +
           QStringLiteral(")");
}

}  // namespace

QtUserDialogs::QtUserDialogs(QWidget* parent) : parent_(parent) {}

void QtUserDialogs::show_message(const Message& message) {
    QMessageBox box(icon_of(message.kind), qt_text(message.title), qt_text(message.text),
                    QMessageBox::Ok, parent_);
    box.exec();
}

std::string QtUserDialogs::ask_save_path(const SaveRequest& request) {
    QFileDialog dialog(parent_, qt_text(request.title));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const FileFilter& filter : request.filters) {
        filters << name_filter(filter);
    }
    dialog.setNameFilters(filters);
    // Qt takes the suffix without its dot and adds it to a name typed without one.
    QString suffix = qt_text(request.default_suffix);
    if (suffix.startsWith(QLatin1Char('.'))) {
        suffix.remove(0, 1);
    }
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(qt_text(request.initial_name));

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst().toStdString();
}

}  // namespace mathpractice
