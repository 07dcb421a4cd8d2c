// The sheet of sections in the window: presets and sheet files in and out, the section list,
// the controls that apply, the remembered places, drops and the user guide.

#include "app/dialog_folder.hpp"
#include "app/more_options.hpp"
#include "app/remembered_places.hpp"
#include "app/section_panel.hpp"
#include "app/sheet_drop.hpp"
#include "app_fixture.hpp"
#include "commands/presets.hpp"
#include "commands/sheet_file_writer.hpp"
#include "documents/utf8_path.hpp"
#include "reliability/pdf_words.hpp"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

// This stands at global scope because Q_INIT_RESOURCE declares the resource's initialiser in the
// enclosing namespace; called inside mathpractice::testing it would name a function that does not
// exist. Naming the initialiser also makes the linker keep the resource when it comes from a
// static library.
static void init_help_resource() { Q_INIT_RESOURCE(help); }

namespace mathpractice::testing {
namespace {

namespace fs = std::filesystem;

// Adds scratch sheet files and the preview's text to the window fixture. Within a test, repeated
// app() calls reach a window whose state carries on, and the scripted dialogs collect their
// messages across steps, so the tests index messages by how many actions came before.
class SheetTest : public AppTest {
  protected:
    // The name is UTF-8 and goes through path_from_utf8(), since most callers pass Chinese file
    // names. Binary mode keeps the line ends as written, and the temporary stream closes at the
    // end of its statement, so the text is on disk before the path is returned.
    fs::path write_file(const std::string& name, const std::string& text) {
        const fs::path path = folder.path() / path_from_utf8(name);
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::string preview() { return app().preview_text->toPlainText().toStdString(); }
};

// The counts 8, 3 and 4 add up to the 15 questions that the generation test expects, and several
// tests recognise this sheet by its three sections. Change the numbers here and those expectations
// change too.
const char* const three_sections =
    "title = \"三年级计算练习\"\n"
    "class = \"三年级二班\"\n"
    "\n[[section]]\nheading = \"一、口算\"\nops = \"+-\"\nmax = 20\ncount = 8\n"
    "\n[[section]]\nheading = \"二、用竖式计算\"\nops = \"×\"\ndigits = 2\ncount = 3\n"
    "vertical = true\n"
    "\n[[section]]\nheading = \"三、有余数除法\"\nops = \"÷\"\ndivision = \"remainder\"\n"
    "min = 10\nmax = 99\ndivisors = \"2-9\"\ncount = 4\n";

// Every preset picked in the window and saved as a sheet file reads back as the preset: its
// title and every section, not the first section alone.
TEST_F(SheetTest, EveryPresetRoundTripsThroughTheWindow) {
    const auto presets_folder = preset_directory();
    if (!presets_folder) GTEST_SKIP() << "no presets folder beside the test program";
    const std::vector<PresetEntry> presets = list_presets(*presets_folder);
    ASSERT_FALSE(presets.empty());
    MathPracticeApp& window = app();
    QComboBox& picker = *window.more_options->preset;
    window.more_options->toggle->setChecked(true);
    for (std::size_t i = 0; i < presets.size(); ++i) {
        SCOPED_TRACE(presets[i].name);
        // findText() gives -1 for a missing title, and row 0 is not accepted as a preset either,
        // so a valid index starts at 1.
        const int index = picker.findText(QString::fromStdString(presets[i].title));
        ASSERT_GE(index, 1);
        picker.setCurrentIndex(index);
        // Qt emits activated() for a user's choice but not for setCurrentIndex(), so the signal is
        // sent by hand to act as the click would.
        emit picker.activated(index);
        EXPECT_EQ(window.section_panel->list->count(),
                  static_cast<int>(presets[i].description.sections.size()));
        const fs::path saved = folder.path() / (presets[i].name + ".mpsheet");
        // The answer is scripted before save_sheet_as(), which asks for the path through these
        // dialogs; each preset gets a file of its own name.
        dialogs.save_answers = {path_to_utf8(saved)};
        window.save_sheet_as();
        const SheetDescription read = read_sheet_file(saved);
        EXPECT_EQ(read.title, presets[i].description.title);
        EXPECT_EQ(read.sections.size(), presets[i].description.sections.size());
        // Writing both descriptions with the same writer compares everything the sheet file
        // records in one step, and a mismatch prints as readable text. The two checks above narrow
        // down a failure to the title or the number of sections.
        EXPECT_EQ(sheet_file_text(read), sheet_file_text(presets[i].description));
    }
}

// `math-practice FILE` opens the file as open_sheet_file() does: 生成 draws every section, the
// preview lists them, and the worksheet holds all three with the sheet's title and class.
TEST_F(SheetTest, ThreeSectionFileGeneratesAndSavesAllSections) {
    const fs::path sheet = write_file("三节.mpsheet", three_sections);
    MathPracticeApp& window = app();
    ASSERT_TRUE(window.open_sheet_file(sheet));
    // A sheet that opens without trouble says nothing, so the first message further down belongs
    // to 生成.
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(window.sheet_editor().sheet().sections.size(), 3u);
    EXPECT_EQ(window.section_panel->title->text().toStdString(), "三年级计算练习");
    EXPECT_EQ(window.student_class->text().toStdString(), "三年级二班");
    // After opening, the widgets hold the first section: its heading and its count of 8, not those
    // of the last section read.
    EXPECT_EQ(window.section_panel->heading->text().toStdString(), "一、口算");
    EXPECT_EQ(window.question_count->text().toStdString(), "8");

    window.generate_btn->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // 15 is 8 + 3 + 4; a sheet drawn from its first section alone would report 8.
    EXPECT_EQ(dialogs.messages[0],
              (Message{MessageKind::information, "成功", "成功生成 15 道练习题！"}));
    EXPECT_EQ(window.current_questions_data.size(), 15u);
    for (const char* heading : {"一、口算", "二、用竖式计算", "三、有余数除法"}) {
        EXPECT_NE(preview().find(heading), std::string::npos) << heading;
    }

    const fs::path pdf = folder.path() / "sheet.pdf";
    dialogs.save_answers = {path_to_utf8(pdf)};
    window.download_worksheet_btn->click();
    // Messages pile up: index 0 is the generation's, index 1 the download's. The size is asserted
    // first because indexing past the end of a vector is undefined.
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].title, "成功") << dialogs.messages[1].text;
    // Without the tools just the reading of the PDF is skipped; the checks on the generation and
    // on the download's message have already run.
    if (!poppler_tools_installed()) GTEST_SKIP() << "no pdftotext";
    std::string words;
    // The words of the pages are joined without spaces, because the text extraction may split a
    // heading: "一、" followed by "口算" still gives "一、口算" for the search below. When the page count
    // is unknown, page 1 is read.
    for (const PageWords& page : read_words(pdf, 1, page_count(pdf).value_or(1))) {
        for (const Word& word : page.words) words += word.text;
    }
    for (const char* text :
         {"三年级计算练习", "一、口算", "二、用竖式计算", "三、有余数除法", "三年级二班"}) {
        EXPECT_NE(words.find(text), std::string::npos) << text;
    }
}

// With one section and no title the usual documents come out; the sheet's title alone makes
// 生成 draw the sheet through its plan.
TEST_F(SheetTest, TitleOrSecondSectionDrawsTheSheet) {
    MathPracticeApp& window = app();
    window.generate_btn->click();
    EXPECT_NE(preview().find("数学练习题"), std::string::npos);
    EXPECT_FALSE(window.current_questions.empty());  // the usual records

    // Unlike the heading in the section list test, the title gets no textEdited signal here, so
    // setting its text must be enough for the next 生成 to use it.
    window.section_panel->title->setText("口算小测");
    window.generate_btn->click();
    // One message for each of the two generations. The second still counts 24 questions, the
    // default of the single section, so the title changes how the sheet is drawn and not how much.
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].text, "成功生成 24 道练习题！");
    EXPECT_NE(preview().find("口算小测"), std::string::npos) << preview();
}

