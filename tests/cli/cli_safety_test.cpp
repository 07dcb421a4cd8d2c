// Runs that must not lose a file, pass a failure for a success or grow without a bound: shared
// paths, default names, standard output that cannot be written, the bounds of a class set,
// names files that are not plain lists of names, and text that would reach the terminal raw.

#include "cli/cli_in_process.hpp"
#include "commands/preset_file.hpp"
#include "commands/sheet_file.hpp"
#include "documents/utf8_path.hpp"
#include "support/pdftotext.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <regex>
#include <streambuf>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace mathpractice::cli {
namespace {

namespace fs = std::filesystem;
using mathpractice::testing::entries;
using mathpractice::testing::read_text;
using mathpractice::testing::TempFolder;
using mathpractice::testing::write_text;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Two options naming one file, however it is spelt, are a usage error that names both; nothing
// is drawn or written.
TEST(CliSafety, TwoOptionsOnOneFileAreAUsageError) {
    TempFolder folder;
    const std::string dir = path_to_utf8(folder.path());
    write_text(folder / "class.txt", "张三\n");
    fs::create_directory(folder / "sub");
#ifndef _WIN32
    fs::create_symlink("x.pdf", folder / "link.pdf");
#endif
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> named;  // texts the message must hold
    };
    const std::vector<Case> cases = {
        {{"--worksheet", dir + "/x.pdf", "--answers", dir + "/x.pdf"},
         {"--worksheet", "--answers"}},
        {{"--worksheet", dir + "/x.pdf", "--answers", dir + "/sub/../x.pdf"}, {"sub/../x.pdf"}},
#ifndef _WIN32
        {{"--worksheet", dir + "/link.pdf", "--answers", dir + "/x.pdf"}, {"link.pdf", "x.pdf"}},
#endif
        {{"--names", dir + "/class.txt", "--worksheet", dir + "/class.txt"}, {"--names"}},
        {{"--names", dir + "/class.txt", "--answers", dir + "/./class.txt"}, {"--answers"}},
        {{"--worksheet", dir + "/a.pdf", "--worksheet", dir + "/b.pdf"}, {"a.pdf", "b.pdf"}},
        {{"--sheet", dir + "/class.txt", "--worksheet", dir + "/class.txt"}, {"--sheet"}},
        {{"--out", dir, "--out", dir + "/other"}, {"--out", "other"}},
    };
    for (const Case& c : cases) {
        const CliResult r = run(c.arguments);
        EXPECT_EQ(r.status, exit_usage) << r.err;
        EXPECT_EQ(r.out, "");
        for (const std::string& part : c.named) EXPECT_TRUE(contains(r.err, part)) << r.err;
    }
    EXPECT_EQ(read_text(folder / "class.txt"), "张三\n");
    EXPECT_EQ(entries(folder.path()).count("x.pdf"), 0u);
}

// A preset, like a names or sheet file, is read and never written over: a document onto its
// file is refused before anything is drawn, whatever name the preset is called by.
TEST(CliSafety, DocumentsOntoAPresetFileAreAUsageError) {
    const std::optional<fs::path> preset = preset_file("g1-up-1-add-sub-10");
    ASSERT_TRUE(preset.has_value());
    const std::string before = read_text(*preset);
    const std::string path = path_to_utf8(*preset);
    const std::string title = read_sheet_file(*preset).title;
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {"--preset", "g1-up-1-add-sub-10", "--worksheet", path},
             {"--preset", title, "--answers", path},
             {"--preset", "g1-add-sub-10", "--answers", path},
             {"--preset", "g1-up-1-add-sub-10", "--worksheet",
              path + "/../g1-up-1-add-sub-10.toml"},
         }) {
        const CliResult r = run(arguments);
        EXPECT_EQ(r.status, exit_usage) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(contains(r.err, "--preset “" + arguments[1] + "”的文件")) << r.err;
        EXPECT_TRUE(contains(r.err, "是同一个文件")) << r.err;
    }
    // Nor onto the file of any other preset than the run's.
    const CliResult other = run({"--preset", "g2-up-2-times-table", "--worksheet", path});
    EXPECT_EQ(other.status, exit_usage) << other.err;
    EXPECT_TRUE(contains(other.err, "是预设文件，不能写在预设文件上")) << other.err;
    EXPECT_EQ(read_text(*preset), before);
}

