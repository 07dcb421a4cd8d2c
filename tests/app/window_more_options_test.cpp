// The further-options section: collapsed at start after every other widget, each control
// mapped onto the sheet settings that the command line and sheet files use, and the class set.

#include "app/more_options.hpp"
#include "app/section_panel.hpp"
#include "app_fixture.hpp"
#include "commands/class_set.hpp"
#include "commands/presets.hpp"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace mathpractice::testing {
namespace {

namespace fs = std::filesystem;

using MoreOptionsTest = AppTest;

// Looks the entry up by its exact text, because the tests name choices as the user reads them.
// findText gives -1 for a text that is not in the list; the assertion then prints that text and
// leaves the list as it was. The assertion returns from this helper only, so the calling test goes
// on and its later comparisons may fail as well.
void pick(QComboBox& list, const char* text) {
    const int index = list.findText(QString::fromUtf8(text));
    ASSERT_GE(index, 0) << text;
    list.setCurrentIndex(index);
}

TEST_F(MoreOptionsTest, StartsCollapsedAfterTheButtonsAndGivesTodaysSettings) {
    MathPracticeApp& window = app();
    MoreOptions& more = *window.more_options;
    EXPECT_EQ(more.toggle->text().toStdString(), "⚙️ 更多选项");
    EXPECT_FALSE(more.toggle->isChecked());
    EXPECT_TRUE(more.body->isHidden());

    // The settings panel's own widgets come first, in their order; the section after the last
    // button. (The stack keeps the widgets' margins as spacers between them.)
    QLayout& column = *window.left_content->layout();
    // A layout item that is a spacer has no widget, so widget() gives null and the item is
    // skipped; what is left are the widgets in their order from top to bottom.
    std::vector<QWidget*> widgets;
    for (int i = 0; i < column.count(); ++i) {
        if (QWidget* widget = column.itemAt(i)->widget()) widgets.push_back(widget);
    }
    // Then the sheet's group of sections, closed too.
    ASSERT_GE(widgets.size(), 5u);
    // The positions are counted from the end, so a widget added higher up does not disturb them.
    // The size is unsigned, and the check for at least five widgets keeps these subtractions from
    // wrapping round.
    EXPECT_EQ(widgets[widgets.size() - 5], window.download_answer_btn);
    EXPECT_EQ(widgets[widgets.size() - 4], more.toggle);
    EXPECT_EQ(widgets[widgets.size() - 3], more.body);
    EXPECT_EQ(widgets[widgets.size() - 2], window.section_panel->toggle);
    EXPECT_EQ(widgets[widgets.size() - 1], window.section_panel->body);
    EXPECT_FALSE(window.section_panel->toggle->isChecked());
    EXPECT_TRUE(window.section_panel->body->isHidden());

    // Nothing has been touched in the window yet, so it must give what default-constructed
    // settings hold. A changed default in either place shows up here.
    const SheetSectionSettings settings = window.sheet_settings();
    const GenerateSettings today;
    EXPECT_EQ(settings.settings.add, today.add);
    EXPECT_EQ(settings.settings.subtract, today.subtract);
    EXPECT_EQ(settings.settings.multiply, today.multiply);
    EXPECT_EQ(settings.settings.divide, today.divide);
    EXPECT_EQ(settings.settings.digits_choice, today.digits_choice);
    EXPECT_EQ(settings.settings.min_text, today.min_text);
    EXPECT_EQ(settings.settings.max_text, today.max_text);
    EXPECT_EQ(settings.settings.count_text, today.count_text);
    EXPECT_EQ(settings.options, GenerationOptions{});
    // No value at all stands for automatic columns, which is different from any fixed number a
    // user could set.
    EXPECT_EQ(settings.columns, std::nullopt) << "每行题数 starts at 自动";
    EXPECT_FALSE(settings.vertical);
    EXPECT_EQ(settings.page, PageSettings{});
}

// The rows of the section from top to bottom: each row by its label, or by the text of its one
// control where it has no label.
TEST_F(MoreOptionsTest, TheRowsStandInThePanelsOrder) {
    // The cast gives null when the body has another kind of layout, and the assertion then stops
    // the test before the rows are read through it.
    auto* form = qobject_cast<QFormLayout*>(app().more_options->body->layout());
    ASSERT_NE(form, nullptr);
    std::vector<std::string> rows;
    for (int row = 0; row < form->rowCount(); ++row) {
        QLayoutItem* label = form->itemAt(row, QFormLayout::LabelRole);
        QLayoutItem* field = form->itemAt(row, QFormLayout::FieldRole);
        // A checkbox or button may stand across the whole row instead of in the field column, so
        // the spanning role is tried when the field role has no item.
        if (field == nullptr) field = form->itemAt(row, QFormLayout::SpanningRole);
        if (label != nullptr) {
            rows.push_back(qobject_cast<QLabel*>(label->widget())->text().toStdString());
        } else if (auto* button = qobject_cast<QAbstractButton*>(field->widget())) {
            // QAbstractButton is the common base of checkboxes and push buttons, so one cast reads
            // the text of both. An unlabelled row holding some other widget adds nothing to the
            // list.
            rows.push_back(button->text().toStdString());
        }
    }
    const std::vector<std::string> expected{"年级预设:",
                                            "不重复",
                                            "进位退位:",
                                            "结果不超出范围",
                                            "除法:",
                                            "除数范围:",
                                            "填空:",
                                            "两步计算",
                                            "括号:",
                                            "比较大小",
                                            "加入普通题",
                                            "小数:",
                                            "分数:",
                                            "分母:",
                                            "答案写成假分数",
                                            "竖式",
                                            "每行题数:",
                                            "题目编号",
                                            "限时:",
                                            "三步计算",
                                            "脱式（留计算过程）",
                                            "连加连减",
                                            "估算",
                                            "比:",
                                            "百分数互化",
                                            "第一个数:",
                                            "第二个数:",
                                            "商:",
                                            "整十整百:",
                                            "每个除数一样多",
                                            "每页题数:",
                                            "答案卡排法:",
                                            "分数答案不约分",
                                            "约分",
                                            "通分",
                                            "单位换算:",
                                            "解方程",
                                            "简便运算",
                                            "全班合成两个文件（一次打印）",
                                            "👥 全班生成…"};
    // Comparing the whole lists catches a row that is missing, added, renamed or moved, so a new
    // control in the section needs its text in the expected list at the right place.
    EXPECT_EQ(rows, expected);
}

// Runs a table of cases. Each one moves some controls in a new window and makes the matching edit
// to a copy of that window's starting settings; the two results must then be equal. Since the
// options, columns, vertical form and page are compared whole, a control that also changes
// something it should not touch fails its case.
TEST_F(MoreOptionsTest, EachControlReachesItsSetting) {
    struct Case {
        const char* what;
        std::function<void(MoreOptions&)> set;
        // Edits the starting settings, so a case names only what its controls change; everything
        // else is expected to stay as it began.
        std::function<void(SheetSectionSettings&)> expect;
    };
    const std::vector<Case> cases = {
        {"不重复", [](MoreOptions& m) { m.unique->setChecked(true); },
         [](SheetSectionSettings& s) { s.options.unique = true; }},
        {"不进位", [](MoreOptions& m) { pick(*m.carry, "不进位、不退位"); },
         [](SheetSectionSettings& s) { s.options.carry = CarryRule::none; }},
        {"有进位", [](MoreOptions& m) { pick(*m.carry, "有进位或退位"); },
         [](SheetSectionSettings& s) { s.options.carry = CarryRule::some; }},
        {"结果不超出范围", [](MoreOptions& m) { m.within->setChecked(true); },
         [](SheetSectionSettings& s) { s.options.within = true; }},
        {"表内除法", [](MoreOptions& m) { pick(*m.division, "表内除法"); },
         [](SheetSectionSettings& s) { s.options.division = DivisionRule::table; }},
        {"有余数", [](MoreOptions& m) { pick(*m.division, "有余数"); },
         [](SheetSectionSettings& s) { s.options.division = DivisionRule::remainder; }},
        {"除数范围 3 到 7",
         [](MoreOptions& m) {
             m.divisors->setChecked(true);
             m.min_divisor->setValue(3);
             m.max_divisor->setValue(7);
         },
         [](SheetSectionSettings& s) {
             s.options.divisors = DivisorRange{3, 7};
         }},
        {"填右边", [](MoreOptions& m) { pick(*m.blank, "填右边"); },
         [](SheetSectionSettings& s) { s.options.blank = BlankPlace::right; }},
        {"任意一边", [](MoreOptions& m) { pick(*m.blank, "任意一边"); },
         [](SheetSectionSettings& s) { s.options.blank = BlankPlace::any; }},
        {"两步, 总是括号",
         [](MoreOptions& m) {
             m.two_steps->setChecked(true);
             pick(*m.brackets, "总是");
         },
         [](SheetSectionSettings& s) {
             // The checkbox stands for a number in the settings: checked, it gives two steps
             // rather than a flag.
             s.options.steps = 2;
             s.options.brackets = BracketRule::always;
         }},
        {"比较 and 普通题",
         [](MoreOptions& m) {
             m.compare->setChecked(true);
             m.plain->setChecked(true);
         },
         [](SheetSectionSettings& s) {
             s.options.compare = true;
             s.options.plain = true;
         }},
        {"2位小数", [](MoreOptions& m) { pick(*m.decimals, "2位小数"); },
         [](SheetSectionSettings& s) { s.options.numbers.decimals = 2; }},
        {"异分母 3 到 20, 假分数",
         [](MoreOptions& m) {
             pick(*m.fractions, "异分母");
             m.min_denominator->setValue(3);
             m.max_denominator->setValue(20);
             m.improper->setChecked(true);
         },
         [](SheetSectionSettings& s) {
             // The kind, both denominator limits and the answer style are separate fields of the
             // same number settings, so one case sets all four and shows that they do not
             // overwrite each other.
             s.options.numbers.fractions = FractionKind::different;
             s.options.numbers.min_denominator = 3;
             s.options.numbers.max_denominator = 20;
             s.options.numbers.answer_style = FractionStyle::improper;
         }},
        {"竖式", [](MoreOptions& m) { m.vertical->setChecked(true); },
         [](SheetSectionSettings& s) { s.vertical = true; }},
        {"每行题数", [](MoreOptions& m) { m.columns->setValue(6); },
         [](SheetSectionSettings& s) { s.columns = 6; }},
        {"题目编号", [](MoreOptions& m) { m.numbered->setChecked(true); },
         [](SheetSectionSettings& s) { s.page.numbered = true; }},
        {"限时 5 分钟", [](MoreOptions& m) { m.time_limit->setValue(5); },
         [](SheetSectionSettings& s) { s.page.time_limit = 5; }},
        {"限时 5 分钟, then 不限",
         [](MoreOptions& m) {
             // Setting 5 and then 0 must lead back to the starting page settings, which is why the
             // expected edit is empty. A limit of 5 left behind by the second change would fail
             // here.
             m.time_limit->setValue(5);
             m.time_limit->setValue(0);
         },
         [](SheetSectionSettings&) {}},
        {"三位数除以一位数，商是两位数，每个除数一样多",
         [](MoreOptions& m) {
             m.first->setChecked(true);
             m.min_first->setValue(100);
             m.max_first->setValue(999);
             // Only the box is checked and its two limits are left alone, so the expected range of
             // 2 to 9 is what those limits start with.
             m.second->setChecked(true);
             m.quotients->setChecked(true);
             m.min_quotient->setValue(10);
             m.max_quotient->setValue(99);
             m.even->setChecked(true);
         },
         [](SheetSectionSettings& s) {
             // Fields not named here keep their defaults. The three ranges work together: 100 ÷ 5
             // = 20 fits them all, while 999 ÷ 9 = 111 has operands in range but a quotient above
             // 99.
             s.options.sizes = {.first = SizeRange{100, 999},
                                .second = SizeRange{2, 9},
                                .quotients = SizeRange{10, 99},
                                .even = true};
         }},
        {"第一个数是整十数", [](MoreOptions& m) { pick(*m.multiples, "第一个数是整十数"); },
         [](SheetSectionSettings& s) { s.options.sizes.first_multiple = 10; }},
        {"单位换算：长度、人民币、体积",
         [](MoreOptions& m) {
             // The boxes are checked in the order 5, 0, 3 while the expected kinds are listed as
             // length, money, volume, so the order of clicking must not show in the settings.
             m.units[5]->setChecked(true);
             m.units[0]->setChecked(true);
             m.units[3]->setChecked(true);
         },
         [](SheetSectionSettings& s) {
             s.options.units = {UnitKind::length, UnitKind::money, UnitKind::volume};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own window, so no control keeps a value from the case before. The
        // root is declared before the application object and is therefore destroyed after it; the
        // dialogs, console and clock are the fixture's and are shared by all cases.
        QMainWindow window_root;
        MathPracticeApp window(
            window_root, AppServices{.console = console, .dialogs = &dialogs, .clock = clock});
        // Must be read before the controls are moved, because the expected edit is applied to the
        // starting settings.
        SheetSectionSettings expected = window.sheet_settings();
        c.expect(expected);
        c.set(*window.more_options);
        const SheetSectionSettings actual = window.sheet_settings();
        EXPECT_EQ(actual.options, expected.options);
        EXPECT_EQ(actual.columns, expected.columns);
        EXPECT_EQ(actual.vertical, expected.vertical);
        EXPECT_EQ(actual.page, expected.page);

        // What the controls show again from a section (a preset) is what they give.
        window.more_options->show_section(SheetSectionSettings{});
        // The controls are first put back to an empty section and checked. Without this step they
        // would still hold the case's values, and showing the section again would pass even if it
        // did nothing.
        EXPECT_EQ(window.sheet_settings().options, GenerationOptions{});
        window.more_options->show_section(actual);
        EXPECT_EQ(window.sheet_settings().options, actual.options);
        EXPECT_EQ(window.sheet_settings().columns, actual.columns);
        EXPECT_EQ(window.sheet_settings().vertical, actual.vertical);
        EXPECT_EQ(window.sheet_settings().page, actual.page);
    }
}

TEST_F(MoreOptionsTest, OptionsReachTheGenerateCommand) {
    MathPracticeApp& window = app();
    // With this maximum the message counts 40 different questions, so asking for 41 is the
    // smallest request that must be refused.
    window.max_value->setText("5");
    window.question_count->setText("41");
    // The refusal speaks of questions without repeats, so it also proves that this checkbox
    // reaches the generator and not only the settings.
    window.more_options->unique->setChecked(true);
    window.generate_btn->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              "生成题目失败：不重复的题目不够：按这些设置只有 40 道不同的题目，少于要出的 41 道");
    EXPECT_TRUE(window.current_questions.empty());
}

// 每行题数 that would cut a number the settings can give into pieces is refused as --columns
// is, before anything is drawn; and again at download when it was raised afterwards.
TEST_F(MoreOptionsTest, ColumnsThatWouldBreakNumbersAreRefused) {
    MathPracticeApp& window = app();
    // The lower limit is a 1 followed by 59 zeros and the upper one is 60 nines, so every number
    // in the range has exactly 60 digits and the width does not depend on what is drawn.
    window.min_value->setText(QString::fromStdString("1" + std::string(59, '0')));
    window.max_value->setText(QString::fromStdString(std::string(60, '9')));
    window.more_options->columns->setValue(20);
    window.generate_btn->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, MessageKind::warning);
    EXPECT_TRUE(dialogs.messages[0].text.starts_with("每行题数 20 太多：分 20 列时"))
        << dialogs.messages[0].text;
    EXPECT_TRUE(window.current_questions.empty());

    // Four columns are accepted with the same numbers, so the refusal above came from the column
    // count and not from the long range. The second message belongs to this successful generation.
    window.more_options->columns->setValue(4);
    window.generate_btn->click();
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_FALSE(window.current_questions.empty());
    // The questions already exist, and only the column count changes after they were drawn. The
    // download must therefore check the current control itself and cannot rely on the check made
    // when generating.
    window.more_options->columns->setValue(20);
    window.download_worksheet_btn->click();
    ASSERT_EQ(dialogs.messages.size(), 3u);
    EXPECT_TRUE(dialogs.messages[2].text.starts_with("每行题数 20 太多："))
        << dialogs.messages[2].text;
}

TEST_F(MoreOptionsTest, PresetFillsTheSettingsFromItsFirstSection) {
    const auto presets_folder = preset_directory();
    if (!presets_folder) GTEST_SKIP() << "no presets folder beside the test program";
    const std::vector<PresetEntry> presets = list_presets(*presets_folder);
    ASSERT_FALSE(presets.empty());
    MathPracticeApp& window = app();
    QComboBox& picker = *window.more_options->preset;
    // The single entry before opening is not a preset, which is why the loop below starts at index
    // 1.
    EXPECT_EQ(picker.count(), 1) << "presets are read only when the section opens";
    // Opening the section is what fills the list, so this has to come before the entries are read.
    window.more_options->toggle->setChecked(true);

    // The presets in the catalogue's order, a separator before each book's first preset.
    std::vector<int> entries;
    int separators = 0;
    for (int index = 1; index < picker.count(); ++index) {
        // QComboBox marks a separator by this text in the accessible description role; it has no
        // function of its own that tells a separator from an entry.
        if (picker.itemData(index, Qt::AccessibleDescriptionRole).toString() == "separator") {
            ++separators;
            ASSERT_LT(index + 1, picker.count()) << "a separator at the end";
            // As many presets have been met as there are entries so far, so that number is also
            // the position of the preset that must follow this separator.
            const std::size_t next = entries.size();
            ASSERT_LT(next, presets.size());
            EXPECT_TRUE(next == 0 || presets[next].book != presets[next - 1].book)
                << "a separator inside the book of " << presets[next].name;
            continue;
        }
        ASSERT_LT(entries.size(), presets.size());
        EXPECT_EQ(picker.itemText(index).toStdString(), presets[entries.size()].title);
        entries.push_back(index);
    }
    ASSERT_EQ(entries.size(), presets.size());
    // The check inside the loop catches a separator in the wrong place; comparing their number
    // with the number of different books catches one that is missing.
    std::set<std::string> books;
    for (const PresetEntry& entry : presets) books.insert(entry.book);
    EXPECT_EQ(separators, static_cast<int>(books.size()));

    // Each preset's first section, as the command line's --preset reads it; a separator
    // picks nothing.
    emit picker.activated(entries.at(0) - 1);
    for (std::size_t i = 0; i < presets.size(); ++i) {
        SCOPED_TRACE(presets[i].name);
        // A preset may hold several sections but the window shows one, so only the first is
        // compared; at(0) throws if the preset has none.
        const SheetSectionSettings wanted =
            load_preset(*presets_folder, presets[i].name).sections.at(0);
        picker.setCurrentIndex(entries[i]);
        // Changing the index from code does not send activated, which Qt sends only for a choice
        // by the user, so the test sends it itself.
        emit picker.activated(entries[i]);
        const SheetSectionSettings shown = window.sheet_settings();
        EXPECT_EQ(shown.settings.add, wanted.settings.add);
        EXPECT_EQ(shown.settings.multiply, wanted.settings.multiply);
        EXPECT_EQ(shown.settings.divide, wanted.settings.divide);
        EXPECT_EQ(shown.settings.digits_choice, wanted.settings.digits_choice);
        EXPECT_EQ(shown.settings.max_text, wanted.settings.max_text);
        EXPECT_EQ(shown.settings.count_text, wanted.settings.count_text);
        EXPECT_EQ(shown.options, wanted.options);
        EXPECT_EQ(shown.vertical, wanted.vertical);
        EXPECT_EQ(shown.columns, wanted.columns);
    }
}

// Helpers for the class set tests. They write the names file and list the output folder; the test
// then puts both paths into the dialogs' answers before it clicks the button, because the click
// runs through the choosers at once.
class ClassSetTest : public AppTest {
  protected:
    // Writes in binary so that the bytes and line ends arrive exactly as given, which the GBK
    // table needs. The path is the same on every call, so a second call in one test replaces the
    // first file.
    fs::path names_file(const std::string& text) {
        const fs::path path = folder.path() / "名单.txt";
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Lists every entry of the folder whatever its ending, so a leftover temporary file is counted
    // too. The directory iterator promises no order, hence the sort before the lists are compared.
    std::vector<fs::path> pdfs(const fs::path& where) {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(where)) found.push_back(entry.path());
        std::sort(found.begin(), found.end());
        return found;
    }
};

TEST_F(ClassSetTest, WritesAPairOfFilesForEveryPupilIntoTheFolder) {
    MathPracticeApp& window = app();
    const fs::path out = folder.path() / "输出";
    fs::create_directories(out);
    dialogs.open_answers = {path_to_utf8(names_file("张三\n李四\n张三\n"))};
    dialogs.folder_answers = {path_to_utf8(out)};
    window.student_class->setText(QString::fromUtf8("三年级二班"));
    window.question_count->setText("8");

    window.more_options->class_set_btn->click();

    // Three pupils give four steps, from 0 with nothing done to 3 with everybody done.
    EXPECT_EQ(dialogs.progress_steps, (std::vector<std::size_t>{0, 1, 2, 3}));
    std::vector<std::string> written;
    for (const fs::path& path : pdfs(out)) written.push_back(path.filename().string());
    // A name that occurs once stays as it is, while the two equal names are numbered by
    // occurrence: the first pupil gets 1 and the third gets 2. The two digits before the name are
    // the place in the list. Sorting by bytes puts the answer cards before the worksheets.
    EXPECT_EQ(written, (std::vector<std::string>{
                           "数学答案卡_20250101_093005_01_张三（1）.pdf",
                           "数学答案卡_20250101_093005_02_李四.pdf",
                           "数学答案卡_20250101_093005_03_张三（2）.pdf",
                           "数学练习题_20250101_093005_01_张三（1）.pdf",
                           "数学练习题_20250101_093005_02_李四.pdf",
                           "数学练习题_20250101_093005_03_张三（2）.pdf",
                       }));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, MessageKind::information);
    // Three pupils with two files each make the six files named here. The warning about repeated
    // names is built by the same functions the program offers, so this test fixes its place in the
    // message and not its wording.
    EXPECT_EQ(dialogs.messages[0].text,
              "成功为 3 名学生各生成 8 道练习题！\n\n共 6 个文件（每名学生一份练习题、一份答案卡）"
              "已保存到：\n" +
                  path_to_utf8(out) + "\n\n" +
                  repeated_names_warning(repeated_names({"张三", "李四", "张三"})));
}

