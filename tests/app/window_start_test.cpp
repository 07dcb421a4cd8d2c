// The fresh window: its state, its texts and formats, the placement, the help menu and closing.

#include "app/about_text.hpp"
#include "app/theme.hpp"
#include "app/window_placement.hpp"
#include "app_fixture.hpp"
#include "commands/preview.hpp"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace mathpractice::testing {
namespace {

using StartTest = AppTest;

// Gives UTF-8, so texts compare with the literals in this file and print readably when a check
// fails.
std::string text_of(const QString& text) { return text.toStdString(); }

TEST_F(StartTest, FreshWindowHoldsTheDefaults) {
    MathPracticeApp& window = app();

    EXPECT_EQ(text_of(root.windowTitle()), "数学练习题生成工具");
    EXPECT_EQ(root.size(), QSize(1200, 700));

    EXPECT_EQ(text_of(window.student_name->text()), "");
    EXPECT_EQ(text_of(window.student_class->text()), "");
    // Label and initial tick belong together here: addition and subtraction start ticked,
    // multiplication and division do not.
    const std::vector<std::pair<QCheckBox*, std::pair<const char*, bool>>> boxes = {
        {window.op_add, {"加法 (+)", true}},
        {window.op_sub, {"减法 (-)", true}},
        {window.op_mul, {"乘法 (×)", false}},
        {window.op_div, {"除法 (÷)", false}},
    };
    for (const auto& [box, expected] : boxes) {
        EXPECT_EQ(text_of(box->text()), expected.first);
        EXPECT_EQ(box->isChecked(), expected.second) << expected.first;
    }
    EXPECT_EQ(window.digits_var(), "不限制");
    // The entry 不限制 stands for no limit and is read as an empty optional, not as 0.
    EXPECT_EQ(window.get_digits(), std::nullopt);
    EXPECT_EQ(text_of(window.min_value->text()), "1");
    EXPECT_EQ(text_of(window.max_value->text()), "100");
    EXPECT_EQ(text_of(window.question_count->text()), "24");

    EXPECT_EQ(text_of(window.generate_btn->text()), "🚀 生成练习题");
    EXPECT_EQ(text_of(window.download_worksheet_btn->text()), "📄 下载练习题PDF");
    EXPECT_EQ(text_of(window.download_answer_btn->text()), "📝 下载答案卡PDF");
    EXPECT_TRUE(window.generate_btn->isEnabled());
    EXPECT_FALSE(window.download_worksheet_btn->isEnabled());
    EXPECT_FALSE(window.download_answer_btn->isEnabled());
    // A set ignores the order and folds duplicates, so this shows that the three buttons carry
    // three different accents, without fixing which button has which.
    const std::set<QString> accents = {accent_of(*window.generate_btn),
                                       accent_of(*window.download_worksheet_btn),
                                       accent_of(*window.download_answer_btn)};
    EXPECT_EQ(accents, (std::set<QString>{"primary", "success", "info"}));

    EXPECT_EQ(text_of(window.left_panel->title()), "⚙️ 练习题设置");
    EXPECT_EQ(text_of(window.right_panel->title()), "📋 题目预览");
    EXPECT_TRUE(window.current_questions.empty());
    EXPECT_TRUE(window.current_questions_data.empty());
    EXPECT_EQ(text_of(window.preview_text->toPlainText()), join_runs(welcome_runs()));
}

TEST_F(StartTest, DigitListTakesNoTypingAndOffersItsFourChoices) {
    QComboBox& digits = *app().digits_combo;
    EXPECT_FALSE(digits.isEditable());
    std::vector<std::string> choices;
    for (int i = 0; i < digits.count(); ++i) {
        choices.push_back(text_of(digits.itemText(i)));
    }
    EXPECT_EQ(choices, (std::vector<std::string>{"不限制", "1位数", "2位数", "3位数"}));

    // Apart from index 0, which means no limit, the index equals the number of digits. Reordering
    // the list would break this.
    const std::vector<std::pair<int, DigitLimit>> limits = {
        {0, std::nullopt}, {1, 1}, {2, 2}, {3, 3}};
    for (const auto& [index, limit] : limits) {
        digits.setCurrentIndex(index);
        EXPECT_EQ(app().get_digits(), limit) << index;
    }
}

TEST_F(StartTest, WidgetsUseTheWindowFontsAtTheirSizes) {
    MathPracticeApp& window = app();
    // font() is the font after inheritance and style, so the checks see what the widget really
    // uses; what names the widget when one of them fails.
    const auto expect_font = [](const QWidget& widget, int points, bool bold, const char* what) {
        EXPECT_EQ(widget.font().family().toStdString(), window_font_family) << what;
        EXPECT_EQ(widget.font().pointSize(), points) << what;
        EXPECT_EQ(widget.font().bold(), bold) << what;
    };
    expect_font(*window.left_panel, 10, true, "settings caption");
    expect_font(*window.right_panel, 10, true, "preview caption");
    expect_font(*window.student_name, 9, false, "name entry");
    expect_font(*window.op_add, 9, false, "check box");
    expect_font(*window.digits_combo, 9, false, "drop-down list");
    expect_font(*window.generate_btn, 9, false, "button");
    expect_font(*window.preview_text, 11, false, "preview");
}

// The tag of each visible character of the preview, read back from its text formats.
std::vector<std::pair<QChar, std::string>> tagged_characters(const QPlainTextEdit& text) {
    // Works the tag out from the format alone: 14 points and bold is a title, 9 points and gray is
    // info, 11 points and not bold is a question. Other formats give "?", which matches none of
    // those tags and so shows up as a difference.
    const auto tag_of = [](const QTextCharFormat& format) -> std::string {
        if (format.fontPointSize() == 14 && format.fontWeight() == QFont::Bold) {
            return "title";
        }
        if (format.fontPointSize() == 9 && format.foreground().color() == QColor("gray")) {
            return "info";
        }
        if (format.fontPointSize() == 11 && format.fontWeight() != QFont::Bold) {
            return "question";
        }
        return "?";
    };
    std::vector<std::pair<QChar, std::string>> result;
    // Each line is a text block, and the break between blocks is not part of a fragment's text.
    // Line ends therefore do not appear in the result, which is why expected_characters() drops
    // them too.
    for (QTextBlock block = text.document()->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            // A fragment is a stretch of text with one format, so a single look at the format
            // serves all its characters.
            const std::string tag = tag_of(fragment.fragment().charFormat());
            for (const QChar c : fragment.fragment().text()) {
                result.emplace_back(c, tag);
            }
        }
    }
    return result;
}