// On a case-blind disk (FAT, exFAT, the usual disks of Windows and macOS) names that differ in
// case only are one file. MP_CASE_BLIND_FOLDER names a folder on such a disk.
TEST(CliSafety, NamesDifferingInCaseOnACaseBlindDiskAreOneFile) {
    const char* given = std::getenv("MP_CASE_BLIND_FOLDER");
    if (given == nullptr) {
        GTEST_SKIP() << "set MP_CASE_BLIND_FOLDER to a folder on a case-blind file system";
    }
    const std::string dir = given;
    const CliResult r = run({"--worksheet", dir + "/Sheet.pdf", "--answers", dir + "/sheet.pdf"});
    EXPECT_EQ(r.status, exit_usage) << r.err;
    EXPECT_TRUE(contains(r.err, "是同一个文件")) << r.err;
}

// Columns are refused from the range, not from the draw: a 14-digit operand is possible
// (10000000000000) though hardly ever drawn, and would be broken in six columns.
TEST(CliSafety, ColumnsAreRefusedFromTheRangeWhateverTheDraw) {
    TempFolder folder;
    const std::string worksheet = path_to_utf8(folder / "w.pdf");
    for (const char* seed : {"1", "2", "3", "4", "5"}) {
        const std::vector<std::string> settings = {"--ops",  "+",  "--max",       "10000000000000",
                                                   "--seed", seed, "--worksheet", worksheet};
        std::vector<std::string> six = settings;
        six.insert(six.end(), {"--columns", "6"});
        const CliResult refused = run(six);
        EXPECT_EQ(refused.status, exit_usage) << seed << refused.err;
        EXPECT_TRUE(contains(refused.err, "math-practice-cli: --columns 6 太多：")) << refused.err;
        EXPECT_FALSE(fs::exists(folder / "w.pdf"));
        std::vector<std::string> five = settings;
        five.insert(five.end(), {"--columns", "5"});
        EXPECT_EQ(run(five).status, exit_success) << seed;
        fs::remove(folder / "w.pdf");
    }
}

// A sheet file's own columns are checked as --columns is: 60-digit numbers in 20 columns
// would be cut into pieces.
TEST(CliSafety, SheetFileColumnsThatWouldBreakNumbersAreRefused) {
    TempFolder folder;
    const std::string sixty(60, '9');
    write_text(folder / "wide.toml", "[[section]]\nheading = \"一、加法\"\nops = \"+\"\nmin = \"1" +
                                         std::string(59, '0') + "\"\nmax = \"" + sixty +
                                         "\"\ncount = 4\ncolumns = 20\n");
    const CliResult r = run({"--sheet", path_to_utf8(folder / "wide.toml"), "--worksheet",
                             path_to_utf8(folder / "w.pdf")});
    EXPECT_EQ(r.status, exit_failure) << r.err;
    EXPECT_TRUE(contains(r.err, "第 1 节“一、加法”：columns = 20 太多：分 20 列时")) << r.err;
    EXPECT_FALSE(fs::exists(folder / "w.pdf"));
}

// Runs under default names never replace each other, in the same second or not, and each
// run's worksheet and answer card carry the same name stem.
TEST(CliSafety, DefaultNamesNeverReplaceAnEarlierRun) {
    TempFolder folder;
    const std::string out = path_to_utf8(folder / "sheets");
    for (int run_number = 0; run_number < 3; ++run_number) {
        const CliResult r = run({"--count", "3", "--out", out});
        ASSERT_EQ(r.status, 0) << r.err;
    }
    const std::regex name("数学(练习题|答案卡)_([0-9]{8}_[0-9]{6}(_[0-9]+)?)\\.pdf");
    std::map<std::string, int> documents_of_run;
    for (const std::string& file : entries(folder / "sheets")) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(file, match, name)) << file;
        ++documents_of_run[match[2]];
    }
    EXPECT_EQ(documents_of_run.size(), 3u);
    for (const auto& [stamp, documents] : documents_of_run) EXPECT_EQ(documents, 2) << stamp;
}

// A stream that takes `room` bytes and then fails, as a full disk or a closed pipe does.
class FullDevice : public std::streambuf {
  public:
    explicit FullDevice(std::size_t room) : room_(room) {}

