// The settings table: each row's text sets its setting back as it was, so that any section (a
// preset's, a window's) can be written out and read in again through the table alone.

#include "commands/setting_table.hpp"
#include "commands/presets.hpp"
#include "commands/setting_values.hpp"
#include "commands/sheet_file.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace mathpractice {
namespace {

// A section with every setting away from its default.
SheetSectionSettings everything_set() {
    SheetSectionSettings section;
    section.heading = "二、口算";
    // The max text uses full-width digits on purpose: expect_same compares the entry texts as
    // strings, so "５０" has to come back in the same characters and not as "50".
    section.settings = {.add = false,
                        .subtract = true,
                        .multiply = true,
                        .divide = true,
                        .digits_choice = "2位数",
                        .min_text = "-5",
                        .max_text = "５０",
                        .count_text = "30"};
    GenerationOptions& o = section.options;
    o.unique = o.within = o.compare = o.plain = true;
    o.carry = CarryRule::some;
    o.division = DivisionRule::remainder;
    o.divisors = DivisorRange{3, 7};
    o.blank = BlankPlace::right;
    o.steps = 2;
    o.brackets = BracketRule::always;
    // Settings of many kinds are switched on together because the section is only carried through
    // the table and compared. Nothing here draws questions from it, so the combination need not
    // make sense as a worksheet.
    o.chain = o.estimate = o.percent = o.reduce = o.common_denominator = true;
    o.equation = o.simplify = true;
    o.ratio = RatioForm::value;
    o.units = {UnitKind::length, UnitKind::time, UnitKind::volume};
    o.unit_names = {"米", "厘米", "分"};
    o.numbers = {.decimals = 2,
                 .fractions = FractionKind::mixed,
                 .min_denominator = 3,
                 .max_denominator = 20,
                 .answer_style = FractionStyle::improper,
                 .unreduced = true};
    // The two multiples differ so that the row has to keep the operands apart: 10 and 1 are
    // written as "10,1", while a plain "10" would read back as 10 for both.
    o.sizes = {.first = SizeRange{100, 999},
               .second = SizeRange{2, 9},
               .quotients = SizeRange{10, 99},
               .first_multiple = 10,
               .second_multiple = 1,
               .even = true};
    section.columns = 6;
    section.vertical = true;
    section.per_page = 100;
    section.working = true;
    section.page = {.numbered = true, .time_limit = 5, .answer_layout = AnswerLayout::sheet};
    return section;
}

// Every row's text applied to a default section.
SheetSectionSettings through_the_table(const SheetSectionSettings& section) {
    // The copy starts from the defaults, so a setting that no row carries stays at its default and
    // shows up in expect_same when the section had something else there.
    SheetSectionSettings copy;
    for (const SectionSetting& row : section_setting_table()) {
        const std::string text = row.text(section);
        // Other rows are applied even when their text is empty, since an empty text can itself be
        // a value: for multiples it sets both operands back to 1.
        if (text.empty() && (row.key == "columns")) continue;  // unset columns stay unset
        row.apply(copy, text);
    }
    return copy;
}

// Compares field by field with EXPECT, so one run reports each setting that differs instead of
// stopping at the first. A new field that belongs to neither options nor page needs a line of its
// own here, or its loss in the table goes unnoticed.
void expect_same(const SheetSectionSettings& actual, const SheetSectionSettings& expected) {
    EXPECT_EQ(actual.heading, expected.heading);
    const GenerateSettings& a = actual.settings;
    const GenerateSettings& e = expected.settings;
    // The four operation flags are compared as one list, so a failure prints them side by side.
    EXPECT_EQ((std::vector<bool>{a.add, a.subtract, a.multiply, a.divide}),
              (std::vector<bool>{e.add, e.subtract, e.multiply, e.divide}));
    EXPECT_EQ(a.digits_choice, e.digits_choice);
    EXPECT_EQ(a.min_text, e.min_text);
    EXPECT_EQ(a.max_text, e.max_text);
    EXPECT_EQ(a.count_text, e.count_text);
    EXPECT_EQ(actual.options, expected.options);
    EXPECT_EQ(actual.columns, expected.columns);
    EXPECT_EQ(actual.vertical, expected.vertical);
    EXPECT_EQ(actual.per_page, expected.per_page);
    EXPECT_EQ(actual.working, expected.working);
    EXPECT_EQ(actual.page, expected.page);
}

TEST(SettingTable, EveryRowsTextSetsItsSettingBack) {
    // The default section shows that the text of an untouched setting reads back as untouched; the
    // full one shows that a changed setting is not lost.
    for (const SheetSectionSettings& section : {SheetSectionSettings{}, everything_set()}) {
        expect_same(through_the_table(section), section);
    }
}

TEST(SettingTable, EveryPresetSectionGoesThroughTheTableUnchanged) {
    for (const PresetEntry& preset : list_presets(MP_PRESET_SOURCE_DIR)) {
        SCOPED_TRACE(preset.name);
        for (const SheetSectionSettings& section :
             load_preset(MP_PRESET_SOURCE_DIR, preset.name).sections) {
            expect_same(through_the_table(section), section);
        }
    }
}

TEST(SettingTable, KeysAndSpellingsAreDistinctAndEverySpelledRowHasHelp) {
    // Options and aliases go into the same set, so an alias may not repeat another row's option
    // either.
    std::set<std::string_view> keys, spellings;
    for (const SectionSetting& row : section_setting_table()) {
        EXPECT_TRUE(keys.insert(row.key).second) << row.key;
        // Addresses are compared, not contents: the lookup has to return the row inside the table
        // itself, and the table has to stay in one place between calls.
        EXPECT_EQ(find_section_setting(row.key), &row);
        // A row without an option has no command-line spelling, so just its key is checked.
        if (row.option.empty()) continue;
        // Rebuilds the option from the key: a key a_b has to have the option --a-b.
        std::string spelled = "--" + std::string(row.key);
        std::replace(spelled.begin(), spelled.end(), '_', '-');
        EXPECT_EQ(row.option, spelled) << "a key is its option less the --, with _ for -";
        EXPECT_FALSE(row.help.empty()) << row.key;
        // A flag takes no value and so must have no value name; a row of another form must have
        // one.
        EXPECT_EQ(row.value_name.empty(), row.form == SettingForm::flag) << row.key;
        EXPECT_TRUE(spellings.insert(row.option).second);
        if (!row.alias.empty()) {
            EXPECT_TRUE(spellings.insert(row.alias).second);
        }
    }
    // A near miss finds no row and gives a null pointer, so callers must test the result before
    // using a key that comes from outside.
    EXPECT_EQ(find_section_setting("colums"), nullptr);
}

// The multiples of both operands, or of each, read as they are written back.
TEST(SettingTable, MultiplesOfEachOperand) {
    // The last column is the normal form, not always the text given: the full-width comma in
    // "100，1" comes back as ",", equal multiples shrink to one number, and 1 for both is written
    // as an empty text.
    const struct {
        const char* text;
        int first, second;
        const char* back;
    } cases[] = {{"10", 10, 10, "10"},    {"10,1", 10, 1, "10,1"}, {"100，1", 100, 1, "100,1"},
                 {"1,10", 1, 10, "1,10"}, {"1", 1, 1, ""},         {"", 1, 1, ""}};
    for (const auto& c : cases) {
        SheetSectionSettings section;
        const SectionSetting& row = *find_section_setting("multiples");
        row.apply(section, c.text);
        EXPECT_EQ(section.options.sizes.first_multiple, c.first) << c.text;
        EXPECT_EQ(section.options.sizes.second_multiple, c.second) << c.text;
        EXPECT_EQ(row.text(section), c.back) << c.text;
    }
}

TEST(SettingTable, RefusalsSayWhatIsAcceptedWithoutNamingTheFrontEnd) {
    SheetSectionSettings section;
    // The refusals begin directly with what is accepted and name no key or option. The sheet file
    // reader can therefore put its own place in front, as in “columns”需要 1 到 20 之间的整数.
    const struct {
        const char* key;
        const char* value;
        const char* refusal;
    } cases[] = {
        {"columns", "21", "需要 1 到 20 之间的整数，不接受“21”"},
        {"columns", "0", "需要 1 到 20 之间的整数，不接受“0”"},
        {"carry", "maybe", "只接受 any、none、some，不接受“maybe”"},
        {"ops", "+%", "只接受 + - × ÷（或 * /），“%”不是运算符号"},
        {"first", "10~99", "需要“最小-最大”形式的范围，例如 10-99，不接受“10~99”"},
        {"multiples", "0",
         "需要 1 或更大的整数，例如 10（两个数都是 10 的倍数）或 10,1（只有第一个数是），"
         "不接受“0”"},
        {"multiples", "10-20",
         "需要 1 或更大的整数，例如 10（两个数都是 10 的倍数）或 10,1（只有第一个数是），"
         "不接受“10-20”"},
    };
    for (const auto& c : cases) {
        try {
            // The failure on the next line is reached only when apply accepts the value. The
            // lookup result is used unchecked, so each key in the list must exist in the table.
            find_section_setting(c.key)->apply(section, c.value);
            ADD_FAILURE() << c.key << " took " << c.value;
        } catch (const SettingValueError& refusal) {
            EXPECT_STREQ(refusal.what(), c.refusal);
        }
    }
}

}  // namespace
}  // namespace mathpractice
