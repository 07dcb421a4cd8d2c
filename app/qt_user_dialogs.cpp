/*
 * Shows messages, questions, file choices, progress and the print preview as Qt dialogs, and hands
 * answers back as plain strings, with empty text or an empty list for a cancelled choice. Strings
 * cross the boundary as UTF-8 in both directions. The file and folder dialogs share `folder_`:
 * each opens in its current folder and, once a choice is accepted, stores that choice there, so a
 * caller names the kind of place with use_folder() before asking. Progress works differently:
 * show_progress() returns an object whose step() the caller's loop has to keep calling.
 */
#include "app/qt_user_dialogs.hpp"

#include "app/help_dialog.hpp"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QString>
#include <QStringList>

#include <exception>
#include <memory>

namespace mathpractice {

namespace {

QString qt_text(const std::string& text) { return QString::fromStdString(text); }

// The switch has no default, so a compiler that warns about unhandled enumerators can point here
// when a kind is added. The return after it serves a value outside the listed kinds.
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

// Keeps the order of `filters`, because a file dialog starts with the first one selected.
QStringList name_filters(const std::vector<FileFilter>& filters) {
    QStringList names;
    for (const FileFilter& filter : filters) {
        names << name_filter(filter);
    }
    return names;
}

// The one chosen file or folder of an accepted dialog, or empty text.
std::string chosen_path(QFileDialog& dialog) {
    // exec() blocks until the user is done. The emptiness check has to stay, since constFirst() on
    // an empty list is undefined.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst().toStdString();
}

}  // namespace

QtUserDialogs::QtUserDialogs(QWidget* parent) : parent_(parent) {}

// The namespace is needed: inside the class the bare name finds this member, which hides the free
// function.
void QtUserDialogs::show_user_guide() { mathpractice::show_user_guide(parent_); }

QtUserDialogs::QtUserDialogs(QWidget* parent, RememberedPlaces& places)
    : parent_(parent), folder_(&places) {}

void QtUserDialogs::show_message(const Message& message) {
    QMessageBox box(icon_of(message.kind), qt_text(message.title), qt_text(message.text),
                    QMessageBox::Ok, parent_);
    box.exec();
}

bool QtUserDialogs::ask_question(const std::string& title, const std::string& text) {
    // Yes and No are created here as standard buttons, which is why button() below finds both and
    // can relabel them. Their roles stay, so Escape still counts as No.
    QMessageBox box(QMessageBox::Question, qt_text(title), qt_text(text),
                    QMessageBox::Yes | QMessageBox::No, parent_);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("是"));
    box.button(QMessageBox::No)->setText(QStringLiteral("否"));
    box.setDefaultButton(QMessageBox::Yes);
    // Comparing with Yes makes every other way of leaving the box a refusal.
    return box.exec() == QMessageBox::Yes;
}

std::string QtUserDialogs::ask_save_path(const SaveRequest& request) {
    QFileDialog dialog(parent_, qt_text(request.title), folder_.current());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(name_filters(request.filters));
    // Qt takes the suffix without its dot and adds it to a name typed without one.
    QString suffix = qt_text(request.default_suffix);
    // ".pdf" becomes "pdf"; a suffix given without a dot passes through unchanged.
    if (suffix.startsWith(QLatin1Char('.'))) {
        suffix.remove(0, 1);
    }
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(qt_text(request.initial_name));

    std::string path = chosen_path(dialog);
    // Cancelling leaves the remembered folder as it was.
    if (!path.empty()) folder_.remember_file(qt_text(path));
    return path;
}

std::string QtUserDialogs::ask_open_path(const std::string& title,
                                         const std::vector<FileFilter>& filters) {
    QFileDialog dialog(parent_, qt_text(title), folder_.current());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(name_filters(filters));
    std::string path = chosen_path(dialog);
    if (!path.empty()) folder_.remember_file(qt_text(path));
    return path;
}

std::vector<std::string> QtUserDialogs::ask_open_paths(const std::string& title,
                                                       const std::vector<FileFilter>& filters) {
    QFileDialog dialog(parent_, qt_text(title), folder_.current());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFiles lets several files be chosen, so the whole selection is read here rather than
    // through chosen_path(), which returns a single one.
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters(name_filters(filters));
    std::vector<std::string> paths;
    if (dialog.exec() != QDialog::Accepted) return paths;
    for (const QString& chosen : dialog.selectedFiles()) paths.push_back(chosen.toStdString());
    // The first file stands for the whole selection when the folder is remembered.
    if (!paths.empty()) folder_.remember_file(qt_text(paths.front()));
    return paths;
}