  protected:
    int_type overflow(int_type c) override {
        if (room_ == 0) return traits_type::eof();
        --room_;
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char*, std::streamsize n) override {
        const auto taken = std::min<std::streamsize>(n, static_cast<std::streamsize>(room_));
        room_ -= static_cast<std::size_t>(taken);
        return taken;
    }

  private:
    std::size_t room_;
};

// Nothing written at all, or the output cut after 64 KB.
TEST(CliSafety, OutputThatCannotBeWrittenIsAFailure) {
    const std::vector<std::pair<std::vector<std::string>, std::size_t>> cases = {
        {{"--json", "--count", "100000", "--seed", "1"}, 0},
        {{"--json", "--count", "100000", "--seed", "1"}, 65536},
        {{"--count", "5000"}, 65536},
        {{"--help"}, 0},
    };
    for (const auto& [arguments, room] : cases) {
        FullDevice device(room);
        std::ostream out(&device);
        std::ostringstream err;
        const int status = run_cli(arguments, out, err);
        EXPECT_EQ(status, exit_failure) << arguments[0] << ", room " << room;
        EXPECT_TRUE(contains(err.str(), "无法写入标准输出")) << err.str();
    }
}

// The bounds of a class set come before anything is drawn.
TEST(CliSafety, ClassSetsAreBoundedBeforeDrawing) {
    TempFolder folder;
    std::string many;
    for (int i = 1; i <= 2001; ++i) many += "学生" + std::to_string(i) + "\n";
    write_text(folder / "many.txt", many);
    std::string thousand;
    for (int i = 1; i <= 1000; ++i) thousand += "学生" + std::to_string(i) + "\n";
    write_text(folder / "thousand.txt", thousand);

    const CliResult too_many = run({"--names", path_to_utf8(folder / "many.txt"), "--json"});
    EXPECT_EQ(too_many.status, exit_failure);
    EXPECT_EQ(too_many.out, "");
    EXPECT_TRUE(contains(too_many.err, "生成题目失败：名单有 2001 名学生，最多 2000 名"))
        << too_many.err;

    const CliResult too_much = run({"--names", path_to_utf8(folder / "thousand.txt"), "--count",
                                    "100000", "--json", "--out", path_to_utf8(folder / "o")});
    EXPECT_EQ(too_much.status, exit_failure);
    EXPECT_EQ(too_much.out, "");
    EXPECT_TRUE(contains(too_much.err, "共 100000000 道题")) << too_much.err;
    EXPECT_FALSE(fs::exists(folder / "o"));
}

TEST(CliSafety, NamesFilesHoldOnlyNamesThatCanBeShown) {
    TempFolder folder;
    struct Case {
        const char* what;
        std::string text;
        std::string phrase;
    };
    const std::vector<Case> refused = {
        {"zero-width space", "张三\n\u200B\n李四\n", "第 2 行只有看不见的字符"},
        {"byte-order marks", "张三\n李四\n\uFEFF\uFEFF\n", "第 3 行只有看不见的字符"},
        {"NUL bytes", std::string("张三\n\0\0\n", 9), "第 2 行只有看不见的字符"},
        {"an escape sequence", "张三\n\x1b[2J李四\n", "第 2 行含有控制字符"},
        {"a file over 1 MB", std::string((1 << 20) + 1, 'a'), "太大"},
    };
    for (const Case& c : refused) {
        write_text(folder / "class.txt", c.text);
        const CliResult r = run({"--names", path_to_utf8(folder / "class.txt")});
        EXPECT_EQ(r.status, exit_failure) << c.what;
        EXPECT_EQ(r.out, "") << c.what;
        EXPECT_TRUE(contains(r.err, c.phrase)) << c.what << ": " << r.err;
        EXPECT_FALSE(contains(r.err, "\x1b")) << c.what;
    }
}

// A sheet file is read whole, so its size is bounded as a names file's is.
TEST(CliSafety, SheetFilesAreBoundedInSize) {
    TempFolder folder;
    write_text(folder / "huge.toml", "# " + std::string(1 << 20, 'x') + "\n");
    const CliResult r = run({"--sheet", path_to_utf8(folder / "huge.toml")});
    EXPECT_EQ(r.status, exit_failure);
    EXPECT_TRUE(contains(r.err, "太大")) << r.err;
}