// The list's buttons add, copy, remove and move sections; the widgets edit the selected one,
// and what they hold is kept when another is selected.
TEST_F(SheetTest, SectionListEditsTheSectionsAndTheWidgetsTheSelectedOne) {
    MathPracticeApp& window = app();
    SectionPanel& panel = *window.section_panel;
    ASSERT_EQ(panel.list->count(), 1);
    // A sheet keeps at least one section, so the last one cannot be removed.
    EXPECT_FALSE(panel.remove_btn->isEnabled());
    // The label is the position, the heading or （无标题）, the count, the operations and the range; 竖式
    // is added for a vertical section, as the copied one shows below.
    EXPECT_EQ(panel.list->item(0)->text().toStdString(), "1. （无标题） · 24 题 · + − · 1 到 100");

    panel.heading->setText("一、口算");
    // setText() does not emit textEdited(), which Qt keeps for typing, so it is emitted by hand.
    emit panel.heading->textEdited(panel.heading->text());
    window.question_count->setText("10");
    // Adding selects the new section, so the heading and the 10 still in the widgets have to be
    // stored in row 0 before the widgets are refilled. The checks below look at both sides: fresh
    // values in the widgets, the old ones in the label of row 0.
    panel.add_btn->click();
    ASSERT_EQ(panel.list->count(), 2);
    EXPECT_EQ(panel.list->currentRow(), 1);
    EXPECT_EQ(window.question_count->text().toStdString(), "24");  // a fresh section
    EXPECT_EQ(panel.heading->text().toStdString(), "");
    EXPECT_EQ(panel.list->item(0)->text().toStdString(), "1. 一、口算 · 10 题 · + − · 1 到 100");

    // ÷ is ticked before + and − are cleared, so the section has an operation at every step.
    window.op_div->setChecked(true);
    window.op_add->setChecked(false);
    window.op_sub->setChecked(false);
    window.more_options->vertical->setChecked(true);
    // The copy takes the operations and 竖式 as the widgets hold them now, lands in row 2 below its
    // original and becomes the selected section.
    panel.duplicate_btn->click();
    ASSERT_EQ(panel.list->count(), 3);
    EXPECT_EQ(panel.list->currentRow(), 2);
    EXPECT_TRUE(window.more_options->vertical->isChecked());
    EXPECT_EQ(panel.list->item(2)->text().toStdString(),
              "3. （无标题） · 24 题 · ÷ · 1 到 100 · 竖式");

    // With A the first section, B the division one and C its copy, the order goes from A, B, C to
    // A, C, B and then C, A, B. The selection travels with C to row 0, where there is nowhere
    // further up to go.
    panel.up_btn->click();
    panel.up_btn->click();
    EXPECT_EQ(panel.list->currentRow(), 0);
    EXPECT_FALSE(panel.up_btn->isEnabled());
    panel.list->setCurrentRow(1);
    EXPECT_EQ(window.question_count->text().toStdString(), "10");
    EXPECT_EQ(panel.heading->text().toStdString(), "一、口算");
    // Row 1 is A, the section with 10 questions. Removing it leaves C and B, both vertical and
    // both with 24 questions, which is what the description must show.
    panel.remove_btn->click();
    ASSERT_EQ(panel.list->count(), 2);
    const SheetDescription sheet = window.sheet_description();
    ASSERT_EQ(sheet.sections.size(), 2u);
    EXPECT_TRUE(sheet.sections[0].vertical);
    EXPECT_TRUE(sheet.sections[1].vertical);
    EXPECT_EQ(sheet.sections[1].settings.count_text, "24");
}

