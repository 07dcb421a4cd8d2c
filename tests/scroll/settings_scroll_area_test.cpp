/*
 * Drives the real Qt scroll area with synthetic wheel events and window resizes, while its timers
 * run in real time. The fixture builds a window, waits until the scroll region is initialised and
 * the width update has settled, then empties the console, so a test sees just the output it
 * causes. Tests send events to single widgets and read the outcome from the canvas offset, the
 * controller's state and the printed text. State that changes on a timer is polled.
 */
#include "app/scroll/settings_scroll_area.hpp"

#include "app/scroll/scroll_canvas.hpp"
#include "app/scroll/scroll_controller.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

namespace mathpractice {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Checks the condition about every 10 ms; the waits in between process Qt events, without which no
// timer would fire. The limit counts nominal waits, so real time can run longer.
bool wait_until(const std::function<bool()>& done, int timeout_ms = 2000) {
    for (int waited = 0; waited < timeout_ms; waited += 10) {
        if (done()) {
            return true;
        }
        QTest::qWait(10);
    }
    // Catches a condition that came true during the last wait.
    return done();
}

// Delivery is synchronous: the handlers have run when this returns, so callers can check the
// offset at once. A delta of -120 is one notch down.
void send_wheel(QWidget* target, int delta) {
    const QPointF local = QRectF(target->rect()).center();
    QWheelEvent event(local, QPointF(target->mapToGlobal(local)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

// A window too low for its settings: a labelled settings panel with the scrollable area on the
// left, a text pane on the right.
class ScrollWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto* main_layout = new QHBoxLayout(&window);
        left_panel = new QGroupBox(QStringLiteral("⚙️ 练习题设置"), &window);
        auto* panel_layout = new QVBoxLayout(left_panel);
        panel_layout->setContentsMargins(0, 0, 0, 0);
        area = new SettingsScrollArea(left_panel, console);
        panel_layout->addWidget(area);
        preview = new QPlainTextEdit(&window);
        preview->setPlainText(QString("行\n").repeated(200));
        main_layout->addWidget(left_panel, 1);
        main_layout->addWidget(preview, 1);

        left_content = new QWidget;
        auto* content_layout = new QVBoxLayout(left_content);
        content_layout->setContentsMargins(0, 0, 0, 0);
        label = new QLabel(QStringLiteral("📝 姓名:"));
        entry = new QLineEdit;
        check = new QCheckBox(QStringLiteral("加法 (+)"));
        combo = new QComboBox;
        combo->addItems({"不限制", "1位数", "2位数", "3位数"});
        button = new QPushButton(QStringLiteral("🚀 生成练习题"));
        // A disabled QWidget does not handle wheel events itself, and this button is one of the
        // wheel targets below.
        button->setEnabled(false);
        content_layout->addWidget(label);
        content_layout->addWidget(entry);
        content_layout->addWidget(check);
        content_layout->addWidget(combo);
        for (int i = 0; i < 12; ++i) {
            content_layout->addWidget(new QCheckBox(QStringLiteral("选项 %1").arg(i)));
        }
        content_layout->addWidget(button);

        area->set_content(left_content);
        area->set_measured_panel(left_panel);
        area->_bind_scroll_events(left_content);
        area->start_scroll_region_timer();

        window.resize(520, 240);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(wait_until([this] { return console.str().find("✅") != std::string::npos; }));
        // Let the width update that follows the initialisation settle.
        ASSERT_TRUE(wait_until([this] {
            // Initialisation records the canvas's width and the width update the panel's, so equal
            // values show that the update has run.
            return area->controller().last_width() == left_panel->width();
        })) << "last "
            << area->controller().last_width() << " panel " << left_panel->width() << " item "
            << area->left_scrollable_frame()->width() << " canvas " << area->left_canvas()->width()
            << " pending " << area->controller().update_after_id().has_value() << "\n"
            << console.str();
        // Longer than the 100 ms delay of a width update, so one started by the last layout pass
        // can still finish.
        QTest::qWait(150);
        console.str({});
    }

    [[nodiscard]] ScrollCanvas* canvas() const {
        return static_cast<ScrollCanvas*>(area->left_canvas());
    }

    QWidget window;
    std::ostringstream console;
    // Non-owning pointers: Qt parents delete their child widgets, so no TearDown is needed.
    QGroupBox* left_panel = nullptr;
    SettingsScrollArea* area = nullptr;
    QPlainTextEdit* preview = nullptr;
    QWidget* left_content = nullptr;
    QLabel* label = nullptr;
    QLineEdit* entry = nullptr;
    QCheckBox* check = nullptr;
    QComboBox* combo = nullptr;
    QPushButton* button = nullptr;
};

TEST_F(ScrollWindowTest, WheelOverACheckBoxMovesTheView) {
    ASSERT_GT(canvas()->max_view_offset(), 0) << "the content must be taller than the canvas";
    send_wheel(check, -120);
    EXPECT_GT(canvas()->view_offset(), 0);
    EXPECT_EQ(area->left_scrollbar()->value(), canvas()->view_offset());
    EXPECT_THAT(console.str(), HasSubstr("🔄 滚动: delta=1, position=0.000~"));
    EXPECT_TRUE(area->controller().is_scrolling());
    EXPECT_TRUE(wait_until([this] { return !area->controller().is_scrolling(); }, 1000));
}

TEST_F(ScrollWindowTest, WheelFromEveryBoundWidgetStopsAtBothEnds) {
    send_wheel(label, 120);  // already at the top
    EXPECT_EQ(canvas()->view_offset(), 0);
    EXPECT_EQ(console.str(), "");

    QWidget* const targets[] = {label, entry, button, combo, left_content, canvas()};
    // Six targets take turns, ten events each; steps past the bottom are dropped.
    for (int i = 0; i < 60; ++i) {
        send_wheel(targets[i % std::size(targets)], -120);
    }
    EXPECT_EQ(canvas()->view_offset(), canvas()->max_view_offset());
    EXPECT_EQ(canvas()->vertical_view().bottom, 1.0);
    const std::string at_bottom = console.str();
    send_wheel(entry, -120);
    EXPECT_EQ(console.str(), at_bottom);

    // The drop-down list under the pointer keeps its value: the area takes the wheel.
    send_wheel(combo, 120);
    EXPECT_LT(canvas()->view_offset(), canvas()->max_view_offset());
    // The downward wheels in the loop could have raised the index from 0, where addItems left it.
    EXPECT_EQ(combo->currentIndex(), 0);
    // The line shows the view before the step, so this upward step prints the bottom position.
    EXPECT_THAT(console.str(), HasSubstr("~1.000\n"));
}

TEST_F(ScrollWindowTest, UnboundPaneKeepsItsOwnScrolling) {
    send_wheel(preview->viewport(), -120);
    EXPECT_EQ(canvas()->view_offset(), 0);
    EXPECT_GT(preview->verticalScrollBar()->value(), 0);
    EXPECT_THAT(console.str(), Not(HasSubstr("🔄")));
}

TEST_F(ScrollWindowTest, InnerFrameFollowsThePanelWidth) {
    // 40 pixels narrower than the panel, but never wider than the canvas that shows it.
    const auto expected_width = [this] {
        // Read afresh on each call, as both widths change with the window. A panel of 300 gives
        // 260, or 250 if the canvas is just 250 wide.
        return std::min(left_panel->width() - 40, canvas()->width());
    };
    EXPECT_EQ(area->left_scrollable_frame()->width(), expected_width());
    window.resize(720, 240);
    ASSERT_TRUE(wait_until([&] {
        return area->controller().last_width() == left_panel->width() &&
               area->left_scrollable_frame()->width() == expected_width();
    }));
    // Equal stretch gives each pane under half of the window, so 300 is out of reach at the
    // initial 520.
    EXPECT_GT(left_panel->width(), 300);
}

}  // namespace
}  // namespace mathpractice

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        // Must come before QApplication is constructed, which loads the platform plugin; a
        // platform set by the caller is kept.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Has to exist before the fixture creates its first widget.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
