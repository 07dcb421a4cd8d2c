// The generate button in the window: lists, preview, buttons and messages.

#include "app_fixture.hpp"
#include "commands/preview.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>
#include <string>
#include <vector>

namespace mathpractice::testing {
namespace {

using GenerateTest = AppTest;

// What a generation may change.
struct WindowState {
    std::vector<Question> questions;
    std::vector<Question> data;
    QString preview;
    bool worksheet_enabled;
    bool answer_enabled;

    // Compares all five fields, so one EXPECT_EQ on two snapshots catches a refused generation
    // that touched either list, the preview or a button.
    bool operator==(const WindowState&) const = default;
};

WindowState state_of(const MathPracticeApp& window) {
    // The lists are copied into the snapshot, so it keeps the earlier state when the window
    // generates again.
    return {window.current_questions, window.current_questions_data,
            window.preview_text->toPlainText(), window.download_worksheet_btn->isEnabled(),
            window.download_answer_btn->isEnabled()};
}

TEST_F(GenerateTest, SuccessStoresBothListsRewritesThePreviewAndEnablesTheDownloads) {
    MathPracticeApp& window = app();
    // The spaces around the name stay: the expected preview further down is built from the same
    // untrimmed text.
    window.student_name->setText(QString::fromUtf8("\u3000小明 "));
    window.student_class->setText(QString::fromUtf8("三年级二班"));
    window.op_mul->setChecked(true);
    // Full-width digits between ideographic spaces have to be read as the plain number 24.
    window.question_count->setText(QString::fromUtf8("\u3000２４\u3000"));

    window.generate_btn->click();

    // Stops the test here if there is no message, since the next lines index element 0.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0],
              (Message{MessageKind::information, "成功", "成功生成 24 道练习题！"}));
    EXPECT_FALSE(dialogs.wait_cursor_at_dialog[0]) << "the message box waits with a normal cursor";
    // A null override cursor after the click means that each wait cursor set on the way was also
    // restored.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Both sizes are asserted before the loop, which uses one index for the two lists.
    ASSERT_EQ(window.current_questions.size(), 24u);
    ASSERT_EQ(window.current_questions_data.size(), 24u);
    for (std::size_t i = 0; i < window.current_questions.size(); ++i) {
        EXPECT_EQ(window.current_questions_data[i], window.current_questions[i]);
    }
    EXPECT_EQ(window.preview_text->toPlainText().toStdString(),
              join_runs(question_preview_runs(window.current_questions_data, "\u3000小明 ",
                                              "三年级二班")));
    EXPECT_TRUE(window.download_worksheet_btn->isEnabled());
    EXPECT_TRUE(window.download_answer_btn->isEnabled());
}

TEST_F(GenerateTest, SecondSuccessReplacesTheFirstEverywhere) {
    MathPracticeApp& window = app();
    window.question_count->setText("3");
    window.generate_btn->click();
    const WindowState first = state_of(window);

    window.question_count->setText("5");
    window.generate_btn->click();
    const WindowState second = state_of(window);

    EXPECT_EQ(second.questions.size(), 5u);
    EXPECT_EQ(second.data.size(), 5u);
    EXPECT_NE(second.preview, first.preview);
    // The expected text is built from the second list alone, so any line left over from the first
    // three questions breaks the equality.
    EXPECT_EQ(second.preview.toStdString(), join_runs(question_preview_runs(second.data, "", "")));
    EXPECT_TRUE(second.worksheet_enabled && second.answer_enabled);
}

// One way to make the settings invalid, and the message it must cause. Both refusal tests run the
// same table, once after a successful generation and once in a fresh window.
struct Refusal {
    const char* what;
    std::function<void(MathPracticeApp&)> change;
    MessageKind kind;
    std::string title;
    std::string text;  // the whole text, or its start for a generator failure
    // Cases that leave this out are compared by their whole text.
    bool prefix_only = false;
};

// The table is built on the first call and then shared. Its functions capture nothing and get the
// window as an argument, so a case can be applied to a new window in each test.
const std::vector<Refusal>& refusals() {
    static const std::vector<Refusal> cases = {
        {"no operation ticked",
         [](MathPracticeApp& w) {
             for (QCheckBox* box : {w.op_add, w.op_sub, w.op_mul, w.op_div}) {
                 box->setChecked(false);
             }
             // The minimum is broken as well, yet the message is about the operations: that check
             // has to come before the range is parsed.
             w.min_value->setText("abc");
         },
         MessageKind::warning, "提示", "请至少选择一种运算类型！"},
        {"minimum does not parse",
         [](MathPracticeApp& w) {
             w.min_value->setText("abc");
             // With range and count both unreadable the range is reported, which fixes the order
             // of these two checks.
             w.question_count->setText("xyz");
         },
         MessageKind::error, "错误", "数字范围必须是整数！"},
        {"minimum equals maximum",
         [](MathPracticeApp& w) {
             // Equal bounds are refused too; the minimum has to be strictly smaller.
             w.min_value->setText("5");
             w.max_value->setText("5");
         },
         MessageKind::error, "错误", "最小值必须小于最大值！"},
        {"count is not whole", [](MathPracticeApp& w) { w.question_count->setText("2.5"); },
         MessageKind::error, "错误", "题目数量必须是整数！"},
        {"count below one", [](MathPracticeApp& w) { w.question_count->setText("0"); },
         MessageKind::error, "错误", "题目数量必须至少为 1！"},
        {"division from an empty divisor range",
         [](MathPracticeApp& w) {
             w.op_add->setChecked(false);
             w.op_sub->setChecked(false);
             w.op_div->setChecked(true);
             // 0 to 1 passes the minimum and maximum check, so this refusal comes from the
             // generation itself and carries its description after the fixed start.
             w.min_value->setText("0");
             w.max_value->setText("1");
         },
         MessageKind::error, "错误", "生成题目失败：", true},
    };
    return cases;
}

void expect_refusal(const Refusal& refusal, const Message& message) {
    EXPECT_EQ(message.kind, refusal.kind);
    EXPECT_EQ(message.title, refusal.title);
    if (refusal.prefix_only) {
        // Searching backwards from position 0 can match only at the start, so the result is 0
        // exactly when the text begins with the expected words.
        EXPECT_EQ(message.text.rfind(refusal.text, 0), 0u) << message.text;
        EXPECT_GT(message.text.size(), refusal.text.size()) << "the description follows";
    } else {
        EXPECT_EQ(message.text, refusal.text);
    }
}

TEST_F(GenerateTest, RefusedSettingsLeaveAnEarlierGenerationAsItWas) {
    for (const Refusal& refusal : refusals()) {
        SCOPED_TRACE(refusal.what);
        // Each case gets its own window, as the changed fields and ticks would otherwise carry
        // over into the next case. The root, dialogs and output stream are declared before the
        // window that uses them and so are destroyed after it.
        QMainWindow window_root;
        ScriptedDialogs answers;
        std::ostringstream output;
        MathPracticeApp window(window_root,
                               {.console = output, .dialogs = &answers, .clock = clock});
        window.question_count->setText("6");
        window.generate_btn->click();
        const WindowState before = state_of(window);
        ASSERT_EQ(before.data.size(), 6u);

        refusal.change(window);
        window.generate_btn->click();

        // The first message is the success of the six questions, the second is the refusal.
        ASSERT_EQ(answers.messages.size(), 2u);
        expect_refusal(refusal, answers.messages[1]);
        EXPECT_EQ(state_of(window), before);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST_F(GenerateTest, RefusedSettingsInAFreshWindowKeepTheWelcomeAndTheDisabledButtons) {
    for (const Refusal& refusal : refusals()) {
        SCOPED_TRACE(refusal.what);
        QMainWindow window_root;
        ScriptedDialogs answers;
        std::ostringstream output;
        MathPracticeApp window(window_root,
                               {.console = output, .dialogs = &answers, .clock = clock});
        const WindowState before = state_of(window);

        refusal.change(window);
        window.generate_btn->click();

        ASSERT_EQ(answers.messages.size(), 1u);
        expect_refusal(refusal, answers.messages[0]);
        EXPECT_EQ(state_of(window), before);
        // The snapshot was just found equal to the state after the click, so this check and the
        // next one hold for the window after the refusal too.
        EXPECT_EQ(before.preview.toStdString(), join_runs(welcome_runs()));
        EXPECT_FALSE(before.worksheet_enabled || before.answer_enabled);
    }
}

}  // namespace
}  // namespace mathpractice::testing
