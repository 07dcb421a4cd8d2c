// Sheet description files, their refusals, the per-section checks and the grade presets.
#include "commands/sheet_file.hpp"
#include "commands/presets.hpp"
#include "commands/sheet_plan.hpp"
#include "documents/document_layout.hpp"
#include "documents/sectioned_sheet.hpp"
#include "questions/question_space.hpp"
#include "support/half_em_measure.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace mathpractice {
namespace {

// Shared by the reading test and the drawing test, so a change here must be matched in both. The
// counts 12, 6 and 4 add up to the 22 that the plan reports. The second count is a full-width
// digit in quotes, and the third section has no heading.
constexpr std::string_view three_sections = R"(title = "三年级计算练习"
name = "张三"
class = "三年级二班"

[[section]]
heading = "一、口算"
ops = "+-"
max = 100
count = 12
carry = "some"
unique = true

[[section]]
heading = "二、用竖式计算"
ops = "*"
digits = 2
count = "６"
columns = 2
vertical = true

[[section]]
ops = "/"
min = 10
max = 99
divisors = "2-9"
count = 4
vertical = true
)";

TEST(SheetFile, ReadsTheHeaderAndEverySection) {
    const SheetDescription sheet = parse_sheet(three_sections, "t.toml");
    EXPECT_EQ(sheet.title, "三年级计算练习");
    EXPECT_EQ(sheet.student_name, "张三");
    EXPECT_EQ(sheet.student_class, "三年级二班");
    ASSERT_EQ(sheet.sections.size(), 3u);
    const SheetSectionSettings& oral = sheet.sections[0];
    EXPECT_EQ(oral.heading, "一、口算");
    EXPECT_TRUE(oral.settings.add && oral.settings.subtract && !oral.settings.multiply);
    EXPECT_EQ(oral.settings.min_text, "1");  // the window's default where the file says nothing
    EXPECT_EQ(oral.settings.max_text, "100");
    EXPECT_EQ(oral.settings.count_text, "12");
    EXPECT_EQ(oral.options.carry, CarryRule::some);
    EXPECT_TRUE(oral.options.unique);
    // Columns are optional: a section that says nothing holds no value, which differs from holding
    // a number.
    EXPECT_FALSE(oral.columns);
    EXPECT_FALSE(oral.vertical);
    const SheetSectionSettings& column_form = sheet.sections[1];
    EXPECT_TRUE(column_form.settings.multiply && !column_form.settings.add);
    // The integer 2 in the file becomes the text of the window's digits choice.
    EXPECT_EQ(column_form.settings.digits_choice, "2位数");
    EXPECT_EQ(column_form.settings.count_text, "６");  // entry syntax, checked when generating
    EXPECT_EQ(column_form.columns, 2);
    EXPECT_TRUE(column_form.vertical);
    EXPECT_TRUE(sheet.sections[2].settings.divide);
    EXPECT_EQ(sheet.sections[2].options.divisors, (DivisorRange{2, 9}));
    EXPECT_FALSE(oral.options.divisors);
    EXPECT_EQ(sheet.sections[2].heading, "");
}

// The settings of the pages stand at the top of the file, beside the title.
TEST(SheetFile, ReadsTheSheetsPageSettingsAtItsTop) {
    // The layout is given by its Chinese word 对照, which has to read as the same value as
    // AnswerLayout::sheet.
    const SheetDescription sheet = parse_sheet(
        "title = \"口算\"\nnumbered = true\ntime_limit = 5\nanswer_layout = \"对照\"\n"
        "[[section]]\nper_page = 100\n",
        "口算.toml");
    EXPECT_EQ(
        sheet.page,
        (PageSettings{.numbered = true, .time_limit = 5, .answer_layout = AnswerLayout::sheet}));
    // Unlike the page settings, per_page belongs to its section and is written under [[section]].
    EXPECT_EQ(sheet.sections.at(0).per_page, 100);
    // A bare [[section]] is already a valid file, and its page settings stay at their defaults.
    EXPECT_EQ(parse_sheet("[[section]]\n", "空.toml").page, PageSettings{});
}

