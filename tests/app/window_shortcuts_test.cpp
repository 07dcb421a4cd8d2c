// The keyboard: the file menu's shortcuts and Enter in the entries, which reach the buttons'
// commands only while the buttons are enabled.

#include "app_fixture.hpp"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

namespace mathpractice::testing {
namespace {

using ShortcutTest = AppTest;

// What one key press asked of the dialogs: the message titles and save-dialog titles, in order.
std::vector<std::string> asked(ScriptedDialogs& dialogs) {
    // Save requests are listed before messages whichever came first, so the result shows order
    // within each kind and not between the two.
    std::vector<std::string> titles;
    for (const SaveRequest& request : dialogs.save_requests) titles.push_back(request.title);
    for (const Message& message : dialogs.messages) titles.push_back(message.title);
    // Emptying both records makes the next call report just what came after this one.
    dialogs.save_requests.clear();
    dialogs.messages.clear();
    return titles;
}

TEST_F(ShortcutTest, KeysRunTheCommandsOfEnabledButtonsOnly) {
    show_and_activate();
    MathPracticeApp& window = app();
    const QKeyCombination save(Qt::CTRL | Qt::Key_S);
    const QKeyCombination save_answers(Qt::CTRL | Qt::SHIFT | Qt::Key_S);

    // Before any generation both downloads are disabled, keys and menu entries alike.
    window.question_count->setFocus();
    QTest::keySequence(&root, QKeySequence(save));
    QTest::keySequence(&root, QKeySequence(save_answers));
    // Neither a save dialog nor a message may appear: a disabled command stays silent instead of
    // explaining itself.
    EXPECT_TRUE(asked(dialogs).empty());
    EXPECT_FALSE(window.download_worksheet_action->isEnabled());

    struct Case {
        const char* what;
        // The widget that has the focus when the keys arrive. It varies between rows to show that
        // the shortcuts do not depend on where the focus is.
        QWidget* focus;
        QKeySequence keys;
        std::vector<std::string> titles;
    };
    // The order matters: the first row generates questions, which enables the downloads that the
    // last two rows use. Key_Return is the main key and Key_Enter the one on the number pad, so
    // both are covered. The save rows expect the dialog's title alone, with no message after it.
    const std::vector<Case> cases = {
        {"Ctrl+G", window.generate_btn, QKeySequence(Qt::CTRL | Qt::Key_G), {"成功"}},
        {"Enter in the name", window.student_name, QKeySequence(Qt::Key_Return), {"成功"}},
        {"Enter in the count", window.question_count, QKeySequence(Qt::Key_Enter), {"成功"}},
        {"Ctrl+S", window.min_value, QKeySequence(save), {"保存练习题PDF"}},
        {"Ctrl+Shift+S", &root, QKeySequence(save_answers), {"保存答案卡PDF"}},
    };
    for (const Case& c : cases) {
        c.focus->setFocus();
        QTest::keySequence(c.focus, c.keys);
        EXPECT_EQ(asked(dialogs), c.titles) << c.what;
    }
    EXPECT_TRUE(window.download_worksheet_action->isEnabled());
    EXPECT_TRUE(window.download_answer_action->isEnabled());
}

TEST_F(ShortcutTest, PrintingPreviewsTheSheetAsTheDownloadWouldSaveIt) {
    show_and_activate();
    MathPracticeApp& window = app();
    EXPECT_FALSE(window.print_worksheet_action->isEnabled());
    window.question_count->setText("6");
    window.generate_btn->click();
    // Typed after generating, so the print job must read the entries when printing starts. The
    // blanks around the name include U+3000, the full-width space, which has to be trimmed like an
    // ordinary one.
    window.student_name->setText(QString::fromUtf8("  小明\u3000"));
    window.student_class->setText(QString::fromUtf8("三年级二班 "));

    QTest::keySequence(&root, QKeySequence(Qt::CTRL | Qt::Key_P));
    // Run through its menu action, as the key press above covers the worksheet.
    window.print_answer_action->trigger();

    ASSERT_EQ(dialogs.print_jobs.size(), 2u);
    const PrintJob& sheet = dialogs.print_jobs[0];
    EXPECT_EQ(sheet.kind, SheetKind::worksheet);
    // The job carries the questions already on screen; printing must not draw new ones.
    EXPECT_EQ(sheet.questions, window.current_questions_data);
    EXPECT_EQ(sheet.student_name, "小明");
    EXPECT_EQ(sheet.student_class, "三年级二班");
    EXPECT_EQ(sheet.columns, 4);
    const PrintJob& card = dialogs.print_jobs[1];
    EXPECT_EQ(card.kind, SheetKind::answer_card);
    EXPECT_EQ(card.questions, window.current_questions_data);

    // A failure to paint is reported, and nothing else changes.
    dialogs.messages.clear();
    // The scripted dialogs report this text as the reason for the failure, and it has to turn up
    // after the fixed prefix in the message.
    dialogs.print_failure = "打印机不可用";
    window.print_answer_action->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], (Message{MessageKind::error, "错误", "打印失败：打印机不可用"}));
}

TEST_F(ShortcutTest, FileMenuShowsTheShortcutsBesideItsEntries) {
    app();
    QMenu* file_menu = root.menuBar()->actions().constFirst()->menu();
    ASSERT_NE(file_menu, nullptr);
    std::vector<std::string> shortcuts;
    for (const QAction* action : file_menu->actions()) {
        if (!action->isSeparator()) {
            shortcuts.push_back(action->shortcut().toString().toStdString());
        }
    }
    // The sheet files first: open, save, save as, and the recent sheets' submenu; last the
    // class set and the reprint by code, without shortcuts.
    EXPECT_EQ(shortcuts,
              (std::vector<std::string>{"Ctrl+O", "Ctrl+Alt+S", "", "", "Ctrl+G", "Ctrl+S",
                                        "Ctrl+Shift+S", "Ctrl+P", "", "", ""}));
}

}  // namespace
}  // namespace mathpractice::testing
