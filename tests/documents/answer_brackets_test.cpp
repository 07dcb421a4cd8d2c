// The answer brackets of ratio and percent questions on the worksheet: room inside for a
// handwritten answer, while the question's own text (the preview's and the file's) keeps its
// narrow brackets.
#include "documents/sheet_content.hpp"

#include <gtest/gtest.h>

#include <string>

namespace mathpractice {
namespace {

Question topic_question(QuestionKind kind, const std::string& name, const std::string& text,
                        const std::string& answer) {
    return Question::made(kind, {}, {}, 0, text,
                          KindFields{name, answer, {{QuestionPiece::Type::text, text}}, {}, {}});
}

TEST(AnswerBrackets, WorksheetWidensEveryPairAndKeepsTheRest) {
    struct Case {
        Question question;
        std::string worksheet;
    };
    const Case cases[] = {
        {topic_question(QuestionKind::percent, "percent", "0.14 = （ ）%", "14%"),
         "0.14 = （　　）%"},
        {topic_question(QuestionKind::percent, "percent", "22% = （ ）（填分数）", "11/50"),
         "22% = （　　）（填分数）"},
        {topic_question(QuestionKind::ratio, "ratio", "14 : 46 = （ ）:（ ）", "7 : 23"),
         "14 : 46 = （　　）:（　　）"},
        // A question without them stays as it is.
        {topic_question(QuestionKind::chain, "chain", "35 + 27 - 18 =", "44"), "35 + 27 - 18 ="},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(worksheet_text(c.question), c.worksheet) << c.question.text();
        EXPECT_EQ(answer_text(c.question), c.question.answer_text());
    }
}

}  // namespace
}  // namespace mathpractice
