// Sheet files written from descriptions: read back, every preset and a sheet of every setting
// come out as they went in.

#include "commands/sheet_file_writer.hpp"
#include "commands/presets.hpp"
#include "commands/setting_table.hpp"
#include "commands/sheet_file.hpp"

#include <gtest/gtest.h>

#include <string>

namespace mathpractice {
namespace {

// Two descriptions say the same when every row of the settings table gives the same text.
void expect_same(const SheetDescription& actual, const SheetDescription& expected) {
    EXPECT_EQ(actual.title, expected.title);
    EXPECT_EQ(actual.student_name, expected.student_name);
    EXPECT_EQ(actual.student_class, expected.student_class);
    EXPECT_EQ(actual.page, expected.page);
    // Differing section counts end this helper at once, since the loop below indexes both lists by
    // the same i; the test that called it carries on.
    ASSERT_EQ(actual.sections.size(), expected.sections.size());
    for (std::size_t i = 0; i < actual.sections.size(); ++i) {
        // Comparing through the table means a setting added there is compared here too, and a
        // failure names its key and its section, counted from 1.
        for (const SectionSetting& row : section_setting_table()) {
            EXPECT_EQ(row.text(actual.sections[i]), row.text(expected.sections[i]))
                << "section " << i + 1 << ", " << row.key;
        }
    }
}

TEST(SheetFileWriter, EveryPresetReadsBackAsItWas) {
    for (const PresetEntry& preset : list_presets(MP_PRESET_SOURCE_DIR)) {
        SCOPED_TRACE(preset.name);
        const SheetDescription original = load_preset(MP_PRESET_SOURCE_DIR, preset.name);
        const std::string text = sheet_file_text(original);
        // The second argument is only a name for the text; the parse works on the string, so no
        // file is written.
        expect_same(parse_sheet(text, "saved.toml"), original);
    }
}

TEST(SheetFileWriter, TextsThatNeedEscapesAndNumbersBeyondIntegersReadBack) {
    SheetDescription sheet;
    sheet.title = "“引号” \"quoted\" back\\slash\ttab";
    sheet.student_name = "张三";
    sheet.page.time_limit = 5;
    SheetSectionSettings section;
    section.heading = "一、口算\n第二行";
    // Thirty digits fit no 64-bit integer, so this limit survives only if it is carried as text
    // all the way through.
    section.settings.max_text = "123456789012345678901234567890";
    section.settings.min_text = "-5";
    section.settings.count_text = "２４";
    section.options.divisors = DivisorRange{2, 9};
    section.vertical = true;
    // The second section sets nothing at all, so the round trip must also keep an all-default
    // section instead of dropping it; expect_same checks the count.
    sheet.sections = {section, SheetSectionSettings{}};
    const std::string text = sheet_file_text(sheet);
    EXPECT_NE(text.find("min = -5\n"), std::string::npos) << text;
    EXPECT_NE(text.find("time_limit = 5\n"), std::string::npos) << text;
    // Neither section sets this key and no text above contains the word, so finding it anywhere
    // would mean that a default was written out.
    EXPECT_EQ(text.find("unique"), std::string::npos) << "defaults are not written:\n" << text;
    expect_same(parse_sheet(text, "saved.toml"), sheet);
}

}  // namespace
}  // namespace mathpractice