// The names read are shown before anything is written: their count and the first five; 否
// writes nothing. A GBK table of Excel gives its 姓名 column, the files carry the 学号.
TEST_F(ClassSetTest, AsksWithTheNamesReadBeforeWriting) {
    MathPracticeApp& window = app();
    const fs::path out = folder.path() / "输出";
    fs::create_directories(out);
    window.question_count->setText("4");
    dialogs.open_answers = {path_to_utf8(names_file("张三\n李四\n王五\n赵六\n孙七\n周八\n"))};
    dialogs.folder_answers = {path_to_utf8(out)};
    // This answer stands for 否. The folder, messages and progress are all checked afterwards, so
    // the refusal has to come before any work starts.
    dialogs.question_answers = {false};
    window.more_options->class_set_btn->click();
    // Six names were read, so the sixth is left out of the list and marked by the dots, while the
    // count still says 6.
    EXPECT_EQ(dialogs.questions,
              (std::vector<std::string>{"读到 6 名学生：张三、李四、王五、赵六、孙七……\n\n"
                                        "为每名学生生成练习题和答案卡吗？"}));
    EXPECT_TRUE(pdfs(out).empty());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(dialogs.progress_texts.empty());

    // 学号,姓名,性别 / 2023015,张三,男 / 2023016,李四,女 in GBK, as Excel saves a CSV.
    dialogs.open_answers = {path_to_utf8(
        names_file("\xD1\xA7\xBA\xC5,\xD0\xD5\xC3\xFB,\xD0\xD4\xB1\xF0\r\n2023015,\xD5\xC5\xC8\xFD,"
                   "\xC4\xD0\r\n2023016,\xC0\xEE\xCB\xC4,\xC5\xAE\r\n"))};
    dialogs.folder_answers = {path_to_utf8(out)};
    window.more_options->class_set_btn->click();
    ASSERT_EQ(dialogs.questions.size(), 2u);
    // The heading row is not counted as a pupil, and with only two names there are no dots.
    EXPECT_EQ(dialogs.questions[1],
              "读到 2 名学生：张三、李四\n\n为每名学生生成练习题和答案卡吗？");
    std::vector<std::string> written;
    for (const fs::path& path : pdfs(out)) written.push_back(path_to_utf8(path.filename()));
    // The number from the table takes the place that the position in the list has when the file
    // holds names alone.
    EXPECT_EQ(written, (std::vector<std::string>{
                           "数学答案卡_20250101_093005_2023015_张三.pdf",
                           "数学答案卡_20250101_093005_2023016_李四.pdf",
                           "数学练习题_20250101_093005_2023015_张三.pdf",
                           "数学练习题_20250101_093005_2023016_李四.pdf",
                       }));
}

