// The window on screen: the preview's columns line up in the pane's proportional font, and at
// the window's minimum size nothing overlaps, is cut or wraps.

#include "app/more_options.hpp"
#include "app_fixture.hpp"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolButton>

#include <string>

#include <vector>

namespace mathpractice::testing {
namespace {

using PreviewTest = AppTest;

// The x position on screen of each question text's first character, row by row.
std::vector<std::vector<double>> field_starts(const MathPracticeApp& window) {
    std::vector<std::vector<double>> rows;
    const auto& data = window.current_questions_data;
    std::size_t next = 0;
    for (QTextBlock block = window.preview_text->document()->begin();
         block.isValid() && next < data.size(); block = block.next()) {
        const QString text = block.text();
        if (!text.startsWith(QString::fromStdString(data[next].text()))) continue;
        // The pane lays out only what it shows; this lays the block out where it is not yet.
        window.preview_text->document()->documentLayout()->blockBoundingRect(block);
        QTextLayout* layout = block.layout();
        if (layout->lineCount() == 0) break;
        std::vector<double>& starts = rows.emplace_back();
        qsizetype position = 0;
        for (; next < data.size(); ++next) {
            const QString question = QString::fromStdString(data[next].text());
            const qsizetype found = text.indexOf(question, position);
            if (found < 0) break;
            const QTextLine line = layout->lineForTextPosition(static_cast<int>(found));
            if (line.lineNumber() != 0) break;  // wrapped onto a line of its own
            starts.push_back(line.cursorToX(static_cast<int>(found)));
            position = found + question.size();
        }
    }
    return rows;
}

TEST_F(PreviewTest, QuestionColumnsLineUp) {
    show_and_activate();
    MathPracticeApp& window = app();
    window.min_value->setText("1");
    window.max_value->setText("1000");  // texts from "1 + 1 =" to "999 - 998 =", unequal widths
    window.question_count->setText("40");
    window.generate_btn->click();
    root.resize(1200, 700);
    QApplication::processEvents();

    const auto rows = field_starts(window);
    ASSERT_EQ(rows.size(), 10u);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        ASSERT_EQ(rows[row].size(), 4u) << "row " << row << " was wrapped or cut";
        for (std::size_t column = 0; column < 4; ++column) {
            EXPECT_NEAR(rows[row][column], rows[0][column], 0.5)
                << "row " << row << ", column " << column;
        }
    }
    EXPECT_GT(rows[0][1], rows[0][0]);
}

// Questions longer than a column keep the two spaces after their "=" on screen: the padding is
// never drawn narrower than its spaces, so the next question never reads as an answer.
TEST_F(PreviewTest, LongQuestionsNeverRunTogether) {
    show_and_activate();
    MathPracticeApp& window = app();
    window.min_value->setText("10000000000000000000");  // 20 digits
    window.max_value->setText("99999999999999999999");
    window.question_count->setText("8");
    window.generate_btn->click();
    root.resize(3000, 700);
    QApplication::processEvents();

    const QFontMetricsF metrics(window.preview_formats.at("question").font());
    const double two_spaces = metrics.horizontalAdvance(QStringLiteral("  "));
    const auto& data = window.current_questions_data;
    std::size_t next = 0;
    std::size_t gaps = 0;
    for (QTextBlock block = window.preview_text->document()->begin();
         block.isValid() && next < data.size(); block = block.next()) {
        const QString text = block.text();
        if (!text.startsWith(QString::fromStdString(data[next].text()))) continue;
        window.preview_text->document()->documentLayout()->blockBoundingRect(block);
        QTextLayout* layout = block.layout();
        qsizetype position = 0;
        double previous_end = -1;
        for (; next < data.size(); ++next) {
            const QString question = QString::fromStdString(data[next].text());
            const qsizetype found = text.indexOf(question, position);
            if (found < 0) break;
            const QTextLine line = layout->lineForTextPosition(static_cast<int>(found));
            if (line.lineNumber() != 0) break;
            const double start = line.cursorToX(static_cast<int>(found));
            if (previous_end >= 0) {
                EXPECT_GE(start - previous_end, 0.9 * two_spaces) << question.toStdString();
                ++gaps;
            }
            previous_end = line.cursorToX(static_cast<int>(found + question.size()));
            position = found + question.size();
        }
    }
    EXPECT_GE(gaps, 4U);
}

// Every widget inside `parent`, depth first.
void check_no_overlap(const QWidget& parent, const QRect& visible, const std::string& path) {
    std::vector<const QWidget*> children;
    for (const QObject* object : parent.children()) {
        const auto* child = qobject_cast<const QWidget*>(object);
        if (child != nullptr && child->isVisible()) children.push_back(child);
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        const QRect box = children[i]->geometry();
        const std::string name =
            path + "/" + children[i]->metaObject()->className() + "#" + std::to_string(i);
        EXPECT_TRUE(visible.contains(box)) << name << " is cut by its parent";
        for (std::size_t j = i + 1; j < children.size(); ++j) {
            EXPECT_FALSE(box.intersects(children[j]->geometry()))
                << name << " overlaps sibling #" << j;
        }
        check_no_overlap(*children[i], children[i]->rect(), name);
    }
}

TEST_F(PreviewTest, AtTheMinimumSizeNothingOverlapsAndRowsStayWhole) {
    show_and_activate();
    MathPracticeApp& window = app();
    const QSize minimum = root.minimumSize();
    EXPECT_LT(minimum.width(), 1200);
    EXPECT_LT(minimum.height(), 700);
    root.resize(minimum);
    window.question_count->setText("200");
    window.generate_btn->click();
    QTest::qWait(400);  // the settings area's deferred width update

    EXPECT_EQ(root.size(), minimum);
    check_no_overlap(*window.left_content, window.left_content->rect(), "settings");
    EXPECT_LE(window.left_content->minimumSizeHint().width(), window.left_content->width());
    const auto rows = field_starts(window);
    ASSERT_EQ(rows.size(), 50u);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        EXPECT_EQ(rows[row].size(), 4u)
            << "row " << row << " wraps at " << minimum.width() << "x" << minimum.height();
    }
    EXPECT_EQ(window.preview_text->horizontalScrollBar()->isVisible(), false);

    // The further options, opened, fit the same width.
    window.more_options->toggle->setChecked(true);
    QTest::qWait(400);
    check_no_overlap(*window.left_content, window.left_content->rect(), "settings, options open");
    EXPECT_LE(window.left_content->minimumSizeHint().width(), window.left_content->width());
}

// A screen too small for the window's minimum lowers it (centre_on_screen): at 150 % on a
// 1280 × 800 laptop, 90 % of 853 × 506 less the frame. The settings keep their width and stay
// whole; the preview takes what is left.
TEST_F(PreviewTest, BelowTheMinimumOfASmallScreenTheSettingsStayWhole) {
    show_and_activate();
    MathPracticeApp& window = app();
    const QSize lowered(759, 424);
    root.setMinimumSize(lowered);
    root.resize(lowered);
    window.question_count->setText("200");
    window.generate_btn->click();
    QTest::qWait(400);  // the settings area's deferred width update

    EXPECT_EQ(root.size(), lowered);
    check_no_overlap(*window.left_content, window.left_content->rect(), "settings");
    EXPECT_LE(window.left_content->minimumSizeHint().width(), window.left_content->width());
    EXPECT_GT(window.preview_text->viewport()->width(), 0);
}

}  // namespace
}  // namespace mathpractice::testing
