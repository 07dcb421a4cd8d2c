// The text of a coded sheet's QR code: its lines, the settings plain or compressed, none when
// they would make too large a code for a 200 dpi scan, an unchanged preset named, no pupil's
// name, and every damaged text refused.

#include "commands/sheet_qr.hpp"

#include "commands/presets.hpp"
#include "commands/sheet_file_writer.hpp"
#include "documents/qr_code.hpp"
#include "gradebook/gradebook_error.hpp"
#include "gradebook/sheet_code.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mathpractice {
namespace {

SheetRecord record_with(std::string settings) {
    SheetRecord record;
    record.code = sheet_code_from_number(123456);
    record.program_version = "1.0.0";
    record.form = "sections";
    record.settings = std::move(settings);
    // The seed is the largest unsigned 64-bit value, 2^64 - 1, kept as text; a path through a
    // signed or floating-point number would change its digits.
    record.seed = "18446744073709551615";
    record.place = 2;
    return record;
}

// The name line is here to be lost: the text read back from the code is expected to equal this one
// without it.
const std::string short_settings =
    "title = \"口算\"\nname = \"张三\"\nclass = \"三年级二班\"\n\n[[section]]\nmax = 20\n";

// Settings of many sections that zlib packs well: each heading alike but for its number.
std::string long_settings(int sections) {
    std::string text = "title = \"复习\"\n";
    for (int i = 0; i < sections; ++i) {
        text += "\n[[section]]\nheading = \"第" + std::to_string(i) +
                "节：一百以内的加法和减法\"\nops = \"+-\"\nmax = 100\ncount = 10\nunique = true\n";
    }
    return text;
}

// Settings that zlib packs into a small code: a long title of one character again and again.
std::string repeated_settings() {
    std::string title;
    for (int i = 0; i < 40; ++i) title += "口";
    return "title = \"" + title + "\"\n\n[[section]]\nmax = 20\n";
}

// Settings that zlib cannot pack: characters of a pseudo-random sequence in the title.
std::string random_settings(std::size_t length) {
    std::string title;
    // A fixed, nonzero start gives the same characters on every run; from zero, the shifts and
    // exclusive-ors below would yield zero for ever.
    std::uint64_t state = 88172645463325252u;
    for (std::size_t i = 0; i < length; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        // The remainder 0 to 89 gives the characters from '!' (33) to 'z' (122), all printable
        // ASCII without a space.
        const char c = static_cast<char>('!' + state % 90);
        // A quote or a backslash would end or escape the quoted title, so either becomes an x and
        // the length stays as asked.
        title += c == '"' || c == '\\' ? 'x' : c;
    }
    return "title = \"" + title + "\"\n\n[[section]]\nmax = 20\n";
}

TEST(SheetQr, TheTextStartsWithTheCodeAndCarriesTheSheet) {
    const SheetRecord record = record_with(short_settings);
    const std::string text = sheet_qr_text(record);
    EXPECT_EQ(text.substr(0, text.find('\n')), record.code);
    // Searching backwards from position 0 can match only at the start, so this checks the order
    // and exact form of the first five lines together.
    EXPECT_EQ(
        text.rfind(record.code + "\nv=1.0.0\nseed=18446744073709551615\nplace=2\nform=sections\n",
                   0),
        0u)
        << text;
    const SheetRecord back = read_sheet_qr_text(text);
    EXPECT_EQ(back.code, record.code);
    EXPECT_EQ(back.program_version, "1.0.0");
    EXPECT_EQ(back.seed, record.seed);
    EXPECT_EQ(back.place, 2);
    EXPECT_EQ(back.form, "sections");
    EXPECT_EQ(back.settings, "title = \"口算\"\nclass = \"三年级二班\"\n\n[[section]]\nmax = 20\n");
}

// An unchanged preset is named, not spelled out; one setting changed and it is spelled out.
TEST(SheetQr, AnUnchangedPresetIsNamed) {
    const std::optional<std::filesystem::path> folder = preset_directory();
    ASSERT_TRUE(folder);
    const std::string name = "g2-down-2-remainder-division";
    SheetDescription preset = load_preset(*folder, name);
    // Taken before the pupil's name is set, so it is the text expected back: the preset's settings
    // without a name.
    const std::string settings = sheet_file_text(preset);
    preset.student_name = "张三";
    const std::string text = sheet_qr_text(record_with(sheet_file_text(preset)));
    // The comparison runs to the end of the text, so it also shows that nothing follows the
    // preset's name, neither settings nor the pupil.
    EXPECT_EQ(text.substr(text.find("\nform=")), "\nform=sections\npreset=" + name);
    EXPECT_EQ(read_sheet_qr_text(text).settings, settings);

    // The title alone now differs from the preset's; a text that still named the preset would
    // bring back the old title when read.
    preset.title = "有余数的除法";
    const std::string changed = sheet_qr_text(record_with(sheet_file_text(preset)));
    EXPECT_EQ(changed.find("preset="), std::string::npos) << changed;
}

TEST(SheetQr, NoPupilsNameIsInTheText) {
    for (const std::string& settings :
         {short_settings, "source = ABC\n---\n" + short_settings, repeated_settings()}) {
        SheetRecord record = record_with(settings);
        // The name goes in front of whatever is there: before the title, before the source line of
        // the second case, and in the first case as a second name line.
        record.settings.insert(0, "name = \"李四\"\n");
        EXPECT_EQ(sheet_qr_text(record).find("李四"), std::string::npos);
        // In a compressed text the name could not be seen by searching, so the settings are
        // unpacked and searched as well.
        EXPECT_EQ(read_sheet_qr_text(sheet_qr_text(record)).settings.find("李四"),
                  std::string::npos);
    }
}

TEST(SheetQr, SettingsAreCompressedWhenThatMakesTheSmallerCode) {
    struct Case {
        const char* what;
        std::string settings;
        bool compressed;
    };
    const std::vector<Case> cases{
        {"short", "title = \"口算\"\n\n[[section]]\nmax = 20\n", false},
        {"a long title of one character", repeated_settings(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SheetRecord record = record_with(c.settings);
        const std::string text = sheet_qr_text(record);
        // A line starting with sheet= marks the compressed form; plain settings stand in the text
        // as they are.
        EXPECT_EQ(text.find("\nsheet=") != std::string::npos, c.compressed) << text;
        EXPECT_LE(layout::qr_version(text), largest_sheet_qr_version);
        EXPECT_EQ(read_sheet_qr_text(text).settings, c.settings);
    }
}

// Beyond a code that a 200 dpi scan reads (even twelve sections that zlib packs well).
TEST(SheetQr, SettingsTooLongForTheCodeLeaveOnlyTheFirstFourLines) {
    // The first text hardly shrinks when packed; the second shrinks well but is still too large,
    // so both must take the same way out.
    for (const std::string& settings : {random_settings(1400), long_settings(12)}) {
        const SheetRecord record = record_with(settings);
        const std::string text = sheet_qr_text(record);
        EXPECT_EQ(text, record.code + "\nv=1.0.0\nseed=18446744073709551615\nplace=2");
        EXPECT_LE(layout::qr_version(text), largest_sheet_qr_version);
        const SheetRecord back = read_sheet_qr_text(text);
        EXPECT_EQ(back.code, record.code);
        // The reader accepts the four lines alone and leaves form and settings empty, so a caller
        // must expect a record without settings.
        EXPECT_EQ(back.form, "");
        EXPECT_EQ(back.settings, "");
    }
}

TEST(SheetQr, DamagedTextsAreRefused) {
    const std::string good = sheet_qr_text(record_with(short_settings));
    const std::string packed = sheet_qr_text(record_with(repeated_settings()));
    std::string wrong_check = good;
    // Index 8 lies in the code on the first line. An A turns into B and anything else into A, so
    // the character is sure to change.
    wrong_check[8] = wrong_check[8] == 'A' ? 'B' : 'A';
    std::string bad_base64 = packed;
    // The key and its equals sign take six characters, so this hits the fifth character of the
    // data; an asterisk is not in the base64 alphabet.
    bad_base64[bad_base64.find("sheet=") + 10] = '*';
    // Eight characters are two whole base64 groups, so the length keeps its remainder by 4 and the
    // damage is a compressed stream cut short, not a broken group.
    std::string cut_zlib = packed.substr(0, packed.size() - 8);
    while (cut_zlib.size() % 4 != packed.size() % 4) cut_zlib.pop_back();
    // In order: a changed code, a lost first character, no seed line, a seed with a letter, a
    // negative place, an unknown key, no settings, broken data, and presets unknown or unnamed.
    // The offset 14 covers "form=sections" (13 characters) and its line break, so the text stops
    // just where the settings should begin.
    const std::vector<std::string> damaged{
        wrong_check,
        good.substr(1),
        good.substr(0, good.find("\nseed=")),
        good.substr(0, good.find("seed=")) + "seed=12x\nplace=0\n",
        good.substr(0, good.find("place=")) + "place=-1\n",
        good.substr(0, good.find("form=")) + "kind=sections\n" + short_settings,
        good.substr(0, good.find("form=") + 14),
        bad_base64,
        cut_zlib,
        good.substr(0, good.find("form=")) + "form=sections\npreset=no-such-preset",
        good.substr(0, good.find("form=")) + "form=sections\npreset=",
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        // Reading without an exception is recorded as a failure and the loop goes on; an exception
        // of another type is not caught here and fails the test.
        try {
            read_sheet_qr_text(text);
            ADD_FAILURE() << "read";
        } catch (const GradebookError& error) {
            EXPECT_EQ(std::string(error.what()).rfind("二维码的文字有误：", 0), 0u) << error.what();
        }
    }
}

TEST(SheetQr, OnlyTextsOfSeveralLinesAreQrTexts) {
    EXPECT_FALSE(is_sheet_qr_text("K7Q2M9XH4"));
    EXPECT_FALSE(is_sheet_qr_text("K7Q2M9XH4\n"));
    // Further lines holding only spaces or line ends do not count, so a bare code followed by
    // blank lines is still taken for a code.
    EXPECT_FALSE(is_sheet_qr_text("K7Q2M9XH4\r\n  \n"));
    EXPECT_TRUE(is_sheet_qr_text("K7Q2M9XH4\nv=1.0.0"));
}

}  // namespace
}  // namespace mathpractice
