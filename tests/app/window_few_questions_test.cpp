// Settings that allow only a few distinct questions keep their questions and their message; the
// preview explains the repeats in one line below the questions.

#include "app_fixture.hpp"
#include "commands/preview.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <string>

namespace mathpractice::testing {
namespace {

using FewQuestionsTest = AppTest;

std::string preview_of(const MathPracticeApp& window) {
    return window.preview_text->toPlainText().toStdString();
}

TEST_F(FewQuestionsTest, PreviewAddsTheHintBelowTheRepeatedQuestions) {
    MathPracticeApp& window = app();
    window.op_add->setChecked(false);
    window.op_sub->setChecked(false);
    window.op_div->setChecked(true);
    window.digits_combo->setCurrentText("3位数");
    window.question_count->setText("12");

    window.generate_btn->click();

    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0],
              (Message{MessageKind::information, "成功", "成功生成 12 道练习题！"}));
    ASSERT_EQ(window.current_questions_data.size(), 12u);
    for (const Question& question : window.current_questions_data) {
        EXPECT_EQ(question.text(), "100 ÷ 100 =");
    }
    EXPECT_EQ(preview_of(window),
              join_runs(question_preview_runs(window.current_questions_data, "", "")) +
                  "这组设置只能出 1 种不同的题目：可在 更多选项 里选 表内除法 或 除数范围\n");
}

TEST_F(FewQuestionsTest, DefaultsShowTheQuestionsAlone) {
    MathPracticeApp& window = app();
    window.generate_btn->click();
    ASSERT_EQ(window.current_questions_data.size(), 24u);
    EXPECT_EQ(preview_of(window),
              join_runs(question_preview_runs(window.current_questions_data, "", "")));

    // A later list with enough questions leaves no hint of an earlier one behind.
    window.op_add->setChecked(false);
    window.op_sub->setChecked(false);
    window.op_div->setChecked(true);
    window.digits_combo->setCurrentText("3位数");
    window.generate_btn->click();
    ASSERT_NE(preview_of(window).find("不同的题目"), std::string::npos);
    window.op_add->setChecked(true);
    window.digits_combo->setCurrentText("不限制");
    window.generate_btn->click();
    EXPECT_EQ(preview_of(window),
              join_runs(question_preview_runs(window.current_questions_data, "", "")));
}

}  // namespace
}  // namespace mathpractice::testing
