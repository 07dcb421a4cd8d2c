// A class set as a pair of files per pupil: names from a user's file made safe as parts of file
// names, kept apart, and the pairs written under one time stamp.

#include "commands/pupil_files.hpp"
#include "commands/file_name_part.hpp"
#include "documents/utf8_path.hpp"

#include "support/fixed_clock.hpp"
#include "support/pdf_text.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace mathpractice {
namespace {

using testing::entries;
using testing::new_year_morning;
using testing::read_text;
using testing::TempFolder;
using testing::write_text;

TEST(FileNamePart, UnsafeNamesBecomeSafeParts) {
    const std::string long_name(100 * 3, 'x');
    // Each of these characters takes three bytes in UTF-8: 26 make 78 bytes and a 27th would make
    // 81. The cut therefore has to fall back to a whole character instead of filling the limit
    // exactly.
    std::string hundred_zhang;
    for (int i = 0; i < 100; ++i) hundred_zhang += "张";
    std::string twenty_six_zhang;
    for (int i = 0; i < 26; ++i) twenty_six_zhang += "张";
    struct Case {
        std::string name;
        std::string part;
    };
    // Separators, reserved characters, control characters and broken bytes become an underscore,
    // while invisible format characters vanish. Dots and spaces are dropped at the ends but kept
    // inside, so "../张三?" gives "_张三_" and "a\..\b" gives "a_.._b". If nothing is left, the part
    // is "学生". Windows device names get a leading underscore, whatever their case and also before
    // an extension; COM10 and CONSOLE are not device names and stay.
    const std::vector<Case> cases = {
        {"张三", "张三"},
        {"王 小明", "王 小明"},
        {"../张三?", "_张三_"},
        {"..", "学生"},
        {"/etc/passwd", "_etc_passwd"},
        {"a\\..\\b", "a_.._b"},
        {"<>:\"|?*", "_______"},
        {"a\tb\x7f", "a_b_"},
        {"a\u2028b", "a_b"},
        {"\u202Efdp.exe", "fdp.exe"},  // a direction override would show "exe.pdf"
        {"王\u200B五\uFEFF", "王五"},
        {"\xFF李", "_李"},
        {" 张三. . ", "张三"},
        {"...", "学生"},
        {"", "学生"},
        {"CON", "_CON"},
        {"con.txt", "_con.txt"},
        {"Nul", "_Nul"},
        {"COM1", "_COM1"},
        {"lpt9 .x", "_lpt9 .x"},
        {"COM\u00B9", "_COM\u00B9"},
        {"COM10", "COM10"},
        {"CONSOLE", "CONSOLE"},
        {hundred_zhang, twenty_six_zhang},  // cut at a character, never inside one
        {long_name, std::string(max_file_name_part_bytes, 'x')},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(file_name_part(c.name), c.part) << c.name;
    }
}

TEST(FileNamePart, NamesThatMeetInOneFileNameAreKeptApart) {
    // Names are compared after they are made safe and without regard to case, beyond ASCII too,
    // since a file system may treat "Émile" and "émile" as one file. The first keeps its part,
    // later ones get _2, _3 and so on, each in its own spelling. "a/b" and "a_b" meet only once
    // the slash is replaced.
    EXPECT_EQ(file_name_parts(
                  {"Tom", "tom", "TOM", "a/b", "a_b", "张三（1）", "张三（2）", "Émile", "émile"}),
              (std::vector<std::string>{"Tom", "tom_2", "TOM_3", "a_b", "a_b_2", "张三（1）",
                                        "张三（2）", "Émile", "émile_2"}));
    // Names cut to the same length: the number takes the place of their last letters.
    const std::string x80(max_file_name_part_bytes, 'x');
    // Both names are cut to the same 'x' string. Dropping two bytes before adding "_2" keeps the
    // second part within the byte limit.
    EXPECT_EQ(file_name_parts({x80 + "a", x80 + "b"}),
              (std::vector<std::string>{x80, x80.substr(2) + "_2"}));
}

// A folder of pupils' files sorts as the class list: by the 学号 when every pupil has one of
// their own, else by the place in the list, with as many digits as the last place needs.
TEST(FileNamePart, PupilPartsCarryTheListsOrder) {
    std::vector<std::string> hundred(100, "王五");
    hundred.front() = "张三";
    struct Case {
        const char* what;
        std::vector<std::string> names;
        std::vector<std::string> numbers;
        std::vector<std::string> parts;
    };
    const std::vector<Case> cases = {
        {"places", {"王五", "张三", "李/四"}, {}, {"01_王五", "02_张三", "03_李_四"}},
        {"学号", {"王五", "张三"}, {"2023015", "2023003"}, {"2023015_王五", "2023003_张三"}},
        {"学号 made safe", {"张三"}, {" 20/15 "}, {"20_15_张三"}},
        {"a pupil without a 学号", {"王五", "张三"}, {"2023015", ""}, {"01_王五", "02_张三"}},
        {"学号 that meet", {"王五", "张三"}, {"a1", "A1"}, {"01_王五", "02_张三"}},
        {"repeated names", {"张三（1）", "张三（2）"}, {}, {"01_张三（1）", "02_张三（2）"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pupil_file_parts(c.names, c.numbers), c.parts);
    }
    const std::vector<std::string> parts = pupil_file_parts(hundred, {});
    EXPECT_EQ(parts.front(), "001_张三");
    EXPECT_EQ(parts[9], "010_王五");
    EXPECT_EQ(parts.back(), "100_王五");
}

TEST(PupilFiles, AFolderSortsAsTheClassList) {
    std::ostringstream console;
    const PDFGenerator pdf(console);
    TempFolder folder;
    const std::vector<std::string> names{"王五", "张三"};
    PupilFiles files(folder.path(), names, {"2023015", "2023016"}, new_year_morning(), pdf, 4);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const Sheet sheet{{Question(MathQuestion(1, 2, "+"))}, names[i], ""};
        ASSERT_TRUE(
            files.write(i, [&sheet](StreamedExport& document) { document.add(sheet, true); }));
    }
    // A set sorts its names as a folder sorts by name.
    EXPECT_EQ(entries(folder.path()),
              (std::set<std::string>{"数学答案卡_20250101_093005_2023015_王五.pdf",
                                     "数学答案卡_20250101_093005_2023016_张三.pdf",
                                     "数学练习题_20250101_093005_2023015_王五.pdf",
                                     "数学练习题_20250101_093005_2023016_张三.pdf"}));
}

TEST(PupilFiles, EachPupilGetsAPairUnderOneStampWithoutReplacingAFile) {
    std::ostringstream console;
    const PDFGenerator pdf(console);
    TempFolder folder;
    write_text(folder / "数学练习题_20250101_093005_01_张三.pdf", "old");
    const std::vector<std::string> names{"张三", "李/四", "王五"};
    PupilFiles files(folder.path(), names, {}, new_year_morning(), pdf, 4);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const Sheet sheet{{Question(MathQuestion(12, static_cast<int>(i), "+"))}, names[i], "一班"};
        ASSERT_TRUE(
            files.write(i, [&sheet](StreamedExport& document) { document.add(sheet, true); }));
    }
    EXPECT_EQ(files.files_written(), 6u);
    EXPECT_EQ(files.files_text(true), "共 6 个文件（每名学生一份练习题、一份答案卡）已保存到：\n" +
                                          path_to_utf8(folder.path()));
    EXPECT_EQ(
        entries(folder.path()),
        (std::set<std::string>{
            "数学练习题_20250101_093005_01_张三.pdf", "数学练习题_20250101_093005_01_张三_2.pdf",
            "数学答案卡_20250101_093005_01_张三_2.pdf", "数学练习题_20250101_093005_02_李_四.pdf",
            "数学答案卡_20250101_093005_02_李_四.pdf", "数学练习题_20250101_093005_03_王五.pdf",
            "数学答案卡_20250101_093005_03_王五.pdf"}));
    EXPECT_EQ(read_text(folder / "数学练习题_20250101_093005_01_张三.pdf"), "old");
    const std::string card = testing::pdf_text(folder / "数学答案卡_20250101_093005_02_李_四.pdf");
    if (!card.empty()) {  // empty without pdftotext
        EXPECT_NE(card.find("姓名:李/四"), std::string::npos) << card;
    }
    const std::string sheet = testing::pdf_text(folder / "数学练习题_20250101_093005_03_王五.pdf");
    if (!sheet.empty()) {
        EXPECT_NE(sheet.find("王五"), std::string::npos) << sheet;
        EXPECT_NE(sheet.find("12+2="), std::string::npos) << sheet;
    }
}