// Spreads the runs into the same list of character and tag that tagged_characters() reads from the
// widget. Both count in QChar units, so an emoji outside the basic plane takes two entries on
// either side and the lists still line up.
std::vector<std::pair<QChar, std::string>> expected_characters(
    const std::vector<PreviewRun>& runs) {
    std::vector<std::pair<QChar, std::string>> result;
    for (const PreviewRun& run : runs) {
        for (const QChar c : QString::fromStdString(run.text)) {
            if (c != QLatin1Char('\n')) {
                result.emplace_back(c, run.tag);
            }
        }
    }
    return result;
}

TEST_F(StartTest, WelcomeRunsShowInTheirTagFormats) {
    const auto shown = tagged_characters(*app().preview_text);
    EXPECT_EQ(shown, expected_characters(welcome_runs()));
    // Guards the comparison above: at least some of the text must really have been recognised as
    // gray info text.
    const auto gray_count =
        std::count_if(shown.begin(), shown.end(), [](const auto& c) { return c.second == "info"; });
    EXPECT_GT(gray_count, 0);
}

TEST_F(StartTest, WelcomeNamesTheGenerateButtonAsItIsLabelled) {
    const QString welcome = QString::fromStdString(join_runs(welcome_runs()));
    const QString button = app().generate_btn->text();
    qsizetype quoted = 0;
    // Walks from one opening quote to the next; indexOf() gives -1 when there are no more, which
    // ends the loop.
    for (qsizetype open = welcome.indexOf(u'「'); open >= 0;
         open = welcome.indexOf(u'「', open + 1)) {
        const qsizetype close = welcome.indexOf(u'」', open);
        // A missing closing quote gives -1 as well, so this one check also stops on an unclosed
        // name before mid() is given a wrong length.
        ASSERT_GT(close, open);
        const QString name = welcome.mid(open + 1, close - open - 1);
        // The button's label starts with an emoji and a space, which the welcome text leaves out,
        // so the ends are compared and not the whole texts.
        EXPECT_TRUE(button.endsWith(name)) << name.toStdString() << " / " << button.toStdString();
        ++quoted;
    }
    // Without this count a welcome text with no quoted name would skip the loop and pass.
    EXPECT_EQ(quoted, 2);
}

