// 解方程 and 简便运算 through the whole run: read back, the worksheet shows each question and the
// card solves it below, one step a line, in order.

#include "cli_in_process.hpp"

#include "commands/generate_command.hpp"
#include "documents/utf8_path.hpp"

#include "support/pdf_text.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace mathpractice::cli {
namespace {

using mathpractice::testing::pdf_text;

std::string without_spaces(std::string text) {
    std::erase(text, ' ');
    return text;
}

struct LawRun {
    const char* name;
    std::vector<std::string> arguments;  // the kind's options
    GenerationOptions options;           // the same, for drawing the expected list
    int places;                          // decimal places, 0 for whole numbers
    bool four_operations;
    // What a card's step line begins with: nothing for an equation's lines, "=" for the working
    // of an expression.
    const char* lead;
};

// Pages of chosen columns are classroom pages, which draw minus as "−" (U+2212).
std::string classroom_minus(std::string text) {
    for (std::size_t at = text.find('-'); at != std::string::npos; at = text.find('-', at)) {
        text.replace(at, 1, "\u2212");
    }
    return text;
}

TEST(CliLawKinds, EquationsAndSimplificationsAreSolvedStepByStepOnTheCard) {
    if (std::system("pdftotext -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext missing";
    const std::vector<LawRun> runs{
        {"equation", {"--equation", "--ops", "+-×÷"}, {.equation = true}, 0, true, ""},
        {"simplify", {"--simplify", "--max", "1000"}, {.simplify = true}, 0, false, "="},
        {"simplify decimals", {"--simplify", "--decimals", "2"}, {.simplify = true}, 2, false, "="},
    };
    for (const LawRun& r : runs) {
        SCOPED_TRACE(r.name);
        mathpractice::testing::TempFolder folder;
        const auto worksheet = folder / "sheet.pdf";
        const auto answers = folder / "answers.pdf";
        std::vector<std::string> arguments = r.arguments;
        // One cell a row, so that the text reads back question by question.
        for (const std::string& a :
             {std::string("--seed"), std::string("11"), std::string("--count"), std::string("12"),
              std::string("--columns"), std::string("1"), std::string("--worksheet"),
              path_to_utf8(worksheet), std::string("--answers"), path_to_utf8(answers)}) {
            arguments.push_back(a);
        }
        const CliResult result = run(arguments);
        ASSERT_EQ(result.status, 0) << result.err;

        GenerateSettings settings;
        settings.count_text = "12";
        if (r.arguments.size() > 2 && r.arguments[1] == "--max") settings.max_text = r.arguments[2];
        settings.multiply = settings.divide = r.four_operations;
        GenerationOptions options = r.options;
        options.numbers.decimals = r.places;
        RandomSource random(11);
        const GenerateOutcome expected = run_generate_with(settings, options, random);
        ASSERT_TRUE(expected.generated);
        const std::string sheet = pdf_text(worksheet);
        const std::string card = pdf_text(answers);
        std::size_t sheet_at = 0, card_at = 0;
        ASSERT_EQ(expected.generated->questions.size(), 12u);
        for (std::size_t i = 0; i < expected.generated->questions.size(); ++i) {
            const QuestionDict q = expected.generated->questions[i].to_dict();
            ASSERT_TRUE(q.kind);
            std::string shown = classroom_minus(without_spaces(q.text));
            if (shown.ends_with("=")) shown.pop_back();
            sheet_at = sheet.find(shown, sheet_at);
            ASSERT_NE(sheet_at, std::string::npos) << q.text;
            const std::string numbered = std::to_string(i + 1) + "." + shown;
            card_at = card.find(numbered, card_at);
            ASSERT_NE(card_at, std::string::npos) << q.text;
            card_at += numbered.size();
            ASSERT_FALSE(q.kind->steps.empty()) << q.text;
            for (const std::string& step : q.kind->steps) {
                const std::string line = r.lead + classroom_minus(without_spaces(step));
                const std::size_t found = card.find(line, card_at);
                ASSERT_NE(found, std::string::npos) << q.text << ": " << step;
                // Nothing stands between the question and its steps, or between two steps.
                EXPECT_EQ(found, card_at)
                    << q.text << ": " << step << " after " << card.substr(card_at, found - card_at);
                card_at = found + line.size();
            }
        }
    }
}

}  // namespace
}  // namespace mathpractice::cli