// Repeated names are told, and told apart on both documents.
TEST(CliSafety, RepeatedNamesAreWarnedAndToldApartOnBothDocuments) {
    TempFolder folder;
    write_text(folder / "class.txt", "张三\n李四\n张三\n");
    const CliResult r =
        run({"--names", path_to_utf8(folder / "class.txt"), "--count", "2", "--json", "--worksheet",
             path_to_utf8(folder / "w.pdf"), "--answers", path_to_utf8(folder / "a.pdf")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "“张三”出现了 2 次（第 1、3 名）")) << r.err;
    EXPECT_TRUE(contains(r.out, "\"name\": \"张三（1）\"")) << r.out;
    EXPECT_TRUE(contains(r.out, "\"name\": \"张三（2）\"")) << r.out;
#ifndef _WIN32
    // Read back with poppler's pdftotext, a tool of the build machine (the Windows build's
    // documents are read back by scripts/windows/test.sh).
    for (const char* document : {"w.pdf", "a.pdf"}) {
        const std::string content = mathpractice::testing::pdftotext_output(folder / document, "");
        ASSERT_FALSE(content.empty()) << document;
        EXPECT_TRUE(contains(content, "张三（1）")) << document;
        EXPECT_TRUE(contains(content, "张三（2）")) << document;
    }
#endif
}

TEST(CliSafety, ControlCharactersNeverReachTheTerminalRaw) {
    const CliResult preview = run({"--name", "\x1b]0;owned\x07张三", "--class", "\x1b[31m一班"});
    ASSERT_EQ(preview.status, 0) << preview.err;
    EXPECT_FALSE(contains(preview.out, "\x1b")) << preview.out;
    EXPECT_FALSE(contains(preview.out, "\x07")) << preview.out;
    EXPECT_TRUE(contains(preview.out, "\\x1b]0;owned\\x07张三")) << preview.out;

    const CliResult message = run({"--worksheet", "/nonexistent\x1b[2J/a.pdf"});
    EXPECT_EQ(message.status, exit_failure);
    EXPECT_FALSE(contains(message.err, "\x1b")) << message.err;
}

TEST(CliSafety, CarryWithoutAdditionOrSubtractionSaysSo) {
    const CliResult r = run({"--ops", "×÷", "--carry", "some", "--count", "3"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "--carry 只对加法和减法起作用")) << r.err;
    const CliResult with_addition = run({"--ops", "+×", "--carry", "some", "--count", "3"});
    EXPECT_FALSE(contains(with_addition.err, "--carry")) << with_addition.err;
}

TEST(CliSafety, QuotientsWithoutDivisionSaysSo) {
    const CliResult r = run({"--ops", "×", "--quotients", "1-9", "--count", "3"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "--quotients 只对除法起作用")) << r.err;
    const CliResult with_division = run({"--ops", "×÷", "--quotients", "1-9", "--count", "3"});
    EXPECT_FALSE(contains(with_division.err, "--quotients")) << with_division.err;
}

// The real cause of a folder that cannot be made, not "does not exist".
TEST(CliSafety, OutFolderProblemsNameTheRealCause) {
    TempFolder folder;
    write_text(folder / "a file", "");
    const CliResult file = run({"--out", path_to_utf8(folder / "a file")});
    EXPECT_EQ(file.status, exit_failure);
    EXPECT_TRUE(contains(file.err, "已经是一个文件，不是文件夹")) << file.err;
#ifndef _WIN32
    fs::create_symlink("gone", folder / "dangling");
    const CliResult dangling = run({"--out", path_to_utf8(folder / "dangling")});
    EXPECT_EQ(dangling.status, exit_failure);
    EXPECT_TRUE(contains(dangling.err, "是一个指向不存在位置“gone”的符号链接")) << dangling.err;

    fs::create_directory(folder / "locked");
    fs::permissions(folder / "locked",
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // Root may write anywhere; for the length of the run it acts as an ordinary user.
    const bool dropped = ::geteuid() == 0 && ::seteuid(65534) == 0;
    const CliResult locked = run({"--out", path_to_utf8(folder / "locked" / "new")});
    if (dropped) {
        ASSERT_EQ(::seteuid(0), 0);
    }
    EXPECT_EQ(locked.status, exit_failure);
    EXPECT_TRUE(contains(locked.err, "无法创建文件夹")) << locked.err;
    EXPECT_TRUE(contains(locked.err, "没有权限")) << locked.err;
    EXPECT_FALSE(contains(locked.err, "不存在")) << locked.err;
#endif
}

}  // namespace
}  // namespace mathpractice::cli