// Each size is halved and rounded down before subtracting, not the difference afterwards: for 1366
// and 1201 that is 683 − 600 = 83, while half of the difference 165 would round down to 82. A
// window larger than the screen gets a negative offset, 512 − 600 = −88, which the geometry text
// writes as "+-88".
TEST(WindowPlacementTest, CentresWithHalvesRoundedDownAndPassesNegativeOffsetsOn) {
    struct Case {
        int screen_width, screen_height, window_width, window_height;
        WindowPlacement placement;
        std::string geometry;
    };
    const std::vector<Case> cases = {
        {1920, 1080, 1200, 700, {1200, 700, 360, 190}, "1200x700+360+190"},
        {1366, 768, 1201, 701, {1201, 701, 83, 34}, "1201x701+83+34"},
        {1024, 600, 1200, 700, {1200, 700, -88, -50}, "1200x700+-88+-50"},
    };
    for (const Case& c : cases) {
        const WindowPlacement placement =
            centred_placement(c.screen_width, c.screen_height, c.window_width, c.window_height);
        EXPECT_EQ(placement, c.placement) << c.geometry;
        EXPECT_EQ(geometry_text(placement), c.geometry);
    }
}

// A window whose frame does not fit the work area is made to fit it and placed inside it, its
// title bar in reach; one that fits stays where the centring put it.
TEST(WindowPlacementTest, AWindowTooBigForTheWorkAreaIsMadeToFitInsideIt) {
    struct Case {
        const char* what;
        WindowPlacement centred;
        int area_x, area_y, area_width, area_height;
        WindowPlacement fitted;
    };
    // In the second row the width fits and stays, while the height becomes nine tenths of 680,
    // 612, less the 30-pixel title bar: 582. In the third, nine tenths would fall below the
    // minimum of 800 × 500, so the minimum is used. In the last the size fits but x = 40 lies
    // under the task bar, so the window is centred again in the area: 60 + 610 − 600 = 70, and 500
    // − 365 = 135.
    const std::vector<Case> cases = {
        {"fits: unchanged", {1200, 700, 360, 190}, 0, 0, 1920, 1040, {1200, 700, 360, 190}},
        {"150 % on 1920 × 1080", {1200, 700, 40, 10}, 0, 0, 1280, 680, {1200, 582, 40, 34}},
        {"150 % on 1280 × 900", {1200, 700, -174, -50}, 0, 0, 853, 560, {800, 500, 26, 15}},
        {"task bar on the left", {1200, 700, 40, 10}, 60, 0, 1220, 1000, {1200, 700, 70, 135}},
    };
    for (const Case& c : cases) {
        // The 0 and 30 are the frame's extra width and height, the 800 and 500 the smallest size
        // the window may be given.
        EXPECT_EQ(fitted_placement(c.centred, c.area_x, c.area_y, c.area_width, c.area_height, 0,
                                   30, 800, 500),
                  c.fitted)
            << c.what;
    }
}

