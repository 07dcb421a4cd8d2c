// The answer brackets of ratio and percent questions on the worksheet: room inside for a
// handwritten answer, while the question's own text (the preview's and the file's) keeps its
// narrow brackets.
#include "documents/sheet_content.hpp"

#include <gtest/gtest.h>

#include <string>

namespace mathpractice {
namespace {

QuestionDict topic_question(const std::string& kind, const std::string& text,
                            const std::string& answer) {
    QuestionDict question{0, 0, "", 0, text};
    question.kind = KindFields{kind, answer, {{QuestionPiece::Type::text, text}}, {}, {}};
    return question;
}

TEST(AnswerBrackets, WorksheetWidensEveryPairAndKeepsTheRest) {
    struct Case {
        QuestionDict question;
        std::string worksheet;
    };
    const Case cases[] = {
        {topic_question("percent", "0.14 = （ ）%", "14%"), "0.14 = （　　）%"},
        {topic_question("percent", "22% = （ ）（填分数）", "11/50"), "22% = （　　）（填分数）"},
        {topic_question("ratio", "14 : 46 = （ ）:（ ）", "7 : 23"), "14 : 46 = （　　）:（　　）"},
        // A question without them stays as it is.
        {topic_question("chain", "35 + 27 - 18 =", "44"), "35 + 27 - 18 ="},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(worksheet_text(c.question), c.worksheet) << c.question.text;
        EXPECT_EQ(answer_text(c.question), c.question.kind->answer_text);
    }
}

}  // namespace
}  // namespace mathpractice