// A pupil's worksheet and answer card carry one suffix, the first free for both, whichever of
// the two names an earlier run left taken; a pupil whose own name ends in "_2" is not mixed up
// with the numbered pair of another.
TEST(PupilFiles, APupilsPairSharesTheFirstSuffixFreeForBoth) {
    std::ostringstream console;
    const PDFGenerator pdf(console);
    const std::string sheet_stem = "数学练习题_20250101_093005_";
    const std::string card_stem = "数学答案卡_20250101_093005_";
    struct Case {
        std::vector<std::string> old_files;
        std::vector<std::string> names;
        std::vector<std::string> parts;  // each pupil's pair: sheet_stem/card_stem + part
    };
    const std::vector<Case> cases = {
        {{sheet_stem + "01_张三.pdf"}, {"张三", "张三_2"}, {"01_张三_2", "02_张三_2"}},
        {{card_stem + "01_张三.pdf"}, {"张三", "张三_2"}, {"01_张三_2", "02_张三_2"}},
        {{sheet_stem + "01_张三.pdf", card_stem + "01_张三_2.pdf"}, {"张三"}, {"01_张三_3"}},
        {{card_stem + "01_张三_2.pdf"}, {"张三_2", "张三"}, {"01_张三_2_2", "02_张三"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.old_files.front());
        TempFolder folder;
        std::set<std::string> expected;
        for (const std::string& old : c.old_files) {
            write_text(folder / old, "old");
            expected.insert(old);
        }
        PupilFiles files(folder.path(), c.names, {}, new_year_morning(), pdf, 4);
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            const Sheet sheet{{Question(MathQuestion(1, 2, "+"))}, c.names[i], ""};
            ASSERT_TRUE(
                files.write(i, [&sheet](StreamedExport& document) { document.add(sheet, true); }));
            expected.insert(sheet_stem + c.parts[i] + ".pdf");
            expected.insert(card_stem + c.parts[i] + ".pdf");
        }
        EXPECT_EQ(entries(folder.path()), expected);
        for (const std::string& old : c.old_files) EXPECT_EQ(read_text(folder / old), "old");
    }
}