// On a screen too small for the window's minimum (1280 × 800 at 150 % and 200 %) the minimum
// gives way so that the whole frame, borders and title bar, lies in the work area; where the
// minimum fits (1920 × 1080 at 100 %) the window keeps its size and place.
TEST(WindowPlacementTest, OnASmallScreenTheMinimumGivesWaySoTheFrameFits) {
    struct Case {
        const char* what;
        int area_width, area_height;
        WindowSize minimum;
        WindowPlacement fitted;
    };
    const WindowSize wanted{946, 520};
    const int frame_width = 8;
    const int frame_height = 31;
    // At 853 × 506 the wanted minimum does not fit, so it becomes nine tenths of the area less the
    // frame: 767 − 8 = 759 and 455 − 31 = 424. The window then takes that size and is centred with
    // its frame, at 426 − 383 = 43 and 253 − 227 = 26. At 1280 × 693 the minimum holds and just
    // the height shrinks, to 623 − 31 = 592.
    const std::vector<Case> cases = {
        {"1920 × 1080 at 100 %", 1920, 1040, {946, 520}, {1200, 700, 360, 190}},
        {"1920 × 1080 at 150 %", 1280, 693, {946, 520}, {1200, 592, 36, 35}},
        {"1280 × 800 at 100 %", 1280, 760, {946, 520}, {1200, 700, 36, 15}},
        {"1280 × 800 at 150 %", 853, 506, {759, 424}, {759, 424, 43, 26}},
        {"1280 × 800 at 200 %", 640, 380, {568, 311}, {568, 311, 32, 19}},
        {"800 × 500", 800, 500, {712, 419}, {712, 419, 40, 25}},
    };
    for (const Case& c : cases) {
        // The minimum is worked out first and then handed to fitted_placement(); with the wanted
        // 946 × 520 passed on instead, the window could not shrink enough for the small screens.
        const WindowSize minimum =
            fitted_minimum(wanted, c.area_width, c.area_height, frame_width, frame_height);
        EXPECT_EQ(minimum, c.minimum) << c.what;
        // This is the centring for a 1920 × 1080 screen, kept for every row, so on the smaller
        // areas the fitting has to move the window as well.
        const WindowPlacement centred = {1200, 700, 360, 190};
        const WindowPlacement placement =
            fitted_placement(centred, 0, 0, c.area_width, c.area_height, frame_width, frame_height,
                             minimum.width, minimum.height);
        EXPECT_EQ(placement, c.fitted) << c.what;
        // These four hold whatever the table says: the frame lies inside the area on all sides.
        // For 853 × 506 the right edge is 43 + 759 + 8 = 810 and the bottom edge 26 + 424 + 31 =
        // 481.
        EXPECT_GE(placement.x, 0) << c.what;
        EXPECT_GE(placement.y, 0) << c.what;
        EXPECT_LE(placement.x + placement.width + frame_width, c.area_width) << c.what;
        EXPECT_LE(placement.y + placement.height + frame_height, c.area_height) << c.what;
    }
}

TEST_F(StartTest, CentringMovesTheWindowToTheMiddleOfItsScreen) {
    app();
    const WindowPlacement placement = centre_on_screen(root);
    // The centring goes by the whole screen, the fitting by the area that the task bar leaves
    // free, so both rectangles are needed to repeat the calculation.
    const QSize screen = root.screen()->geometry().size();
    const QRect area = root.screen()->availableGeometry();
    const WindowPlacement centred = centred_placement(screen.width(), screen.height(), 1200, 700);
    // The window is not shown yet: its frame is taken as a 40-pixel title bar.
    const QSize minimum = root.minimumSizeHint().expandedTo(root.minimumSize());
    EXPECT_EQ(placement, fitted_placement(centred, area.x(), area.y(), area.width(), area.height(),
                                          0, 40, minimum.width(), minimum.height()));
    // 740 is the window's 700 plus the 40 of the title bar. Smaller screens, such as those of some
    // test machines, leave the centred place and are covered by the comparison above.
    if (screen.width() >= 1200 && screen.height() >= 740) {
        EXPECT_EQ(placement, centred);
    }
    EXPECT_GE(placement.x, area.x());
    EXPECT_GE(placement.y, area.y());
    // The returned placement must also have been applied; for a top-level window pos() is the
    // corner of its frame.
    EXPECT_EQ(root.pos(), QPoint(placement.x, placement.y));
}