// Settings that do nothing for the choices are disabled, saying why; they come back with the
// choice that they apply to.
TEST_F(SheetTest, DisabledControlsFollowTheChoices) {
    // choose acts on a fresh window, control then picks the widget to look at. The reason is read
    // for disabled controls alone, so enabled cases leave it empty.
    struct Case {
        const char* what;
        std::function<void(MathPracticeApp&)> choose;
        std::function<QWidget*(MoreOptions&)> control;
        bool enabled;
        const char* reason;  // part of the tool tip when disabled
    };
    const std::vector<Case> cases = {
        {"括号 at start", [](MathPracticeApp&) {}, [](MoreOptions& m) { return m.brackets; }, false,
         "两步计算"},
        {"括号 with 两步", [](MathPracticeApp& w) { w.more_options->two_steps->setChecked(true); },
         [](MoreOptions& m) { return m.brackets; }, true, ""},
        {"分母 at start", [](MathPracticeApp&) {}, [](MoreOptions& m) { return m.min_denominator; },
         false, "分数"},
        {"假分数 at start", [](MathPracticeApp&) {}, [](MoreOptions& m) { return m.improper; },
         false, "分数"},
        {"分母 with 同分母",
         [](MathPracticeApp& w) { w.more_options->fractions->setCurrentIndex(1); },
         [](MoreOptions& m) { return m.max_denominator; }, true, ""},
        {"除数范围 without ÷", [](MathPracticeApp&) {}, [](MoreOptions& m) { return m.divisors; },
         false, "除法"},
        {"除数范围 with ÷", [](MathPracticeApp& w) { w.op_div->setChecked(true); },
         [](MoreOptions& m) { return m.divisors; }, true, ""},
        {"除数 with ÷, 限定 ticked",
         [](MathPracticeApp& w) {
             // ÷ comes first because the 限定 box is itself disabled without it; a user could not
             // tick them the other way round.
             w.op_div->setChecked(true);
             w.more_options->divisors->setChecked(true);
         },
         [](MoreOptions& m) { return m.min_divisor; }, true, ""},
        {"除数 with 限定 but without ÷",
         [](MathPracticeApp& w) {
             // Taking ÷ away after 限定 was ticked must disable the divisor's limits again, so the
             // state follows the present choices and not the last click on 限定.
             w.op_div->setChecked(true);
             w.more_options->divisors->setChecked(true);
             w.op_div->setChecked(false);
         },
         [](MoreOptions& m) { return m.max_divisor; }, false, "除法"},
        {"进位退位 at start", [](MathPracticeApp&) {}, [](MoreOptions& m) { return m.carry; }, true,
         ""},
        {"进位退位 with × only",
         [](MathPracticeApp& w) {
             w.op_mul->setChecked(true);
             w.op_add->setChecked(false);
             w.op_sub->setChecked(false);
         },
         [](MoreOptions& m) { return m.carry; }, false, "加法"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case builds its own window, so no choice leaks into the next. The main window is
        // declared first and therefore destroyed last, after the MathPracticeApp that was built on
        // it.
        QMainWindow window_root;
        MathPracticeApp window(window_root, AppServices{.console = console, .dialogs = &dialogs});
        c.choose(window);
        QWidget* control = c.control(*window.more_options);
        EXPECT_EQ(control->isEnabled(), c.enabled);
        if (!c.enabled) {
            // The tool tip is searched for the key word rather than compared whole, so its wording
            // may change as long as it names the choice that is needed.
            EXPECT_NE(control->toolTip().toStdString().find(c.reason), std::string::npos)
                << control->toolTip().toStdString();
        }
    }
}

// A disabled control changes nothing that is read: the usual settings stay the usual ones.
TEST_F(SheetTest, DisablingChangesNoSetting) {
    MathPracticeApp& window = app();
    EXPECT_FALSE(window.more_options->brackets->isEnabled());
    // Default-constructed GenerationOptions are the reference: a widget that is disabled but still
    // read with some other value would make the two differ.
    EXPECT_EQ(window.sheet_settings().options, GenerationOptions{});
}

// The sheet-file commands are in the tool bar with 生成 and the downloads, so they stay in reach
// with 更多选项 open; the tool bar's downloads follow the buttons.
TEST_F(SheetTest, ToolBarHoldsTheFileMenusCommands) {
    MathPracticeApp& window = app();
    ASSERT_NE(window.tool_bar, nullptr);
    const QList<QAction*> actions = window.tool_bar->actions();
    EXPECT_TRUE(actions.contains(window.open_sheet_action));
    EXPECT_TRUE(actions.contains(window.save_sheet_action));
    EXPECT_TRUE(actions.contains(window.generate_action));
    EXPECT_TRUE(actions.contains(window.download_worksheet_action));
    EXPECT_FALSE(window.download_worksheet_action->isEnabled());
    // One generation has to enable the action as well as the button, since the tool bar and the
    // file menu use the action.
    window.generate_action->trigger();
    EXPECT_TRUE(window.download_worksheet_action->isEnabled());
}

// Opened and saved sheets are the recent ones, newest first, across runs; an unreadable file
// says why and changes nothing.
TEST_F(SheetTest, RecentSheetsAreRememberedAndReopen) {
    const fs::path first = write_file("一.mpsheet", three_sections);
    const fs::path second = write_file("二.toml", "[[section]]\ncount = 5\n");
    {
        MathPracticeApp& window = app();
        dialogs.open_answers = {path_to_utf8(first)};
        // The first sheet is opened through the dialog and the second directly by path, so both
        // ways must record the file.
        window.open_sheet_action->trigger();
        ASSERT_EQ(dialogs.places.back(), DialogPlace::sheets);
        ASSERT_TRUE(window.open_sheet_file(second));
        EXPECT_EQ(window.question_count->text().toStdString(), "5");
    }
    // A separate RememberedPlaces reads the settings file as the next run would, which shows that
    // the list reached the file and does not live in the window alone.
    RememberedPlaces places(folder.path() / "remembered.ini");
    const QStringList recent = places.recent_sheets();
    ASSERT_EQ(recent.size(), 2);
    EXPECT_TRUE(recent[0].endsWith(QStringLiteral("二.toml")));
    EXPECT_TRUE(recent[1].endsWith(QStringLiteral("一.mpsheet")));

    MathPracticeApp& window = app();
    // Qt emits aboutToShow() just before a menu opens; sending it by hand lets the menu be filled
    // without showing it.
    emit window.recent_sheets_menu->aboutToShow();
    const QList<QAction*> entries = window.recent_sheets_menu->actions();
    ASSERT_GE(entries.size(), 2);
    // The ampersand makes the digit the entry's access key. Index 1 is the second newest sheet,
    // hence the 2.
    EXPECT_EQ(entries[1]->text().toStdString(), "&2 一.mpsheet");
    entries[1]->trigger();
    EXPECT_EQ(window.sheet_editor().sheet().sections.size(), 3u);

    // A key without a value is not valid TOML, so reading fails. The sheet on display must stay
    // the one with three sections that was reopened above.
    const fs::path broken = write_file("坏.mpsheet", "[[section]]\ncount = \n");
    EXPECT_FALSE(window.open_sheet_file(broken));
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_TRUE(dialogs.messages.back().text.starts_with("打开练习单失败："))
        << dialogs.messages.back().text;
    EXPECT_EQ(window.sheet_editor().sheet().sections.size(), 3u);
}

// Saving again writes to the same file without asking; 另存为 asks in the sheets' folder.
TEST_F(SheetTest, SaveWritesTheSameFileAgain) {
    MathPracticeApp& window = app();
    const fs::path path = folder.path() / "单.mpsheet";
    dialogs.save_answers = {path_to_utf8(path)};
    // The sheet has no file yet, so the first save asks and suggests a name. The second save below
    // finds the path already known, and the number of requests stays at 1.
    window.save_sheet_action->trigger();
    ASSERT_EQ(dialogs.save_requests.size(), 1u);
    EXPECT_EQ(dialogs.save_requests[0].initial_name, "练习单.mpsheet");
    EXPECT_EQ(dialogs.places.back(), DialogPlace::sheets);
    window.question_count->setText("7");
    window.save_sheet_action->trigger();
    EXPECT_EQ(dialogs.save_requests.size(), 1u);
    // Reading the file back proves that the second save wrote the new count of 7; at() throws if
    // the file holds no section instead of reading past the end.
    EXPECT_EQ(read_sheet_file(path).sections.at(0).settings.count_text, "7");
    EXPECT_EQ(dialogs.messages.back().text, "练习单已保存到：\n" + path_to_utf8(path));
}

// Each kind of file opens where it was chosen last, in this run and the next.
TEST(RememberedFolders, EachKindKeepsItsFolderAcrossRuns) {
    TempFolder scratch;
    const fs::path settings = scratch.path() / "remembered.ini";
    {
        RememberedPlaces places(settings);
        DialogFolder folder(&places);
        // use() picks the kind that remember_file() and current() work on, so it has to come
        // first. The file itself is never created: the folder it would lie in is what counts.
        folder.use(DialogPlace::names);
        folder.remember_file(QString::fromStdString(path_to_utf8(scratch.path() / "名单.txt")));
    }
    // The first object went out of scope with its block, so this one starts from what the settings
    // file holds.
    RememberedPlaces places(settings);
    DialogFolder folder(&places);
    // A DialogFolder without remembered places gives the fallback folder, used here as the
    // expected value so that the test does not depend on the machine.
    const QString documents = DialogFolder().current();
    EXPECT_EQ(folder.current(), documents);  // the output's folder was never chosen
    folder.use(DialogPlace::names);
    // Compared as QDir, because the same folder can be spelled in different ways as a string.
    EXPECT_EQ(QDir(folder.current()), QDir(QString::fromStdString(path_to_utf8(scratch.path()))));
    folder.use(DialogPlace::sheets);
    EXPECT_EQ(folder.current(), documents);
}

// A drop is taken when it is exactly one local file ending in .mpsheet or .toml, in upper or lower
// case, and the path comes back as it was spelled. Another ending, two files at once or a web
// address give an empty string.
TEST(SheetDrop, OneLocalSheetFileIsTaken) {
    struct Case {
        QList<QUrl> urls;
        QString taken;
    };
    const std::vector<Case> cases = {
        {{QUrl::fromLocalFile("/tmp/a.mpsheet")}, "/tmp/a.mpsheet"},
        {{QUrl::fromLocalFile("/tmp/b.TOML")}, "/tmp/b.TOML"},
        {{QUrl::fromLocalFile("/tmp/c.txt")}, ""},
        {{QUrl::fromLocalFile("/tmp/a.mpsheet"), QUrl::fromLocalFile("/tmp/d.mpsheet")}, ""},
        {{QUrl("https://example.org/e.mpsheet")}, ""},
    };
    for (const Case& c : cases) {
        QMimeData data;
        data.setUrls(c.urls);
        EXPECT_EQ(dropped_sheet_file(data), c.taken);
    }
}

TEST_F(SheetTest, DroppedSheetFileOpens) {
    const fs::path sheet = write_file("拖.mpsheet", three_sections);
    // The window has to be built on root before the events are sent, as it is what accepts them.
    app();
    // The events keep a pointer to this data and do not own it, so it must outlive both of them.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path_to_utf8(sheet)))});
    // Qt hands a drop to the widget that took the drag's entry.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&root, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&root, &drop);
    EXPECT_TRUE(drop.isAccepted());
    // Lets the event loop run for a moment, so that work queued by the drop is done before the
    // sheet is looked at.
    QTest::qWait(20);
    EXPECT_EQ(app().sheet_editor().sheet().sections.size(), 3u);
}

// Shift+F1 opens the guide, F1 still the About box; the guide is inside the program.
TEST_F(SheetTest, UserGuideHasItsOwnKeyAndPage) {
    // Shortcuts are delivered to the active window, so the window is shown and activated before
    // the keys are sent.
    show_and_activate();
    QTest::keyClick(&root, Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(dialogs.guides_shown, 1);
    EXPECT_TRUE(dialogs.messages.empty());
    QTest::keyClick(&root, Qt::Key_F1);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, "关于");

    // Registers the resource, without which the :/help path below might not be found.
    init_help_resource();
    QFile page(QStringLiteral(":/help/guide.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const std::string text = page.readAll().toStdString();
    for (const char* topic : {"年级预设", "竖式", "分数", "全班生成", "练习单"}) {
        EXPECT_NE(text.find(topic), std::string::npos) << topic;
    }
}

}  // namespace
}  // namespace mathpractice::testing
