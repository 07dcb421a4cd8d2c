/*
 * Checks how the command line is read and what it tells the user. Most tests call parse_arguments
 * directly and look at the options it returns or the UsageError it throws; those about notices and
 * cut-off refusals go through run, since they need the exit status and the error stream. The rest
 * cover the preview choice, the width of text in a terminal and the layout of the help, which is
 * measured with that same width function. The cases are tables, so a new one is usually a new row.
 */
#include "cli/cli_options.hpp"
#include "cli/terminal_text.hpp"
#include "cli_in_process.hpp"
#include "commands/setting_table.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace mathpractice::cli {
namespace {

using Arguments = std::vector<std::string>;

// A predicate instead of an expected value lets one case look at several fields, including ones
// that must have stayed unset.
struct ValueCase {
    Arguments arguments;
    std::function<bool(const CliOptions&)> holds;
};

// The rows fix these rules: only the first "=" separates, so "--max=1=2" gives "1=2"; the argument
// after an option is its value even when it looks like an option; spaces and full-width digits are
// kept as typed; the last of a repeated option wins. The seed 18446744073709551615 is the largest
// that fits in 64 bits.
TEST(ParseArguments, TakesValuesFromTheNextArgumentOrAfterEquals) {
    const ValueCase cases[] = {
        {{"--min", "-5"}, [](const CliOptions& o) { return o.section.settings.min_text == "-5"; }},
        {{"--min=-5"}, [](const CliOptions& o) { return o.section.settings.min_text == "-5"; }},
        {{"--max=1=2"}, [](const CliOptions& o) { return o.section.settings.max_text == "1=2"; }},
        {{"--name="}, [](const CliOptions& o) { return o.student_name.empty(); }},
        {{"--name", "--json"},
         [](const CliOptions& o) { return o.student_name == "--json" && !o.json; }},
        {{"--class", " 三年级 "},
         [](const CliOptions& o) { return o.student_class == " 三年级 "; }},
        {{"--count", "\u3000\uFF12\uFF14"},
         [](const CliOptions& o) { return o.section.settings.count_text == "\u3000\uFF12\uFF14"; }},
        {{"--count=24", "--count=30"},
         [](const CliOptions& o) { return o.section.settings.count_text == "30"; }},
        {{"--columns", "6", "--seed=18446744073709551615"},
         [](const CliOptions& o) { return o.columns() == 6 && o.seed == 18446744073709551615u; }},
        // The kinds take their ASCII or their Chinese names.
        {{"--division", "有余数", "--blank=right"},
         [](const CliOptions& o) {
             return o.section.options.division == DivisionRule::remainder &&
                    o.section.options.blank == BlankPlace::right;
         }},
        {{"--divisors", "2-9"},
         [](const CliOptions& o) {
             return o.section.options.divisors == DivisorRange{2, 9};
         }},
        {{"--divisors=12"},
         [](const CliOptions& o) {
             // A single number stands for a range whose two ends are equal.
             return o.section.options.divisors == DivisorRange{12, 12};
         }},
        {{"--steps", "两步", "--brackets", "always", "--within", "--compare", "--plain"},
         [](const CliOptions& o) {
             return o.section.options.steps == 2 &&
                    o.section.options.brackets == BracketRule::always && o.section.options.within &&
                    o.section.options.compare && o.section.options.plain;
         }},
    };
    for (const ValueCase& c : cases) {
        EXPECT_TRUE(c.holds(parse_arguments(c.arguments))) << testing::PrintToString(c.arguments);
    }
}

// The list replaces the ticks instead of adding to them, so an empty one clears all four and is
// still accepted here. Order and repeats do not matter, and "*" and "/" stand for "×" and "÷".
TEST(ParseArguments, OpsTicksExactlyTheGivenOperations) {
    struct Case {
        std::string ops;
        bool add, subtract, multiply, divide;
    };
    const Case cases[] = {
        {"", false, false, false, false},           {"+-", true, true, false, false},
        {"\u00D7\u00F7", false, false, true, true}, {"*/", false, false, true, true},
        {"-+-", true, true, false, false},          {"\u00F7+\u00D7-", true, true, true, true},
    };
    for (const Case& c : cases) {
        // The "=" form keeps option and value in one argument even when ops is empty. The settings
        // are copied out because the parsed options are a temporary.
        const GenerateSettings s = parse_arguments({"--ops=" + c.ops}).section.settings;
        // Comparing the four flags as lists shows them all in one failure. The extra parentheses
        // keep the commas inside the braces from splitting the macro's arguments.
        EXPECT_EQ((std::vector<bool>{s.add, s.subtract, s.multiply, s.divide}),
                  (std::vector<bool>{c.add, c.subtract, c.multiply, c.divide}))
            << c.ops;
    }
}

// Whatever the spelling, the stored choice is the full Chinese text: "1" becomes "1位数" and "none"
// becomes "不限制".
TEST(ParseArguments, DigitsAcceptTheChoicesAndTheirShortForms) {
    const std::pair<const char*, const char*> cases[] = {
        {"不限制", "不限制"}, {"none", "不限制"}, {"1", "1位数"},
        {"2位数", "2位数"},   {"3", "3位数"},
    };
    for (const auto& [value, choice] : cases) {
        EXPECT_EQ(parse_arguments({"--digits", value}).section.settings.digits_choice, choice)
            << value;
    }
}

// Several rows sit just past a limit: 18446744073709551616 is one more than the largest seed, and
// 0 and 21 are both outside the columns allowed. Others break a rule of form, such as a flag given
// a value, an option without one or bytes that are not whole UTF-8 characters. The last ones are
// valid options in a combination that is refused.
TEST(ParseArguments, RefusesWhatItCannotRun) {
    const Arguments cases[] = {
        {"--bogus"},
        {"sheet.pdf"},
        {"-h"},
        {"--ops", "x"},
        {"--ops", "+\u2212"},  // the minus sign is not the hyphen-minus
        {"--digits", "4"},
        {"--digits", "2位"},
        {"--columns", "0"},
        {"--columns", "21"},
        {"--columns", "abc"},
        {"--columns", "\uFF14"},
        {"--seed", "-1"},
        {"--seed", "18446744073709551616"},
        {"--min"},
        {"--json=yes"},
        {"--worksheet", ""},
        {"--out="},
        {"--name", "\xE5\xBC"},  // cut inside a character
        {"--count", "3", "\xFF"},
        {"--division", "floor"},
        {"--blank", "middle"},
        {"--divisors", "2-"},
        {"--divisors", "2～9"},
        {"--preset", "g3-remainder-division", "--divisors", "2-9"},
        {"--steps", "4"},
        {"--brackets", "some"},                                       // without --steps 2
        {"--per-pupil", "--out", "x"},                                // without --names
        {"--per-pupil", "--names", "a.txt", "--worksheet", "w.pdf"},  // without --out
    };
    for (const Arguments& arguments : cases) {
        EXPECT_THROW(parse_arguments(arguments), UsageError) << testing::PrintToString(arguments);
    }
}

// Every setting of the settings table belongs to a sheet's sections, so a sheet file or a preset
// refuses each of them rather than dropping it (as --decimals once was).
TEST(ParseArguments, SheetsAndPresetsRefuseEverySectionSetting) {
    // Walking the table itself means a setting added there is tested without a change here, as
    // long as the value chosen below suits it.
    for (const SectionSetting& row : section_setting_table()) {
        if (row.scope == SettingScope::sheet) continue;  // a sheet's pages: given over the file's
        for (const std::string_view spelling : {row.option, row.alias}) {
            // A setting without an alias has an empty one.
            if (spelling.empty()) continue;
            for (const char* source : {"--sheet", "--preset"}) {
                // The name serves both sources. This test makes no file called that, so for
                // --sheet the clash has to be reported before a missing file is.
                Arguments arguments{source, "g1-add-sub-10", std::string(spelling)};
                if (row.form != SettingForm::flag) {
                    // A value the setting takes: its default's text, or one of its own.
                    const std::string text = row.text(SheetSectionSettings{});
                    // These settings have to be given a range when their default has no text.
                    const bool range = row.key == "divisors" || row.key == "first" ||
                                       row.key == "second" || row.key == "quotients";
                    // The first branch that fits wins, and "same" is left for whatever remains. A
                    // new setting with an empty default may need its own branch: a value it cannot
                    // take could be refused for itself, and the message compared below would then
                    // differ.
                    arguments.push_back(!text.empty()            ? text
                                        : range                  ? "2-9"
                                        : row.key == "multiples" ? "10"
                                        : row.key == "blank"     ? "left"
                                        : row.key == "columns"   ? "4"
                                        : row.key == "per_page"  ? "60"
                                        : row.key == "ratio"     ? "simplify"
                                        : row.key == "units"     ? "length"
                                                                 : "same");
                }
                // Caught by hand because the message matters, not just the type. It must repeat
                // the spelling as given, so an alias is reported as the alias.
                try {
                    parse_arguments(arguments);
                    // Reached only when nothing was thrown. It records the failure and lets the
                    // loop go on to the other spellings.
                    ADD_FAILURE() << source << " took " << spelling;
                } catch (const UsageError& refusal) {
                    EXPECT_EQ(std::string(refusal.what()),
                              std::string(source) + " 和 " + std::string(spelling) +
                                  " 不能同时使用：每一节的设置写在练习单里");
                }
            }
        }
    }
}

// An option that the chosen questions never use is run all the same, with a notice saying so.
TEST(RunCli, OptionsWithoutEffectGetANotice) {
    const std::string denominators =
        "提示：--denominators 只对分数起作用，没有选 --fractions，这个选项不起作用";
    const std::string improper =
        "提示：--improper 只对分数起作用，没有选 --fractions，这个选项不起作用";
    // A case lists the notices that must appear and those that must not, so a notice given too
    // freely fails as well as a missing one.
    struct Case {
        Arguments arguments;
        std::vector<std::string> notices;
        std::vector<std::string> none;
    };
    const Case cases[] = {
        {{"--denominators", "2-9"}, {denominators}, {improper}},
        {{"--improper"}, {improper}, {denominators}},
        {{"--decimals", "1", "--denominators", "2-9", "--improper"}, {denominators, improper}, {}},
        {{"--fractions", "same", "--denominators", "2-9", "--improper"},
         {},
         {denominators, improper}},
        {{"--denominators", "2-12"}, {denominators}, {}},  // the default range, named
        {{}, {}, {denominators, improper}},
    };
    for (const Case& c : cases) {
        Arguments arguments = c.arguments;
        // A small count and a fixed seed keep the run short and repeatable. No output is chosen,
        // so the run falls to the preview and writes no document.
        arguments.insert(arguments.end(), {"--count", "2", "--seed", "1"});
        const CliResult result = run(arguments);
        SCOPED_TRACE(testing::PrintToString(arguments));
        // A notice is not a refusal: the status stays 0.
        EXPECT_EQ(result.status, 0) << result.err;
        for (const std::string& notice : c.notices) {
            // The line break after it shows that the notice ends its line, with nothing added
            // behind.
            EXPECT_NE(result.err.find(notice + "\n"), std::string::npos) << result.err;
        }
        for (const std::string& notice : c.none) {
            EXPECT_EQ(result.err.find(notice), std::string::npos) << result.err;
        }
    }
}

// A huge entry is repeated in its refusal only by its first 40 characters.
TEST(RunCli, RefusalsCutAHugeEntryShort) {
    // Far longer than any number type could hold, so the entry must be turned down as text and cut
    // before it is repeated.
    const std::string digits(100000, '9');
    const std::string shown = std::string(40, '9') + "…";
    struct Case {
        Arguments arguments;
        std::string refusal;
    };
    // Covers the places where an entry is quoted back: a count over its limit, values an option
    // does not take, and an argument that is no option at all.
    const Case cases[] = {
        {{"--count", digits}, "题目数量 " + shown + " 超过上限"},
        {{"--columns", digits}, "不接受“" + shown + "”"},
        {{"--seed", digits}, "不接受“" + shown + "”"},
        {{"--carry", digits}, "不接受“" + shown + "”"},
        {{digits}, "无法识别的参数“" + shown + "”"},
    };
    for (const Case& c : cases) {
        const CliResult result = run(c.arguments);
        EXPECT_NE(result.status, 0);
        EXPECT_NE(result.err.find(c.refusal), std::string::npos) << result.err.substr(0, 300);
        // Counted in bytes, which leaves room for the Chinese wording around the 40 digits but not
        // for a second, uncut copy of the entry.
        EXPECT_LT(result.err.size(), 400u) << c.refusal;
    }
}

// A name is not an output, so the preview still prints. --json or a document path turns it off,
// and --preview brings it back beside --out.
TEST(CliOptions, PrintsThePreviewWhenNoOutputIsChosen) {
    EXPECT_TRUE(parse_arguments({}).prints_preview());
    EXPECT_TRUE(parse_arguments({"--name", "张三"}).prints_preview());
    EXPECT_FALSE(parse_arguments({"--json"}).prints_preview());
    EXPECT_FALSE(parse_arguments({"--worksheet", "a.pdf"}).prints_preview());
    EXPECT_TRUE(parse_arguments({"--out", "d", "--preview"}).prints_preview());
}

// Worked through: "--竖式" is two hyphens of one column and two characters of two, so 6; the sum
// with "×" and "……" has twelve characters of one column each, so 12.
TEST(TerminalWidth, GivesWideCharactersTwoColumns) {
    EXPECT_EQ(terminal_width("--vertical"), 10U);
    EXPECT_EQ(terminal_width("--竖式"), 6U);
    EXPECT_EQ(terminal_width("6 × 7 = 3……2"), 12U);  // × and … are narrow
    EXPECT_EQ(terminal_width("（）"), 4U);
    // The literal is in two pieces because a hex escape takes every hex digit that follows, and
    // "b" is one: "\xFFb" would be read as a single escape.
    EXPECT_EQ(terminal_width("a\xFF"
                             "b"),
              3U);  // a stray byte takes one column
}

// Every option row of the help starts its description in one terminal column, whatever
// characters the option's name holds.
TEST(UsageText, LinesUpEveryDescriptionInOneColumn) {
    std::istringstream lines(usage_text());
    std::string line;
    int rows = 0;
    while (std::getline(lines, line)) {
        if (line.rfind("  --", 0) != 0) continue;
        // The search starts after the two-space indent and stops at the first double space, so a
        // single space inside the option's part does not end it.
        const std::size_t gap = line.find("  ", 2);
        if (gap == std::string::npos) continue;  // a long name, its description on the next line
        const std::size_t description = line.find_first_not_of(' ', gap);
        // Measured in columns, not bytes, since a Chinese character takes three bytes but two
        // columns. A width of 22 before the description puts its first character in the 23rd
        // column.
        EXPECT_EQ(terminal_width(line.substr(0, description)), 22U) << line;
        ++rows;
    }
    // Guards against an empty pass: if the help changed its indent and no line matched, the loop
    // would check nothing.
    EXPECT_GT(rows, 20);
}

}  // namespace
}  // namespace mathpractice::cli