// The first literal is wrapped in std::string because + does not join two plain literals. The text
// is spelled out here in full, so a change to the About box has to be made in both places.
std::string expected_about_text() {
    return std::string(
               "数学练习题生成工具 v1.0\n\n功能特点：\n"
               "• 支持加、减、乘、除四则运算\n"
               "• 可设置运算位数与数字范围\n"
               "• 一键生成规范排版的练习题\n"
               "• 自动包含姓名、班级、日期、得分栏\n"
               "• 支持PDF导出和打印\n\n"
               "开发团队：砚舟工作室\n"
               "官方网站：") +
           MP_WEBSITE_HOST + "\n\n感谢您的使用！";
}

TEST_F(StartTest, AboutEntryAndF1ShowTheSameAboutBox) {
    show_and_activate();
    const Message about{MessageKind::information, "关于", expected_about_text()};

    // The file menu comes first, then the marking menu, the help menu last.
    const QList<QAction*> menus = root.menuBar()->actions();
    // Asserted before the menus are indexed below; a new menu has to be added here in its place.
    ASSERT_EQ(menus.size(), 3);
    EXPECT_EQ(text_of(menus[0]->text()), "文件");
    EXPECT_EQ(text_of(menus[1]->text()), "批改");
    EXPECT_EQ(text_of(menus[2]->text()), "使用帮助");
    std::vector<std::string> marking;
    for (QAction* entry : menus[1]->menu()->actions()) {
        if (!entry->isSeparator()) marking.push_back(text_of(entry->text()));
    }
    EXPECT_EQ(marking, (std::vector<std::string>{"✅ 批改…", "🔁 错题重练…", "📷 扫描批改…",
                                                 "📊 班级情况", "删除记录…"}));
    // The user guide first, then the About box with its F1.
    const QList<QAction*> entries = menus[2]->menu()->actions();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(text_of(entries[0]->text()), "使用说明");
    EXPECT_EQ(entries[0]->shortcut().toString().toStdString(), "Shift+F1");
    // Qt shows what follows the tab in the menu's shortcut column, so the key is part of the
    // entry's text here, while the guide's entry above has a real shortcut.
    EXPECT_EQ(text_of(entries[1]->text()), "关于\tF1");
    entries[1]->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], about);

    // F1 from an entry, from a button and with the focus on the window itself.
    for (QWidget* focus : std::vector<QWidget*>{app().student_name, app().generate_btn, &root}) {
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_F1);
    }
    // One message from the menu entry and one from each of the three key presses. A key that was
    // handled twice would make this more than 4.
    ASSERT_EQ(dialogs.messages.size(), 4u);
    for (const Message& message : dialogs.messages) {
        EXPECT_EQ(message, about);
    }
}

TEST_F(StartTest, ClosingEndsTheEventLoopBeforeTheScrollRegionTimerRuns) {
    // Started before app(), because the 200 ms timer begins somewhere during construction; the
    // time measured is then at least as long as the timer has been running.
    QElapsedTimer since_construction;
    since_construction.start();
    app();
    root.show();
    // 150 leaves at least 50 ms before the timer is due, enough for the window to close first.
    if (since_construction.elapsed() > 150) {
        // The 200 ms timer may already be due when the event loop starts; what this test
        // watches for cannot be told apart on a machine this slow.
        GTEST_SKIP() << "construction and show took " << since_construction.elapsed() << " ms";
    }
    // Drops what construction printed, so the search at the end sees output of the event loop
    // alone.
    console.str("");
    // A zero timer fires once the event loop runs, so the window is closed from inside exec() and
    // not before it.
    QTimer::singleShot(0, &root, [this] { root.close(); });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // If closing does not end the loop, this ends it after 5 seconds with exit code 1, so the
    // check for 0 below fails instead of the test hanging.
    QObject::connect(&watchdog, &QTimer::timeout, [] { QApplication::exit(1); });
    watchdog.start(5000);

    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(root.isVisible());
    // The text belongs to the timer's work; finding it would mean that the loop went on running
    // after the window had closed.
    EXPECT_EQ(console.str().find("滚动区域初始化完成"), std::string::npos);
}

}  // namespace
}  // namespace mathpractice::testing
