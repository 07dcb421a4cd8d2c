// Qt's own dialogs as the window opens them: in Chinese, and opening where the user saved last.

#include "app/qt_user_dialogs.hpp"
#include "app_fixture.hpp"
#include "commands/export_naming.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

namespace mathpractice::testing {
namespace {

// Runs `answer` on the modal dialog that the next call opens, once its event loop runs.
void answer_next_dialog(const std::function<void(QWidget&)>& answer) {
    // A dialog's exec blocks its caller, so the answer must be queued before the call that opens
    // it. The zero timer fires when the dialog's own event loop runs, and the lambda holds its own
    // copy of the function because this call has returned by then.
    QTimer::singleShot(0, [answer] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        answer(*dialog);
    });
}

TEST(QtTranslation, StandardButtonsReadChinese) {
    struct Case {
        QDialogButtonBox::StandardButton button;
        QString text;
    };
    const std::vector<Case> cases = {{QDialogButtonBox::Ok, QStringLiteral("确定")},
                                     {QDialogButtonBox::Cancel, QStringLiteral("取消")},
                                     {QDialogButtonBox::Save, QStringLiteral("保存")}};
    for (const Case& c : cases) {
        QDialogButtonBox box(c.button);
        // The ampersand that marks the shortcut key is removed before comparing; text() returns a
        // copy, so the button keeps its label.
        EXPECT_EQ(box.button(c.button)->text().remove(QLatin1Char('&')), c.text);
    }
}

TEST(QtTranslation, MessageBoxOfTheWindowHasTheChineseOkButton) {
    QWidget parent;
    QtUserDialogs dialogs(&parent);
    QString button_text;
    answer_next_dialog([&button_text](QWidget& dialog) {
        // Casting to a reference throws if the modal widget is not a message box, so a wrong
        // dialog cannot pass unnoticed.
        auto& box = dynamic_cast<QMessageBox&>(dialog);
        ASSERT_EQ(box.buttons().size(), 1);
        button_text = box.buttons().constFirst()->text();
        // Closes the box, which lets show_message return.
        box.accept();
    });
    dialogs.show_message({MessageKind::information, "成功", "成功生成 24 道练习题！"});
    EXPECT_EQ(button_text, QStringLiteral("确定"));
}

// What a save dialog showed, and the file it was answered with.
struct SeenDialog {
    QString title;
    QString folder;
    QString accept_text;
};

// Opens one save dialog, records what it shows and accepts it with the given file. The path that
// ask_save_path returns goes to chosen. The lambda may write to the local seen because
// ask_save_path returns only after the dialog is closed.
SeenDialog answer_save_dialog(QtUserDialogs& dialogs, const QString& answer, std::string& chosen) {
    SeenDialog seen;
    answer_next_dialog([&seen, answer](QWidget& widget) {
        auto& dialog = dynamic_cast<QFileDialog&>(widget);
        seen.title = dialog.windowTitle();
        seen.folder = dialog.directory().absolutePath();
        for (QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>()) {
            for (QAbstractButton* button : box->buttons()) {
                // The button is found by its role, not by its text, since the text is what the
                // caller checks.
                if (box->buttonRole(button) == QDialogButtonBox::AcceptRole) {
                    seen.accept_text = button->text().remove(QLatin1Char('&'));
                }
            }
        }
        dialog.selectFile(answer);
        // QFileDialog makes accept protected, so it is called by name through the meta-object,
        // where it is a public slot of QDialog.
        QMetaObject::invokeMethod(&dialog, "accept");
    });
    chosen = dialogs.ask_save_path(save_request(DocumentKind::worksheet, new_year_morning()));
    return seen;
}

TEST(QtSaveDialog, OpensInTheDocumentsFolderThenWhereTheUserSavedLast) {
    TempFolder first_folder;
    TempFolder second_folder;
    QWidget parent;
    // The same object serves all three dialogs, as it has to carry the last folder from one to the
    // next: the start folder, then the folder of the first file, then that of the second.
    QtUserDialogs dialogs(&parent);
    const QString first = QString::fromStdString(path_to_utf8(first_folder.path() / "一.pdf"));
    const QString second = QString::fromStdString(path_to_utf8(second_folder.path() / "二.pdf"));

    std::string chosen;
    const SeenDialog opened = answer_save_dialog(dialogs, first, chosen);
    EXPECT_EQ(opened.title, QStringLiteral("保存练习题PDF"));
    // Only the start is compared, because a translated label may have its shortcut letter after
    // the word.
    EXPECT_TRUE(opened.accept_text.startsWith(QStringLiteral("保存")))
        << opened.accept_text.toStdString();
    // A new DialogFolder supplies the expected start folder, which depends on the machine the test
    // runs on.
    EXPECT_EQ(opened.folder, QDir(DialogFolder().current()).absolutePath());
    EXPECT_EQ(QDir::cleanPath(QString::fromStdString(chosen)), QDir::cleanPath(first));

    const SeenDialog again = answer_save_dialog(dialogs, second, chosen);
    EXPECT_EQ(again.folder,
              QDir(QString::fromStdString(path_to_utf8(first_folder.path()))).absolutePath());
    EXPECT_EQ(answer_save_dialog(dialogs, first, chosen).folder,
              QDir(QString::fromStdString(path_to_utf8(second_folder.path()))).absolutePath());
}

TEST(DialogFolderTest, StartsInDocumentsOrHomeAndFollowsTheChoices) {
    DialogFolder folder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The system can name a documents folder that does not exist; the home folder is expected
    // then.
    EXPECT_EQ(folder.current(), QDir(documents).exists() ? documents : QDir::homePath());
    // Rooted paths of this system ("/" here, the system drive's "C:/" on Windows), which a
    // folder of the current drive cannot complete.
    const QString root = QDir::rootPath();
    // A remembered file counts as its folder. The test does not create these folders, so the path
    // has to come back without depending on that.
    folder.remember_file(root + QStringLiteral("tmp/甲/乙.pdf"));
    EXPECT_EQ(folder.current(), root + QStringLiteral("tmp/甲"));
    // The slash at the end is dropped from the remembered folder.
    folder.remember_folder(root + QStringLiteral("srv/班级/"));
    EXPECT_EQ(folder.current(), root + QStringLiteral("srv/班级"));
    // An empty folder leaves the last one in place.
    folder.remember_folder(QString());
    EXPECT_EQ(folder.current(), root + QStringLiteral("srv/班级"));
}

}  // namespace
}  // namespace mathpractice::testing