TEST(SheetFile, BadFilesNameTheLineTheColumnAndWhatIsWrong) {
    struct Case {
        std::string text;
        std::string message;
    };
    const std::vector<Case> cases{
        {"title = \"a\"\n[[section]]\ncount = 5 5\n", "第 3 行第 11 列：不是有效的 TOML"},
        {"[[section]]\nops = \"+\"\ncolums = 3\n",
         "第 3 行第 1 列：一节里没有“colums”这个键（可用的键：heading、ops"},
        {"titel = \"a\"\n[[section]]\n", "第 1 行第 1 列：没有“titel”这个键"},
        {"[[section]]\ncount = true\n", "第 2 行第 9 列：“count”应为整数，这里是 true 或 false"},
        {"[[section]]\nvertical = \"yes\"\n", "第 2 行第 12 列：“vertical”应为 true 或 false"},
        {"[[section]]\ncolumns = 3.5\n", "第 2 行第 11 列：“columns”应为整数，这里是小数"},
        {"title = 3\n[[section]]\n", "第 1 行第 9 列：“title”应为文本，这里是整数"},
        {"section = 3\n", "第 1 行第 11 列：“section”应为一组 [[section]]"},
        {"[[section]]\ncolumns = 30\n", "第 2 行第 11 列：“columns”需要 1 到 20 之间的整数"},
        {"[[section]]\nnumbered = true\n",
         "第 2 行第 1 列：“numbered”是整张练习单的设置，写在第一个 [[section]] 之前"},
        {"time_limit = 0\n[[section]]\n", "第 1 行第 14 列：“time_limit”需要 1 到 240 之间的整数"},
        {"[[section]]\nops = \"+%\"\n", "第 2 行第 7 列：“ops”只接受 + - × ÷（或 * /），“%”"},
        {"[[section]]\ndigits = 4\n", "第 2 行第 10 列：“digits”只接受 不限制、1位数"},
        {"[[section]]\ncarry = \"all\"\n", "第 2 行第 9 列：“carry”只接受 any、none、some"},
        {"[[section]]\ndecimals = 4\n", "第 2 行第 12 列：“decimals”只接受 1、2、3"},
        {"[[section]]\nfractions = \"halves\"\n",
         "第 2 行第 13 列：“fractions”只接受 same、different、mixed（或 同分母、异分母、带分数）"},
        {"[[section]]\ndenominators = \"2..9\"\n",
         "第 2 行第 16 列：“denominators”需要“最小-最大”形式的分母范围"},
        {"[[section]]\ndivisors = \"2..9\"\n",
         "第 2 行第 12 列：“divisors”需要“最小-最大”形式的除数范围"},
        {"title = \"a\"\n", "第 1 行第 1 列：没有任何一节"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            parse_sheet(c.text, "bad.toml");
            ADD_FAILURE() << "accepted";
        } catch (const SheetFileError& error) {
            const std::string what = error.what();
            // The file name given to parse_sheet must open the message, while the expected text
            // may stand anywhere after it and may stop early, as it does within the long list of
            // keys.
            EXPECT_TRUE(what.starts_with("练习单“bad.toml”")) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
}

#ifdef __linux__
// A sheet file that the system cannot read is named with the reason in the program's language.
TEST(SheetFile, AnUnreadableFileIsNamedWithItsReason) {
    try {
        // On Linux this file can be opened by its own process, but a read at its start touches an
        // unmapped address and fails with an input/output error. The test so reaches a failure
        // while reading, not one while opening.
        read_sheet_file("/proc/self/mem");
        ADD_FAILURE() << "accepted";
    } catch (const SheetFileError& error) {
        EXPECT_STREQ(error.what(), "无法读取练习单文件“/proc/self/mem”：读取时出现输入输出错误");
    }
}
#endif

// A syntax error is described in Chinese, at the place where the reading stopped, with what
// was expected there; the parser's English words never reach the message.
TEST(SheetFile, SyntaxErrorsSayWhatWasExpectedInChinese) {
    struct Case {
        std::string text;
        std::string message;
    };
    // Columns count characters, not UTF-8 bytes: in title = "三年级" 5 the stray 5 is character 15
    // but byte 21. Where something is missing, the place is where it should have stood: an
    // unclosed "+- is reported in column 10, just past the text, whether a line break or the end
    // of the file follows.
    const std::vector<Case> cases{
        {"[[section]]\ncount = 5 5\n",
         "第 2 行第 11 列：不是有效的 TOML：一个值的后面只能是换行或注释（#）"},
        {"[[section]]\nops = \"+-\ncount = 5\n",
         "第 2 行第 10 列：不是有效的 TOML：文本少了结尾的引号"},
        {"[[section]]\nops = \"+-", "第 2 行第 10 列：不是有效的 TOML：文本少了结尾的引号"},
        {"[[section]]\ncount = \n", "第 2 行第 9 列：不是有效的 TOML：这里应为一个值"},
        {"[[section]]\ncount = abc\n", "第 2 行第 9 列：不是有效的 TOML：这里应为一个值"},
        {"[[section]]\ncount 5\n", "第 2 行第 7 列：不是有效的 TOML：键的后面应为“=”"},
        {"[[section]\n", "第 1 行第 11 列：不是有效的 TOML：这里应为“]”"},
        {"[[section]]\ncount = 05\n", "第 2 行第 11 列：不是有效的 TOML：整数不能以 0 开头"},
        {"[[section]]\nunique = tru\n", "第 2 行第 13 列：不是有效的 TOML：这里应为 true 或 false"},
        {"[[section]]\nops = \"+\"\nops = \"-\"\n",
         "第 3 行第 7 列：不是有效的 TOML：这个键或表前面已经写过，不能再写一次"},
        {"title = \"三年级\" 5\n[[section]]\n",
         "第 1 行第 15 列：不是有效的 TOML：一个值的后面只能是"},
        {"= 3\n", "第 1 行第 1 列：不是有效的 TOML：这里应为一个键"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            parse_sheet(c.text, "bad.toml");
            ADD_FAILURE() << "accepted";
        } catch (const SheetFileError& error) {
            const std::string what = error.what();
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
            // A word from the parser's own English messages; finding it would mean that its text
            // was passed through untranslated.
            EXPECT_EQ(what.find("parsing"), std::string::npos) << what;
        }
    }
}

TEST(SheetPlan, ChecksEverySectionBeforeDrawingAndNamesTheOneRefused) {
    struct Case {
        std::string second_section;
        std::string message;
    };
    // Each second section is impossible for its own reason. With numbers from 1 to 3 there are 3 ×
    // 3 = 9 ordered sums, one short of ten. With a maximum of 4 the largest sum is 4 + 4 = 8, so
    // no question can carry. Dividends up to 20 have no divisor between 50 and 60. The heading is
    // quoted after the section number only where there is one.
    const std::vector<Case> cases{
        {"heading = \"二、除法\"\nops = \"÷\"\nmin = 50\nmax = 10\n", "第 2 节“二、除法”："},
        {"ops = \"+\"\nmax = 3\nunique = true\ncount = 10\n",
         "第 2 节：生成题目失败：不重复的题目不够：按这些设置只有 9 道不同的题目"},
        {"ops = \"+\"\ncarry = \"some\"\nmax = 4\n", "第 2 节：生成题目失败："},
        {"ops = \"\"\n", "第 2 节："},
        {"fractions = \"different\"\ndenominators = \"5\"\n",
         "第 2 节：生成题目失败：异分母分数题需要至少两个不同的分母"},
        {"ops = \"÷\"\nmax = 20\ndivisors = \"50-60\"\n",
         "第 2 节：生成题目失败：按这些设置出不了除法题：被除数在 1 到 20 之间，除数范围 50 到 60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second_section);
        // The first section can be drawn, so the refusal has to name section 2 and not simply the
        // first one it meets.
        const SheetDescription sheet =
            parse_sheet("[[section]]\nops = \"+\"\n[[section]]\n" + c.second_section, "t.toml");
        const auto made = SheetPlan::make(sheet, 1);
        // A refusal comes back as a Message in the variant, not as an exception. The assertion
        // stops the test here, because std::get would throw if a plan had been made.
        ASSERT_TRUE(std::holds_alternative<Message>(made));
        EXPECT_TRUE(std::get<Message>(made).text.starts_with(c.message))
            << std::get<Message>(made).text;
    }
}

// The plan knows the exact count of plain questions only; the kinds, decimals and fractions
// count or search their own distinct questions, and a section asking for too many of them is
// still refused with its name.
TEST(SheetPlan, DistinctQuestionsOfKindsAreCountedByTheirOwnDraws) {
    // A plan that applied the count of plain questions to these sections would refuse the first
    // one, since 30 is more than 5 × 5 = 25.
    const std::vector<std::string> enough{
        // 25 plain sums from 1 to 5, but far more sums of three
        "ops = \"+\"\nsteps = 2\nmax = 5\nunique = true\ncount = 30\n",
        "ops = \"+-\"\ndecimals = 1\nmin = 0\nmax = 10\nunique = true\ncount = 5\n",
        "fractions = \"same\"\nunique = true\ncount = 5\n",
    };
    for (const std::string& section : enough) {
        SCOPED_TRACE(section);
        const auto made = SheetPlan::make(parse_sheet("[[section]]\n" + section, "t.toml"), 1);
        // The Message is fetched only when the assertion fails, because the streamed part is not
        // evaluated otherwise; on a plan, std::get<Message> would throw.
        ASSERT_TRUE(std::holds_alternative<SheetPlan>(made)) << std::get<Message>(made).text;
        // Made anew for each section, so that a result does not depend on how much an earlier
        // section drew.
        RandomSource random(3);
        const auto questions = std::get<SheetPlan>(made).draw("", random).sections[0].questions;
        std::set<std::string> texts;
        for (const Question& q : questions) texts.insert(q.text());
        // The set drops equal texts, so matching sizes mean that no question was repeated.
        EXPECT_EQ(texts.size(), questions.size());
    }

    // Ten sums with a blank are asked for where 1 to 3 gives at most nine, yet making the plan
    // succeeds: the shortage is found only by drawing. Callers therefore have to handle both a
    // Message from make and a QuestionSettingsError from draw.
    const auto made = SheetPlan::make(
        parse_sheet("[[section]]\nops = \"+\"\n[[section]]\nheading = \"二、填空\"\n"
                    "ops = \"+\"\nblank = \"left\"\nmax = 3\nunique = true\ncount = 10\n",
                    "t.toml"),
        1);
    ASSERT_TRUE(std::holds_alternative<SheetPlan>(made)) << std::get<Message>(made).text;
    RandomSource random(3);
    try {
        std::get<SheetPlan>(made).draw("", random);
        ADD_FAILURE() << "ten distinct blanks from 1 to 3";
    } catch (const QuestionSettingsError& error) {
        // The error thrown while drawing carries the same section number and heading as a refusal
        // by make, so the user can find the section either way.
        EXPECT_TRUE(std::string(error.what()).starts_with("第 2 节“二、填空”：不重复的题目不够"))
            << error.what();
    }
}

TEST(SheetPlan, DrawsEachSectionWithItsOwnSettings) {
    const auto made = SheetPlan::make(parse_sheet(three_sections, "t.toml"), 1);
    ASSERT_TRUE(std::holds_alternative<SheetPlan>(made));
    const SheetPlan& plan = std::get<SheetPlan>(made);
    EXPECT_EQ(plan.count(), 22);
    RandomSource random(5);
    // The name passed to draw takes the place of the 张三 written in the file.
    const SectionedSheet sheet = plan.draw("李四", random);
    EXPECT_EQ(sheet.title, "三年级计算练习");
    EXPECT_EQ(sheet.student_name, "李四");
    ASSERT_EQ(sheet.sections.size(), 3u);
    EXPECT_EQ(sheet.sections[0].questions.size(), 12u);
    // Here the full-width "６" that reading left as text has become a number of questions.
    EXPECT_EQ(sheet.sections[1].questions.size(), 6u);
    for (const Question& question : sheet.sections[1].questions) {
        const MathQuestion q = question.as_plain();
        EXPECT_EQ(q.operator_(), "×");
        // The two-digit choice holds for both factors, so each lies between 10 and 99.
        EXPECT_TRUE(q.num1() >= 10 && q.num1() <= 99 && q.num2() >= 10 && q.num2() <= 99)
            << question.text();
    }
    EXPECT_TRUE(sheet.sections[1].vertical);
    for (const Question& question : sheet.sections[2].questions) {
        const MathQuestion q = question.as_plain();
        EXPECT_EQ(q.operator_(), "÷");
        // In a division, min and max bound the dividend, and the divisors setting bounds the
        // second number.
        EXPECT_TRUE(q.num1() >= 10 && q.num1() <= 99 && q.num2() >= 2 && q.num2() <= 9)
            << question.text();
    }
}

TEST(Presets, EveryPresetGeneratesAndLaysOutOnBothDocuments) {
    const std::vector<PresetEntry> presets = list_presets(MP_PRESET_SOURCE_DIR);
    // Without a lower bound an empty or wrong folder would give no presets, and the loop would
    // pass without testing one.
    ASSERT_GE(presets.size(), 15u);
    for (const PresetEntry& preset : presets) {
        SCOPED_TRACE(preset.name);
        EXPECT_FALSE(preset.title.empty());
        const SheetDescription description = load_preset(MP_PRESET_SOURCE_DIR, preset.name);
        const auto made = SheetPlan::make(description, 1);
        ASSERT_TRUE(std::holds_alternative<SheetPlan>(made)) << std::get<Message>(made).text;
        RandomSource random(11);
        const SectionedSheet sheet = std::get<SheetPlan>(made).draw("", random);
        // A ready sheet never asks the same question twice within a section, and never
        // divides a number by itself or by 1.
        for (const SheetSectionContent& section : sheet.sections) {
            // Started afresh for each section: the same question may appear in two sections of a
            // sheet, but not twice in one.
            std::set<std::string> texts;
            for (const Question& q : section.questions) {
                EXPECT_TRUE(texts.insert(q.text()).second) << section.heading << " " << q.text();
                if (q.text().find('/') != std::string::npos) continue;  // fractions: "1 1/2"
                std::vector<std::string> words;
                std::istringstream split(q.text());
                // Splits the text at spaces, so "12 ÷ 3" becomes three words and the operands
                // stand directly beside their sign.
                for (std::string word; split >> word;) words.push_back(word);
                // Starts at 1 and stops one short of the end, so that both neighbours of a word
                // exist.
                for (std::size_t i = 1; i + 1 < words.size(); ++i) {
                    // Only where the numbers beside "÷" are its own operands.
                    const bool product_before =
                        i >= 2 && (words[i - 2] == "×" || words[i - 2] == "÷");
                    // In "24 ÷ 4 ÷ 2" the second sign divides 6, not the 4 written before it, so
                    // it is passed over when × or ÷ stands two words earlier. The same goes for a
                    // bracket on either side, as in "(3 + 5) ÷ 4", where the word before the sign
                    // is just "5)".
                    if (words[i] != "÷" || product_before || words[i - 1].ends_with(')') ||
                        words[i + 1].starts_with('(')) {
                        continue;
                    }
                    EXPECT_NE(words[i - 1], words[i + 1]) << q.text();
                    EXPECT_NE(words[i + 1], "1") << q.text();
                }
            }
        }
        testing::HalfEm measure;
        // Sizes in points, 72 to the inch: the first two are 210 mm and 297 mm, and the third
        // equals 15 mm.
        const layout::PageGeometry a4{595.2756, 841.8898, 42.5197};
        // Asks only that the worksheet and the answer card can be laid out at this page size;
        // where things land on the page is not checked.
        EXPECT_NO_THROW(layout::lay_out({sectioned_worksheet_layout(sheet)}, a4, measure));
        EXPECT_NO_THROW(layout::lay_out({sectioned_answer_card_layout(sheet)}, a4, measure));
    }
    // This preset is asked for by its title, while the loop above uses the names from the list.
    EXPECT_EQ(load_preset(MP_PRESET_SOURCE_DIR, "三年级下册 · 两位数乘两位数").title,
              "三年级下册 · 两位数乘两位数");
    EXPECT_THROW(load_preset(MP_PRESET_SOURCE_DIR, "g9-nothing"), SheetFileError);
}

// A typo in one preset file leaves the other presets usable; only that preset is refused.
TEST(Presets, OneBrokenFileSpoilsOnlyItself) {
    mathpractice::testing::TempFolder folder;
    mathpractice::testing::write_text(folder / "a-good.toml",
                                      "title = \"口算\"\n[[section]]\nops = \"+\"\ncount = 5\n");
    mathpractice::testing::write_text(folder / "b-broken.toml",
                                      "title = \"坏\"\n[[section]]\ncount = 5 5\n");
    const std::vector<PresetEntry> presets = list_presets(folder.path());
    ASSERT_EQ(presets.size(), 1u);
    // The name is the file name without .toml, and the title comes from inside the file;
    // load_preset accepts either one.
    EXPECT_EQ(presets[0].name, "a-good");
    EXPECT_EQ(presets[0].title, "口算");
    EXPECT_EQ(load_preset(folder.path(), "a-good").sections.size(), 1u);
    EXPECT_EQ(load_preset(folder.path(), "口算").title, "口算");

    // list_presets drops the broken file silently, while read_presets also returns a message for
    // it, so a caller who wants to report it needs the catalogue.
    const PresetCatalogue catalogue = read_presets(folder.path());
    ASSERT_EQ(catalogue.unreadable.size(), 1u);
    EXPECT_NE(catalogue.unreadable[0].find("b-broken.toml”第 3 行第 11 列"), std::string::npos)
        << catalogue.unreadable[0];
    try {
        load_preset(folder.path(), "b-broken");
        ADD_FAILURE() << "accepted";
    } catch (const SheetFileError& error) {
        // Asking for the broken preset directly gives the very message in the catalogue, not one
        // saying that there is no such preset.
        EXPECT_EQ(error.what(), catalogue.unreadable[0]);
    }
    try {
        load_preset(folder.path(), "c-missing");
        ADD_FAILURE() << "accepted";
    } catch (const SheetFileError& error) {
        // The bracket closing right after a-good shows that the broken preset is not offered as
        // usable.
        EXPECT_NE(std::string(error.what()).find("（可用的预设：a-good）"), std::string::npos)
            << error.what();
    }
}

}  // namespace
}  // namespace mathpractice