std::string QtUserDialogs::ask_folder(const std::string& title) {
    QFileDialog dialog(parent_, qt_text(title), folder_.current());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    std::string path = chosen_path(dialog);
    // The choice is itself the folder, so it goes to remember_folder(), where the file dialogs use
    // remember_file().
    if (!path.empty()) folder_.remember_folder(qt_text(path));
    return path;
}

std::string QtUserDialogs::ask_text(const std::string& title, const std::string& label) {
    // getMultiLineText() returns a QString either way; this flag tells OK from cancel. The caller
    // sees empty text for a cancel and also for OK on an empty field.
    bool accepted = false;
    const QString text = QInputDialog::getMultiLineText(parent_, qt_text(title), qt_text(label),
                                                        QString(), &accepted);
    return accepted ? text.toStdString() : std::string();
}

namespace {

// Progress over a QProgressDialog. The dialog is a member, so it disappears when the caller
// destroys the object.
class QtProgress : public Progress {
  public:
    // Used both as the dialog's own delay and in the check in step(), so that the two ways of
    // showing it agree on the moment.
    static constexpr int show_after_ms = 500;

    QtProgress(QWidget* parent, const QString& text, std::size_t total)
        : dialog_(text, QStringLiteral("取消"), 0, static_cast<int>(total), parent) {
        dialog_.setWindowTitle(QStringLiteral("请稍候"));
        // Window modality also makes setValue() process events, which a cancel click needs to
        // arrive while the work holds the thread.
        dialog_.setWindowModality(Qt::WindowModal);
        dialog_.setMinimumDuration(show_after_ms);
        // Reaching `total` must not hide the dialog while the caller may still be finishing;
        // destroying the object closes it.
        dialog_.setAutoClose(false);
        // The first setValue() at the minimum starts the dialog's own timing, so the delay has to
        // be set before it.
        dialog_.setValue(0);
        running_.start();
    }

    // Returns false once the user has cancelled. Nothing is stopped from here: the calling loop
    // must look at the result and end its work. It has to run in the GUI thread, since it touches
    // widgets.
    bool step(std::size_t done) override {
        dialog_.setValue(static_cast<int>(done));  // also lets the dialog take the cancel
        // The dialog ignores a value it has, so a long step reported again and again (the pages
        // of one pupil's sheet) is shown and answered here. Once shown the dialog is modal, so
        // the events reach nothing but it.
        if (!dialog_.isVisible() && running_.elapsed() >= show_after_ms) dialog_.show();
        if (dialog_.isVisible()) QCoreApplication::processEvents();
        return !dialog_.wasCanceled();
    }

  private:
    QProgressDialog dialog_;
    QElapsedTimer running_;
};

}  // namespace

std::unique_ptr<Progress> QtUserDialogs::show_progress(const std::string& text, std::size_t total) {
    return std::make_unique<QtProgress>(parent_, qt_text(text), total);
}

// Returns the text of the last failed painting, or empty text when none failed. Closing the
// preview without printing is therefore no failure. The printer is prepared before the dialog is
// built on it, so the first preview already has the job's settings.
std::string QtUserDialogs::print_with_preview(const PrintJob& job, const PDFGenerator& generator) {
    QPrinter printer(QPrinter::HighResolution);
    prepare_printer(printer, job);
    QPrintPreviewDialog dialog(&printer, parent_);
    dialog.setWindowTitle(job.kind == SheetKind::worksheet ? QStringLiteral("打印练习题")
                                                           : QStringLiteral("打印答案卡"));
    std::string failure;
    // The preview and the print itself both paint through here.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* target) {
        // The exception is turned into text here because it must not travel through Qt's signal
        // delivery and event loop. Capturing the locals by reference works since exec() below
        // returns before they go out of scope.
        try {
            print_sheet(*target, generator, job);
        } catch (const std::exception& e) {
            failure = e.what();
        }
    });
    // `parent_` is a QPointer and turns null if the window is destroyed; the preview then keeps
    // Qt's own size.
    if (parent_ != nullptr) dialog.resize(parent_->window()->size());
    dialog.exec();
    return failure;
}

}  // namespace mathpractice
