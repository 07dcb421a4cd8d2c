// The commands behind --names, --unique and --carry: the names file, the checks and messages
// of the generate command with options, and the drawing of a class set.

#include "commands/class_set.hpp"

#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace mathpractice {
namespace {

using mathpractice::testing::TempFolder;
using mathpractice::testing::write_text;

// Hands back the text of a NamesFileError so a test can compare it in one line. An exception of
// another type is not caught here and fails the running test. When the action throws nothing, the
// "no error" text takes part in the comparison, so a missing refusal shows up as a mismatch.
std::string error_of(const std::function<void()>& action) {
    try {
        action();
    } catch (const NamesFileError& error) {
        return error.what();
    }
    return "no error";
}

TEST(ClassSetNames, LinesAreTrimmedAndBlankLinesSkipped) {
    // The input mixes the forms a names file may take: a byte order mark, CRLF and LF line ends,
    // an empty line, and a last line of spaces only. Tabs and the ideographic space U+3000 are
    // trimmed at the ends, while the space inside "王 小明" stays. Six lines therefore give three
    // names.
    EXPECT_EQ(parse_names("\xEF\xBB\xBF张三\r\n\n  李四 \n\t\u3000王 小明\u3000\r\n   \n"),
              (std::vector<std::string>{"张三", "李四", "王 小明"}));
    // A last line without a line end still counts as a name.
    EXPECT_EQ(parse_names("赵六"), (std::vector<std::string>{"赵六"}));
}

TEST(ClassSetNames, EmptyListsAndInvalidUtf8AreRefused) {
    EXPECT_EQ(error_of([] { parse_names(""); }), "没有任何名字");
    // Lines of nothing but white space are skipped first, so this list ends up as empty as "" and
    // gets the same message.
    EXPECT_EQ(error_of([] { parse_names(" \n\r\n\u3000\n"); }), "没有任何名字");
    // The byte C3 opens a two-byte sequence, but 28 is no continuation byte. The message counts
    // lines from 1, so the damaged second line is reported as 2.
    EXPECT_EQ(error_of([] { parse_names("张三\n\xC3\x28\n李四\n"); }),
              "第 2 行不是有效的 UTF-8 文本");
}

TEST(ClassSetNames, TheFileIsReadOrItsProblemNamed) {
    TempFolder folder;
    write_text(folder / "class.txt", "张三\n李四\n");
    EXPECT_EQ(read_names_file(folder / "class.txt"), (std::vector<std::string>{"张三", "李四"}));

    const std::string missing = error_of([&] { read_names_file(folder / "nobody.txt"); });
    EXPECT_TRUE(missing.starts_with("找不到名单文件“")) << missing;
    EXPECT_NE(missing.find("nobody.txt”"), std::string::npos) << missing;
    EXPECT_NE(error_of([&] { read_names_file(folder.path()); }).find("不是文件"),
              std::string::npos);
    write_text(folder / "empty.txt", "\n\n");
    EXPECT_NE(error_of([&] { read_names_file(folder / "empty.txt"); }).find("没有任何名字"),
              std::string::npos);
    // Text that is neither UTF-8 nor GB18030 (which reads GBK as well).
    write_text(folder / "latin1.txt", "M\xFFller\n");
    const std::string latin1 = error_of([&] { read_names_file(folder / "latin1.txt"); });
    EXPECT_NE(latin1.find("latin1.txt”第 1 行既不是有效的 UTF-8 文本，也不是 GBK 文本"),
              std::string::npos)
        << latin1;
}

// Names that look the same on paper are the same name: composed and decomposed accents, and
// names that differ only by invisible characters, are warned about and numbered, each copy
// shown as written.
TEST(ClassSetNames, NamesThatLookTheSameAreRepeatedNames) {
    struct Case {
        const char* what;
        std::string first;
        std::string second;
    };
    const Case cases[] = {
        {"composed and decomposed", "Jos\u00E9", "Jose\u0301"},
        {"zero-width space", "张三", "张\u200B三"},
        {"zero-width joiner", "李四", "李四\u200D"},
        {"byte-order mark inside", "王五", "王\uFEFF五"},
        {"soft hyphen", "Anna", "An\u00ADna"},
        {"identical", "赵六", "赵六"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> names{c.first, "孙七", c.second};
        const std::vector<RepeatedName> repeated = repeated_names(names);
        ASSERT_EQ(repeated.size(), 1u);
        EXPECT_EQ(repeated[0].name, c.first);
        EXPECT_EQ(repeated[0].places, (std::vector<std::size_t>{1, 3}));
        EXPECT_NE(
            repeated_names_warning(repeated).find("“" + c.first + "”出现了 2 次（第 1、3 名）"),
            std::string::npos);
        EXPECT_EQ(distinguishable_names(names),
                  (std::vector<std::string>{c.first + "（1）", "孙七", c.second + "（2）"}));
    }
    // Names that only resemble each other stay apart.
    const std::vector<std::string> apart{"Jose", "Jos\u00E9", "张三", "张 三"};
    EXPECT_TRUE(repeated_names(apart).empty());
    EXPECT_EQ(distinguishable_names(apart), apart);
}

// The names of a file as the sheets show them, with the warning about its repeated names: what
// the window and the command line both do with a names file.
TEST(ClassSetNames, ClassNamesNumberTheRepeatedNamesAndSayWhy) {
    TempFolder folder;
    write_text(folder / "class.txt", "张三\n李四\n张三\n");
    const ClassNames repeated = read_class_names(folder / "class.txt");
    EXPECT_EQ(repeated.names, (std::vector<std::string>{"张三（1）", "李四", "张三（2）"}));
    EXPECT_EQ(repeated.notice, repeated_names_warning(repeated_names({"张三", "李四", "张三"})));
    EXPECT_NE(repeated.notice.find("“张三”出现了 2 次（第 1、3 名）"), std::string::npos);

    write_text(folder / "distinct.txt", "张三\n李四\n");
    const ClassNames distinct = read_class_names(folder / "distinct.txt");
    EXPECT_EQ(distinct.names, (std::vector<std::string>{"张三", "李四"}));
    EXPECT_EQ(distinct.notice, "");

    EXPECT_TRUE(
        error_of([&] { read_class_names(folder / "nobody.txt"); }).starts_with("找不到名单文件“"));
}

// A file that cannot be read is named with the reason in the program's language; UTF-16 text
// without its byte-order mark is read as UTF-16, while NUL bytes in UTF-8 text stay refused.
TEST(ClassSetNames, UnreadableFilesAreNamedInChineseAndUtf16IsRead) {
    TempFolder folder;
    const std::string utf16le("T\0o\0m\0\r\0\n\0A\0n\0n\0\r\0\n\0", 20);
    write_text(folder / "utf16.txt", utf16le);
    EXPECT_EQ(read_names_file(folder / "utf16.txt"), (std::vector<std::string>{"Tom", "Ann"}));
    EXPECT_EQ(error_of([] { parse_names(std::string("\0T\0o\0m\0\n", 8)); }),
              "第 1 行不是有效的 UTF-8 文本");
#ifdef __linux__
    // Its size says 0, and reading it fails.
    const std::string unreadable = error_of([] { read_names_file("/proc/self/mem"); });
    EXPECT_EQ(unreadable, "无法读取名单文件“/proc/self/mem”：读取时出现输入输出错误");
#endif
}

// Fills in only the three text entries. The other fields keep their defaults, which include ticked
// addition and subtraction.
GenerateSettings settings(std::string min_text, std::string max_text, std::string count_text) {
    GenerateSettings s;
    s.min_text = std::move(min_text);
    s.max_text = std::move(max_text);
    s.count_text = std::move(count_text);
    return s;
}

// With options the checks and their messages are exactly the generate command's.
TEST(GenerateWithOptions, ChecksAndDefaultsAreTheGenerateCommands) {
    GenerateSettings none_ticked;
    none_ticked.add = none_ticked.subtract = false;
    const std::vector<GenerateSettings> cases{none_ticked,
                                              settings("abc", "100", "xyz"),
                                              settings("5", "5", "24"),
                                              settings("1", "100", "2.5"),
                                              settings("1", "100", "0"),
                                              settings("1", "100", "100001"),
                                              settings("1", "100", "24")};
    for (const GenerateSettings& s : cases) {
        // Equal seeds give both commands the same random sequence. The second call on `ours`
        // continues from an advanced state, which is why only the presence of a result is compared
        // there.
        RandomSource ours(3), theirs(3);
        const GenerateOutcome plain = run_generate(s, MathQuestionGenerator(theirs));
        EXPECT_EQ(run_generate_with(s, {}, ours).message, plain.message) << s.count_text;
        EXPECT_EQ(run_generate_with(s, {}, ours).generated.has_value(),
                  plain.generated.has_value());
        // The ordinary checks must answer before the options do. With 100001 questions from 1 to
        // 100, `unique` would also lack enough distinct questions, yet the message must still be
        // the one about the limit.
        if (!plain.generated) {
            RandomSource other(3);
            EXPECT_EQ(run_generate_with(s, {.unique = true}, other).message, plain.message);
        }
    }
    // Without options, the same seed must give the very same questions, so the path with options
    // may not take extra random numbers when none is set.
    RandomSource ours(9), theirs(9);
    EXPECT_EQ(run_generate_with(settings("1", "100", "24"), {}, ours).generated->questions,
              run_generate(settings("1", "100", "24"), MathQuestionGenerator(theirs))
                  .generated->questions);
}

TEST(GenerateWithOptions, RefusalsOfTheOptionsComeAsGenerationFailures) {
    RandomSource random(4);
    // 1..5 with "+" and "-": 25 + 15 distinct questions.
    const auto too_few = run_generate_with(settings("1", "5", "41"), {.unique = true}, random);
    // 41 is one more than the 40 that exist, so the draw must refuse rather than repeat a
    // question.
    EXPECT_FALSE(too_few.generated);
    EXPECT_EQ(too_few.message.kind, MessageKind::error);
    EXPECT_TRUE(too_few.message.text.starts_with("生成题目失败：")) << too_few.message.text;
    EXPECT_NE(too_few.message.text.find("只有 40 道"), std::string::npos) << too_few.message.text;
    // Asking for exactly the 40 there are must succeed, which needs a draw that can find the very
    // last distinct question.
    const auto exactly = run_generate_with(settings("1", "5", "40"), {.unique = true}, random);
    ASSERT_TRUE(exactly.generated);
    EXPECT_EQ(exactly.message.text, "成功生成 40 道练习题！");

    // From 1 to 4 the largest sum is 4 + 4 = 8, so no addition can carry. The message names
    // addition although subtraction is ticked too.
    const auto no_carry =
        run_generate_with(settings("1", "4", "5"), {.carry = CarryRule::some}, random);
    EXPECT_TRUE(no_carry.message.text.starts_with("生成题目失败：按这些设置出不了有进位的加法题"))
        << no_carry.message.text;
}

// The sheets of a class set as the command line draws them: the plan, then pupil by pupil.
std::vector<Sheet> class_sheets(const GenerateSettings& s, const GenerationOptions& options,
                                const std::vector<std::string>& names, std::string_view class_entry,
                                RandomSource& random) {
    // The plan checks the settings once for the whole class and yields either a Message or a plan.
    // After a refusal the empty result makes the caller's size check stop the test before it
    // indexes a sheet.
    const auto made = ClassSetPlan::make(s, options, names.size(), class_entry);
    if (const auto* refusal = std::get_if<Message>(&made)) {
        ADD_FAILURE() << refusal->text;
        return {};
    }
    std::vector<Sheet> sheets;
    // The pupils share one random source, so each list depends on the names drawn before it.
    // Changing this order changes what a seed produces.
    for (const auto& name : names)
        sheets.push_back(std::get<ClassSetPlan>(made).draw(name, random));
    return sheets;
}

TEST(ClassSet, EveryPupilGetsAListOfTheirOwn) {
    GenerateSettings s = settings("1", "100", "24");
    s.digits_choice = "2位数";
    const std::vector<std::string> names{"张三", "李四", "王五"};
    const GenerationOptions options{.unique = true, .carry = CarryRule::some};
    RandomSource random(5);
    const std::vector<Sheet> sheets = class_sheets(s, options, names, " 三年级2班 ", random);
    ASSERT_EQ(sheets.size(), 3u);
    EXPECT_EQ(class_set_success(names.size(), 24).text, "成功为 3 名学生各生成 24 道练习题！");
    std::set<std::string> lists;  // each sheet's questions as one text
    for (std::size_t i = 0; i < names.size(); ++i) {
        const Sheet& sheet = sheets[i];
        EXPECT_EQ(sheet.student_name, names[i]);
        EXPECT_EQ(sheet.student_class, "三年级2班");
        EXPECT_EQ(sheet.questions.size(), 24u);
        std::set<std::string> texts;
        std::string all;
        for (const auto& q : sheet.questions) {
            texts.insert(q.text());
            all += q.text() + "\n";
        }
        EXPECT_EQ(texts.size(), 24u);
        lists.insert(all);
    }
    EXPECT_EQ(lists.size(), 3u);

    RandomSource again(5);
    EXPECT_EQ(class_sheets(s, options, names, "三年级2班", again).front().questions,
              sheets.front().questions);

    // Too few distinct questions stop the first pupil's draw with the count there is.
    const auto refused = ClassSetPlan::make(settings("1", "5", "41"), {.unique = true}, 3, "");
    ASSERT_TRUE(std::holds_alternative<ClassSetPlan>(refused));
    RandomSource refused_random(5);
    try {
        std::get<ClassSetPlan>(refused).draw("张三", refused_random);
        ADD_FAILURE() << "drawn despite too few distinct questions";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("只有 40 道"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace mathpractice