TEST(PupilFiles, AFailureStopsTheRunAndSaysWhatWasWritten) {
    std::ostringstream console;
    const PDFGenerator pdf(console);
    TempFolder folder;
    const std::vector<std::string> names{"张三", "李四"};
    PupilFiles files(folder.path(), names, {}, new_year_morning(), pdf, 4);
    EXPECT_EQ(files.files_text(false), "没有写入文件。");
    const Sheet sheet{{Question(MathQuestion(1, 2, "+"))}, "张三", ""};
    ASSERT_TRUE(files.write(0, [&sheet](StreamedExport& document) { document.add(sheet, true); }));
    // A layout that cannot be made: the worksheet fails, and nothing of it stays.
    EXPECT_FALSE(files.write(1, [](StreamedExport&) {}));
    ASSERT_TRUE(files.failure());
    EXPECT_EQ(files.failure()->kind, MessageKind::error);
    EXPECT_TRUE(files.failure()->text.starts_with("下载练习题失败：")) << files.failure()->text;
    EXPECT_FALSE(files.write(1, [&sheet](StreamedExport& document) { document.add(sheet, true); }));
    EXPECT_EQ(files.files_written(), 2u);
    EXPECT_EQ(files.files_text(false), "已写入的 2 个文件保存在：\n" + path_to_utf8(folder.path()));
    EXPECT_EQ(entries(folder.path()),
              (std::set<std::string>{"数学练习题_20250101_093005_01_张三.pdf",
                                     "数学答案卡_20250101_093005_01_张三.pdf"}));
}

// A progress that stops the second pupil's worksheet, or its answer card once the worksheet is
// complete, keeps the first pair and nothing of the second: no worksheet without its card.
TEST(PupilFiles, AStopKeepsTheFinishedPairsOnly) {
    std::ostringstream console;
    const PDFGenerator pdf(console);
    const Sheet sheet{{Question(MathQuestion(1, 2, "+"))}, "", ""};
    for (const bool at_card : {false, true}) {
        SCOPED_TRACE(at_card ? "stopped at the card" : "stopped at the worksheet");
        TempFolder folder;
        bool stop = false;
        PupilFiles files(folder.path(), {"张三", "李四"}, {}, new_year_morning(), pdf, 4,
                         [&stop](std::size_t) { return !stop; });
        bool second_pupil = false;
        int documents = 0;  // of the second pupil: its worksheet, then its card
        const auto add = [&](StreamedExport& document) {
            if (second_pupil && documents++ == (at_card ? 1 : 0)) stop = true;
            document.add(sheet, true);
        };
        ASSERT_TRUE(files.write(0, add));
        second_pupil = true;
        EXPECT_FALSE(files.write(1, add));
        EXPECT_EQ(files.failure(),
                  (Message{MessageKind::information, "提示", "已取消保存，没有写入文件。"}));
        EXPECT_EQ(files.files_written(), 2u);
        EXPECT_EQ(entries(folder.path()),
                  (std::set<std::string>{"数学练习题_20250101_093005_01_张三.pdf",
                                         "数学答案卡_20250101_093005_01_张三.pdf"}));
    }
}

}  // namespace
}  // namespace mathpractice