TEST_F(ClassSetTest, CombinedWritesAllSheetsInOneFileAndAllCardsInAnother) {
    MathPracticeApp& window = app();
    const fs::path out = folder.path() / "输出";
    fs::create_directories(out);
    dialogs.open_answers = {path_to_utf8(names_file("张三\n李四\n王五\n"))};
    dialogs.folder_answers = {path_to_utf8(out)};
    window.question_count->setText("8");
    // With this box checked, the number of files no longer depends on the number of pupils: three
    // names still give two files, and neither file name carries a pupil.
    window.more_options->class_set_combined->setChecked(true);

    window.more_options->class_set_btn->click();

    const auto written = pdfs(out);
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0].filename().string(), "数学答案卡_20250101_093005.pdf");
    EXPECT_EQ(written[1].filename().string(), "数学练习题_20250101_093005.pdf");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // The message names the worksheet first although the sorted list has the answer card first, so
    // index 1 comes before index 0.
    EXPECT_EQ(dialogs.messages[0].text,
              "成功为 3 名学生各生成 8 道练习题！\n\n练习题PDF已保存到：\n" +
                  path_to_utf8(written[1]) + "\n\n答案卡PDF已保存到：\n" +
                  path_to_utf8(written[0]));
}

// A cancel keeps the pairs already complete and no unfinished file; a refusal writes nothing.
TEST_F(ClassSetTest, CancelKeepsOnlyFinishedPairsAndRefusalWritesNothing) {
    MathPracticeApp& window = app();
    const fs::path out = folder.path() / "输出";
    fs::create_directories(out);
    struct Case {
        const char* what;
        std::string names;
        // Runs after the dialogs have their answers and just before the click, so it can change
        // both the dialogs and the window for its case.
        std::function<void()> prepare;
        std::size_t files;
        MessageKind kind;
        std::string message;  // "" when only the kind is checked
    };
    const std::string three = "张三\n李四\n王五\n";
    // Step n is reached with n pupils done, and separate files come in pairs: cancelling at step 2
    // leaves 2 × 2 = 4 files, at step 0 none. In the combined case one pupil is already done at
    // step 1, yet nothing may remain, because a combined file is complete only with the last
    // pupil. A names file of blank lines holds no pupil and ends in an error.
    const std::vector<Case> cases = {
        {"cancelled at the first pupil", three, [this] { dialogs.cancel_at_step = 0; }, 0,
         MessageKind::information, "已取消全班生成，没有写入文件。"},
        {"cancelled at the third pupil", three, [this] { dialogs.cancel_at_step = 2; }, 4,
         MessageKind::information,
         "已取消全班生成。\n\n已写入的 4 个文件保存在：\n" + path_to_utf8(out)},
        {"combined, cancelled at the second pupil", three,
         [this, &window] {
             dialogs.cancel_at_step = 1;
             window.more_options->class_set_combined->setChecked(true);
         },
         0, MessageKind::information, "已取消全班生成，没有写入文件。"},
        {"refused settings", "张三\n", [&window] { window.min_value->setText("abc"); }, 0,
         MessageKind::error, "数字范围必须是整数！"},
        {"empty names file", "\n  \n", [] {}, 0, MessageKind::error, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is emptied before each case, so the number of files counts only what this
        // case wrote.
        fs::remove_all(out);
        fs::create_directories(out);
        dialogs.messages.clear();
        dialogs.open_answers = {path_to_utf8(names_file(c.names))};
        dialogs.folder_answers = {path_to_utf8(out)};
        c.prepare();
        window.more_options->class_set_btn->click();
        const auto written = pdfs(out);
        EXPECT_EQ(written.size(), c.files);
        for (const fs::path& path : written) {  // no temporary file left
            EXPECT_TRUE(path.filename().string().ends_with(".pdf")) << path;
        }
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].kind, c.kind);
        if (!c.message.empty()) {
            EXPECT_EQ(dialogs.messages[0].text, c.message);
        }
        // All cases share one window and one set of dialogs, so whatever a preparation may have
        // changed is put back here. A new case that changes anything else must have it restored
        // here too.
        dialogs.cancel_at_step.reset();
        window.min_value->setText("1");
        window.more_options->class_set_combined->setChecked(false);
    }
}

TEST_F(ClassSetTest, CancelledChoosersDoNothing) {
    MathPracticeApp& window = app();
    window.more_options->class_set_btn->click();  // no names file chosen
    dialogs.open_answers = {path_to_utf8(names_file("张三\n"))};
    window.more_options->class_set_btn->click();  // no folder chosen
    // The first click stops at the names chooser and the second goes on to the folder chooser, so
    // 1 + 2 = 3 choosers were opened. A cancelled chooser is no error and shows no message.
    EXPECT_EQ(dialogs.chooser_titles.size(), 3u);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(dialogs.progress_steps.empty());
}

}  // namespace
}  // namespace mathpractice::testing
