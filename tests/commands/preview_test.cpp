#include "commands/preview.hpp"

#include <gtest/gtest.h>

#include <string>

namespace mathpractice {
namespace {

using namespace std::string_literals;

PreviewRun title(std::string text) { return {std::move(text), "title"}; }
PreviewRun question(std::string text) { return {std::move(text), "question"}; }
PreviewRun info(std::string text) { return {std::move(text), "info"}; }

// The window formats the welcome run by run, so each run is one line in the format of its
// role: headings as titles, the items under them indented as questions, the tip in grey.
TEST(WelcomeRuns, AreLinesFormattedByTheirRole) {
    const std::vector<PreviewRun> runs = welcome_runs();
    // Must stop the test here, since front() and back() below are undefined on an empty list.
    ASSERT_FALSE(runs.empty());
    int steps = 0;
    for (const PreviewRun& run : runs) {
        SCOPED_TRACE(run.text);
        const std::string line = run.text.substr(0, run.text.find('\n'));
        // After the first line only further newlines may follow. The last run has no newline at
        // all: find gives npos, the line is the whole text and the search starts at its end.
        EXPECT_EQ(run.text.find_first_not_of('\n', line.size()), std::string::npos)
            << "one line per run";
        if (line.starts_with("  ")) {
            EXPECT_EQ(run.tag, "question");
            // The usage steps are numbered 1, 2, 3, … in order.
            if (line[2] >= '1' && line[2] <= '9') {
                // The digit must equal the next step number, so a skipped, repeated or swapped
                // step fails.
                EXPECT_EQ(line[2] - '0', ++steps);
            }
        } else if (line.starts_with("\U0001F4A1")) {
            EXPECT_EQ(run.tag, "info");
        } else {
            EXPECT_EQ(run.tag, "title");
        }
    }
    // Without this total, a welcome text that had lost its numbered steps would pass the loop.
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(runs.front().text, "\U0001F389 欢迎使用数学练习题生成工具\n\n");
    EXPECT_EQ(runs.back().text, "\U0001F680 点击左侧\u300C生成练习题\u300D按钮开始使用\uFF01");
}

Question question(const char* num1, const char* num2, const char* symbol) {
    return Question(MathQuestion(Integer(num1), Integer(num2), symbol));
}

const std::string blanks_line =
    "姓名: __________   班级: __________   日期: __________   得分: __________\n";

TEST(QuestionPreviewRuns, PadsFieldsToTwentyCodePointsInRowsOfFour) {
    const std::vector<Question> questions{
        question("12", "7", "+"),                      // 8 code points
        question("6", "7", "\u00D7"),                  // 7 code points, 8 bytes
        question("1234567890", "12345", "+"),          // exactly 20
        question("12345678901", "1234567", "\u00F7"),  // 23, kept whole
        question("5", "5", "-"),                       // alone on the second row
    };
    const std::vector<PreviewRun> expected{
        title("\U0001F4D0 数学练习题\n\n"),
        info(blanks_line),
        info("\n"),
        question("12 + 7 =" + std::string(12, ' ') + "6 \u00D7 7 =" + std::string(13, ' ') +
                 "1234567890 + 12345 =  " + "12345678901 \u00F7 1234567 =  " + "\n\n"),
        question("5 - 5 =" + std::string(13, ' ') + "\n\n"),
    };
    EXPECT_EQ(question_preview_runs(questions, "", ""), expected);
}

// A text as long as its field, or longer, still has two spaces after its "=", so that the next
// question never reads as its answer ("… =96322140030819916388 - …"); shorter texts keep the
// field of 20.
TEST(QuestionPreviewRuns, KeepsTwoSpacesAfterEveryEqualsSign) {
    struct Case {
        const char* num1;
        const char* num2;
        const char* symbol;
        std::size_t spaces;  // after the text
    };
    const Case cases[] = {
        {"12345678", "12", "+", 5},                                     // 15 code points
        {"12345678", "1234", "-", 3},                                   // 17
        {"1234567890", "123", "\u00D7", 2},                             // 18: the field is full
        {"1234567890", "1234", "\u00F7", 2},                            // 19
        {"1234567890", "12345", "+", 2},                                // 20
        {"96322140030819916388", "33445566778899001122", "-", 2},       // 45
        {"99999999999999999999", "99999999999999999999", "\u00D7", 2},  // 45
    };
    for (const Case& c : cases) {
        const Question asked = question(c.num1, c.num2, c.symbol);
        SCOPED_TRACE(asked.text());
        // The text in each place of a row of four, the last field padded like the others.
        const std::vector<Question> row(4, asked);
        const std::string field = asked.text() + std::string(c.spaces, ' ');
        const std::vector<PreviewRun> runs = question_preview_runs(row, "", "");
        ASSERT_EQ(runs.size(), 4u);
        EXPECT_EQ(runs[3].text, field + field + field + field + "\n\n");
        EXPECT_EQ(runs[3].tag, "question");
    }
}

TEST(QuestionPreviewRuns, TrimsNameAndClassAndShowsBlanksForEmptyEntries) {
    const std::vector<Question> questions{question("1", "2", "+")};
    struct Case {
        std::string name, class_, line;
    };
    const Case cases[] = {
        {"   ", "\u3000\u3000", blanks_line},
        {" 张三\u3000", "\t三年级二班\x1F",
         "姓名: 张三   班级: 三年级二班   日期: __________   得分: __________\n"},
    };
    for (const Case& c : cases) {
        const std::vector<PreviewRun> runs = question_preview_runs(questions, c.name, c.class_);
        ASSERT_EQ(runs.size(), 4u);
        EXPECT_EQ(runs[1], info(c.line)) << c.name;
    }
}

TEST(QuestionPreviewRuns, EmptyListGivesOnlyHeadingAndInformation) {
    const std::vector<PreviewRun> runs = question_preview_runs({}, "", "");
    // Without questions the preview still ends after the empty line, with no empty row added.
    EXPECT_EQ(join_runs(runs), "\U0001F4D0 数学练习题\n\n" + blanks_line + "\n");
}

}  // namespace
}  // namespace mathpractice
