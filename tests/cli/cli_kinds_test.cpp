/*
 * Runs the front end with chosen kinds of question and checks that they come out in both PDF
 * documents. A test passes a fixed seed and two output paths in a temporary folder, then reads the
 * PDFs back as text. Where the wording can be compared, the same list is drawn a second time
 * through run_generate_with from the same seed and looked for in order, which works only while a
 * run's arguments, settings and options say the same thing. Elsewhere the step signs or a telling
 * word are counted. Without pdftotext the tests skip themselves.
 */
#include "cli_in_process.hpp"

#include "commands/generate_command.hpp"
#include "documents/utf8_path.hpp"

#include "support/pdf_text.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace mathpractice::cli {
namespace {

using mathpractice::testing::pdf_text;

// The text read back from a PDF holds no spaces, so a question must lose its own before it can be
// found there. Only the ASCII space goes; a full-width one would stay.
std::string without_spaces(std::string text) {
    std::erase(text, ' ');
    return text;
}

// One kind, described twice: arguments goes to the command line, while options and operators
// rebuild the same choice for the direct draw. Change them together, or the two lists differ and
// the search fails on a question that was never printed.
struct KindRun {
    const char* name;
    std::vector<std::string> arguments;  // the kind's options
    GenerationOptions options;           // the same, for drawing the expected list
    std::vector<std::string> operators;
};

// One run of math-practice-cli per kind writes both documents; read back, the worksheet shows
// every question (a blank as a box, so without its answer) and the card every answer text.
TEST(CliKinds, EachKindMakesAWorksheetAndAnAnswerCard) {
    // A nonzero exit status, as when the shell cannot find the tool, skips the test instead of
    // failing it.
    if (std::system("pdftotext -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext missing";
    const std::vector<KindRun> runs{
        {"within", {"--within"}, {.within = true}, {"+", "-"}},
        {"table",
         {"--division", "表内", "--ops", "÷", "--max", "9"},
         {.division = DivisionRule::table},
         {"÷"}},
        {"remainder",
         {"--division", "remainder", "--ops", "÷"},
         {.division = DivisionRule::remainder},
         {"÷"}},
        {"blank",
         {"--blank", "任意", "--ops", "+-×÷"},
         {.blank = BlankPlace::any},
         {"+", "-", "×", "÷"}},
        {"two steps",
         {"--steps", "2", "--brackets", "always", "--ops", "+-×÷"},
         {.steps = 2, .brackets = BracketRule::always},
         {"+", "-", "×", "÷"}},
        {"compare", {"--compare"}, {.compare = true}, {"+", "-"}},
        {"mix",
         {"--plain", "--blank", "left", "--compare", "--steps", "2"},
         {.plain = true, .blank = BlankPlace::left, .steps = 2, .compare = true},
         {"+", "-"}},
        {"两位数乘一位数",
         {"--ops", "×", "--first", "10-99", "--second", "2-9"},
         {.sizes = {.first = SizeRange{10, 99}, .second = SizeRange{2, 9}}},
         {"×"}},
        {"两位数除以一位数，商是一位数，每个除数一样多",
         {"--ops", "÷", "--first", "10-99", "--second", "2-9", "--quotients", "1-9", "--even"},
         {.sizes = {.first = SizeRange{10, 99},
                    .second = SizeRange{2, 9},
                    .quotients = SizeRange{1, 9},
                    .even = true}},
         {"÷"}},
        {"三位数除以一位数，有余数",
         {"--ops", "÷", "--first", "100-999", "--second", "2-9", "--division", "remainder"},
         {.division = DivisionRule::remainder,
          .sizes = {.first = SizeRange{100, 999}, .second = SizeRange{2, 9}}},
         {"÷"}},
        {"整十数加减，填空和比大小",
         {"--multiples", "10", "--min", "10", "--max", "90", "--blank", "any", "--compare"},
         {.blank = BlankPlace::any,
          .compare = true,
          .sizes = {.first_multiple = 10, .second_multiple = 10}},
         {"+", "-"}},
    };
    for (const KindRun& r : runs) {
        SCOPED_TRACE(r.name);
        mathpractice::testing::TempFolder folder;
        const auto worksheet = folder / "sheet.pdf";
        const auto answers = folder / "answers.pdf";
        std::vector<std::string> arguments = r.arguments;
        // No --count is given, so the command line and the direct draw below both rely on the
        // default number of questions.
        for (const std::string& a :
             {std::string("--seed"), std::string("11"), std::string("--worksheet"),
              path_to_utf8(worksheet), std::string("--answers"), path_to_utf8(answers)}) {
            arguments.push_back(a);
        }
        const CliResult result = run(arguments);
        // A failed ASSERT leaves the whole test, so the kinds after this one are not run; the
        // trace above names the kind that stopped it.
        ASSERT_EQ(result.status, 0) << result.err;

        GenerateSettings settings;
        // All four are cleared first so that no default tick survives. For the kind with only "÷",
        // the loop then leaves divide true and the other three false.
        settings.add = settings.subtract = settings.multiply = settings.divide = false;
        for (const std::string& op : r.operators) {
            settings.add |= op == "+";
            settings.subtract |= op == "-";
            settings.multiply |= op == "×";
            settings.divide |= op == "÷";
        }
        // Repeats the "--max 9" of the "table" run. The remainder runs also have "÷" alone, but
        // their division rule differs, so they keep the default maximum.
        if (r.operators == std::vector<std::string>{"÷"} &&
            r.options.division == DivisionRule::table) {
            settings.max_text = "9";
        }
        // Repeats "--min 10 --max 90" of the run with multiples of ten, the one run that sets
        // first_multiple. These limits live in the settings, not in the options, so they have to
        // be copied here by hand.
        if (r.options.sizes.first_multiple == 10) {
            settings.min_text = "10";
            settings.max_text = "90";
        }
        // The seed must equal the --seed given above, and the source must be new for each kind:
        // one already drawn from would continue its sequence and give other questions.
        RandomSource random(11);
        const GenerateOutcome expected = run_generate_with(settings, r.options, random);
        ASSERT_TRUE(expected.generated);
        const std::string sheet = pdf_text(worksheet);
        const std::string card = pdf_text(answers);
        // Byte positions of the latest match in each document. Each search starts from the one
        // before and so never goes back, which is what checks the order.
        std::size_t sheet_at = 0, card_at = 0;
        for (std::size_t i = 0; i < expected.generated->questions.size(); ++i) {
            const Question& q = expected.generated->questions[i];
            // In order, each question as printed; of a blank, the part after its box.
            std::string shown = without_spaces(q.text());
            const std::size_t box = shown.find("□");
            // The box is several bytes long in UTF-8, so its full size is skipped. "3+□=8" is
            // looked for as "=8"; a question without a box is looked for whole.
            if (box != std::string::npos) shown = shown.substr(box + std::string("□").size());
            sheet_at = sheet.find(shown, sheet_at);
            ASSERT_NE(sheet_at, std::string::npos) << q.text();
            // Questions are numbered from 1 while i starts at 0, so the first answer is looked for
            // as "1." followed by its text. The number ties an answer to its own question.
            const std::string answer = std::to_string(i + 1) + "." + q.answer_text();
            card_at = card.find(answer, card_at);
            ASSERT_NE(card_at, std::string::npos) << answer;
        }
        // With remainders chosen, at least one answer on the card must show the remainder mark.
        if (r.options.division == DivisionRule::remainder) {
            EXPECT_NE(card.find("……"), std::string::npos);
        }
        if (r.options.blank) {
            EXPECT_EQ(sheet.find("□"), std::string::npos) << "a box is drawn, not typed";
        }
    }
}

// 脱式 of three steps: the card writes every step under its question, one operation a line
// ("= 72 + 18"), the worksheet leaves the lines empty.
TEST(CliKinds, WorkingShowsEveryStepOnTheCard) {
    if (std::system("pdftotext -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext missing";
    mathpractice::testing::TempFolder folder;
    const auto worksheet = folder / "sheet.pdf";
    const auto answers = folder / "answers.pdf";
    const CliResult result =
        run({"--steps", "三步", "--working", "--ops", "+-×÷", "--count", "6", "--seed", "3",
             "--worksheet", path_to_utf8(worksheet), "--answers", path_to_utf8(answers)});
    ASSERT_EQ(result.status, 0) << result.err;
    // The text read back has no spaces or line breaks; the questions stand without their "=",
    // so every "=" begins a step.
    auto step_lines = [](const std::string& text) { return std::ranges::count(text, '='); };
    // Six questions of three steps each give 18 signs. A step left out, or a question printed with
    // its own "=", would change the total.
    EXPECT_EQ(step_lines(pdf_text(answers)), 6 * 3);
    EXPECT_EQ(step_lines(pdf_text(worksheet)), 0);
}

}  // namespace
}  // namespace mathpractice::cli

namespace mathpractice::cli {
namespace {

// 连加连减, 估算, 比 and 百分数 through the whole run: read back, the worksheet shows each
// question and the card each answer, in order (those with a fraction are drawn stacked, so they
// are left out of the text comparison).
TEST(CliKinds, ChainsEstimatesRatiosAndPercentsReachBothDocuments) {
    if (std::system("pdftotext -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext missing";
    // The operators column either keeps "+" and "-" or lists all four; the settings below depend
    // on there being no other case.
    const std::vector<KindRun> runs{
        {"chain", {"--chain"}, {.chain = true}, {"+", "-"}},
        {"estimate", {"--estimate", "--ops", "+-×÷"}, {.estimate = true}, {"+", "-", "×", "÷"}},
        {"ratio", {"--ratio", "化简比"}, {.ratio = RatioForm::simplify}, {"+", "-"}},
        {"ratio value", {"--ratio", "value"}, {.ratio = RatioForm::value}, {"+", "-"}},
        {"percent", {"--percent"}, {.percent = true}, {"+", "-"}},
    };
    for (const KindRun& r : runs) {
        SCOPED_TRACE(r.name);
        mathpractice::testing::TempFolder folder;
        const auto worksheet = folder / "sheet.pdf";
        const auto answers = folder / "answers.pdf";
        std::vector<std::string> arguments = r.arguments;
        for (const std::string& a :
             {std::string("--seed"), std::string("11"), std::string("--worksheet"),
              path_to_utf8(worksheet), std::string("--answers"), path_to_utf8(answers)}) {
            arguments.push_back(a);
        }
        const CliResult result = run(arguments);
        ASSERT_EQ(result.status, 0) << result.err;

        GenerateSettings settings;
        // A list of four means "×" and "÷" are ticked as well. Add and subtract keep their
        // defaults, so a run with, say, only "×" would need the flags set one by one as in the
        // first test.
        settings.multiply = settings.divide = r.operators.size() == 4;
        RandomSource random(11);
        const GenerateOutcome expected = run_generate_with(settings, r.options, random);
        ASSERT_TRUE(expected.generated);
        const std::string sheet = pdf_text(worksheet);
        const std::string card = pdf_text(answers);
        std::size_t sheet_at = 0, card_at = 0, compared = 0;
        for (std::size_t i = 0; i < expected.generated->questions.size(); ++i) {
            const Question& q = expected.generated->questions[i];
            // Shows that the option took effect: were it ignored in the draw, plain questions
            // could come out and still match a worksheet of plain questions.
            ASSERT_NE(q.kind(), QuestionKind::plain);
            // Skips the answer too, since the loop moves on before reaching the card. The number i
            // still advances, so later answers keep their printed numbers.
            if (q.text().find('/') != std::string::npos) continue;
            ++compared;
            sheet_at = sheet.find(without_spaces(q.text()), sheet_at);
            ASSERT_NE(sheet_at, std::string::npos) << q.text();
            // Here the question itself has been found and counted; only its answer holds a
            // fraction and cannot be looked for as text.
            if (q.answer_text().find('/') != std::string::npos) continue;
            const std::string answer =
                std::to_string(i + 1) + "." + without_spaces(q.answer_text());
            card_at = card.find(answer, card_at);
            ASSERT_NE(card_at, std::string::npos) << answer;
        }
        // At least six questions must really have been compared, so a run in which nearly all were
        // passed over as fractions does not pass unnoticed.
        EXPECT_GT(compared, 5u);
    }
}

}  // namespace
}  // namespace mathpractice::cli

namespace mathpractice::cli {
namespace {

// Counts the places where word begins. The search moves on by one byte, not by the word's length,
// so overlapping matches count too: "aa" is found twice in "aaa".
std::size_t occurrences(const std::string& text, const std::string& word) {
    std::size_t found = 0;
    for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        ++found;
    }
    return found;
}

// 约分, 通分 and answers that are not reduced through the whole run: every question reaches the
// worksheet (its fractions are stacked, so a word of each question is counted) and the card
// numbers every answer.
TEST(CliKinds, GradeFractionsReachBothDocuments) {
    if (std::system("pdftotext -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext missing";
    struct Run {
        const char* name;
        std::vector<std::string> arguments;
        std::string word;  // once in every question of the worksheet
    };
    // Each word must stand once in a question and nowhere else on the worksheet, headings
    // included, because the count below is exact. "--ops +" keeps the first run to one sign per
    // question.
    const std::vector<Run> runs{
        {"unreduced", {"--fractions", "same", "--unreduced", "--within", "--ops", "+"}, "+"},
        {"reduce", {"--reduce"}, "\uFF08"},
        {"common denominator", {"--common-denominator"}, "通分"},
    };
    for (const Run& r : runs) {
        SCOPED_TRACE(r.name);
        mathpractice::testing::TempFolder folder;
        const auto worksheet = folder / "sheet.pdf";
        const auto answers = folder / "answers.pdf";
        std::vector<std::string> arguments = r.arguments;
        for (const std::string& a :
             {std::string("--count"), std::string("12"), std::string("--seed"), std::string("5"),
              std::string("--worksheet"), path_to_utf8(worksheet), std::string("--answers"),
              path_to_utf8(answers)}) {
            arguments.push_back(a);
        }
        const CliResult result = run(arguments);
        ASSERT_EQ(result.status, 0) << result.err;
        // Must equal the --count given above. A lost question lowers the number, and a word
        // repeated or printed elsewhere raises it.
        EXPECT_EQ(occurrences(pdf_text(worksheet), r.word), 12u);
        const std::string card = pdf_text(answers);
        // Twelve is the last number, so finding it shows that the card's numbering got to the end
        // of the list.
        EXPECT_NE(card.find("12."), std::string::npos) << card;
    }
}

}  // namespace
}  // namespace mathpractice::cli
