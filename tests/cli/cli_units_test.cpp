// 单位换算 through the whole run: read back, the worksheet shows each question with its blanks
// and the card each filled line, in order; the JSON says the kind of unit; and a setting that
// makes no question is refused with a message naming it.

#include "cli_in_process.hpp"

#include "commands/generate_command.hpp"
#include "documents/utf8_path.hpp"

#include "support/pdf_text.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace mathpractice::cli {
namespace {

using mathpractice::testing::pdf_text;

// Works on its own copy, so the caller's text stays as it was. Only the ASCII space goes; line
// breaks and full-width spaces stay. Question and answer texts pass through here before they are
// searched for in the text read from a PDF.
std::string without_spaces(std::string text) {
    std::erase(text, ' ');
    return text;
}

// Counts by bytes and resumes one byte after each hit, so overlapping hits count too: "aa" is
// found twice in "aaa". An empty word would give the text's size plus one.
std::size_t occurrences(const std::string& text, const std::string& word) {
    std::size_t found = 0;
    for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        ++found;
    }
    return found;
}

TEST(CliUnits, EachKindOfUnitReachesBothDocumentsAndTheJson) {
    // The skip covers the whole test, the JSON check included, because every run below reads its
    // PDFs back.
    if (std::system("pdftotext -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext missing";
    struct Run {
        const char* units;
        int decimals;
        std::vector<UnitKind> kinds;
        std::vector<std::string> names;
    };
    // One choice in three forms: the text given to --units, the kinds the expected questions are
    // made from, and the names looked for in the JSON. The Chinese "质量,时间" must therefore come out
    // as "mass" and "time".
    const std::vector<Run> runs{
        {"length", 0, {UnitKind::length}, {"length"}},
        {"质量,时间", 0, {UnitKind::mass, UnitKind::time}, {"mass", "time"}},
        {"money", 0, {UnitKind::money}, {"money"}},
        {"area,volume", 1, {UnitKind::area, UnitKind::volume}, {"area", "volume"}},
    };
    for (const Run& r : runs) {
        SCOPED_TRACE(r.units);
        mathpractice::testing::TempFolder folder;
        const auto worksheet = folder / "sheet.pdf";
        const auto answers = folder / "answers.pdf";
        std::vector<std::string> arguments{"--units",
                                           r.units,
                                           "--max",
                                           "20",
                                           "--columns",
                                           "2",
                                           "--count",
                                           "16",
                                           "--seed",
                                           "5",
                                           "--json",
                                           "--worksheet",
                                           path_to_utf8(worksheet),
                                           "--answers",
                                           path_to_utf8(answers)};
        // The runs with 0 leave the option out, so they also check that the program's default
        // matches the 0 set in the options below.
        if (r.decimals != 0) {
            arguments.push_back("--decimals");
            arguments.push_back(std::to_string(r.decimals));
        }
        const CliResult result = run(arguments);
        ASSERT_EQ(result.status, 0) << result.err;

        // Makes the same questions a second time in process, as the expected values. Maximum 20,
        // count 16, seed 5, the kinds and the decimals must equal the arguments above; if one side
        // alone changes, the texts no longer match.
        GenerateSettings settings;
        settings.max_text = "20";
        settings.count_text = "16";
        GenerationOptions options;
        options.units = r.kinds;
        options.numbers.decimals = r.decimals;
        RandomSource random(5);
        const GenerateOutcome expected = run_generate_with(settings, options, random);
        ASSERT_TRUE(expected.generated);
        ASSERT_EQ(expected.generated->questions.size(), 16u);
        const std::string sheet = pdf_text(worksheet);
        const std::string card = pdf_text(answers);
        // Each search starts from the previous hit, so a question that stands only before its
        // predecessor is not found. This is what checks the order.
        std::size_t sheet_at = 0, card_at = 0;
        for (std::size_t i = 0; i < expected.generated->questions.size(); ++i) {
            const QuestionDict q = expected.generated->questions[i].to_dict();
            ASSERT_TRUE(q.kind);
            sheet_at = sheet.find(without_spaces(q.text), sheet_at);
            // Stops here because npos as the next starting point would make every later search
            // fail as well.
            ASSERT_NE(sheet_at, std::string::npos) << q.text;
            // The number ties the answer to its question: the first is looked for as "1." directly
            // followed by its filled line.
            const std::string answer =
                std::to_string(i + 1) + "." + without_spaces(q.kind->answer_text);
            card_at = card.find(answer, card_at);
            ASSERT_NE(card_at, std::string::npos) << answer;
        }
        EXPECT_EQ(occurrences(card, "（"), 0u) << "every blank is filled on the card";
        // With two kinds the counts are added, say 9 and 7, since the seed decides how the 16
        // questions are split.
        std::size_t named = 0;
        for (const std::string& name : r.names) {
            named += occurrences(result.out, "\"unit_kind\": \"" + name + "\"");
        }
        EXPECT_EQ(named, 16u) << result.out;
    }
}

TEST(CliUnits, SettingsThatMakeNoQuestionAreRefused) {
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    // Each message is only a fragment that the error output must contain, enough to show which
    // option is blamed.
    const std::vector<Case> cases{
        {{"--units", "长度", "--fractions", "same"},
         "单位换算（--units）不能与分数题（--fractions）一起选"},
        {{"--units", "length", "--chain"}, "单位换算（--units）不能与"},
        {{"--units", "length", "--min", "-5", "--max", "0"}, "最大值（--max）"},
        {{"--units", "weight"}, "--units"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        const CliResult result = run(c.arguments);
        EXPECT_NE(result.status, 0);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
}

}  // namespace
}  // namespace mathpractice::cli
