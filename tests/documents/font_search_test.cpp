// The font search against a fake machine: which files exist, how registering and the
// acceptance test behave, WINDIR and the operating system are all set by each test.
#include "documents/font_search.hpp"
#include "documents/pdf_generator.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace mathpractice {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// "C:/Windows" joined with "Fonts/msyh.ttc" by the platform's separator: the eighth candidate
// when WINDIR is not set.
#if defined(_WIN32)
const std::string default_windir_font = "C:/Windows\\Fonts/msyh.ttc";
#else
// On other platforms this is the same string as the first candidate, so without WINDIR the eighth
// entry repeats the first.
const std::string default_windir_font = "C:/Windows/Fonts/msyh.ttc";
#endif

const std::vector<FontCandidate> expected_candidates{
    {"C:/Windows/Fonts/msyh.ttc", "Microsoft YaHei", 0},
    {"C:/Windows/Fonts/msyhbd.ttc", "Microsoft YaHei Bold", 0},
    {"C:/Windows/Fonts/msyhl.ttc", "Microsoft YaHei Light", 0},
    {"C:\\Windows\\Fonts\\msyh.ttc", "Microsoft YaHei", 0},
    {"C:/Windows/Fonts/simsun.ttc", "SimSun", 0},
    {"C:/Windows/Fonts/simhei.ttf", "SimHei", std::nullopt},
    {"C:/Windows/Fonts/simkai.ttf", "KaiTi", std::nullopt},
    {default_windir_font, "Microsoft YaHei Env", 0},
    {"/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc", "WQY Zenhei", 0},
    {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "WQY Microhei", 0},
    {"/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf", "Droid Sans Fallback",
     std::nullopt},
    {"/System/Library/Fonts/PingFang.ttc", "PingFang SC", 1},
    {"/Library/Fonts/Arial Unicode.ttf", "Arial Unicode", std::nullopt},
};

// A machine whose files, environment and font library behave as the test says. Paths are
// compared with backslashes read as slashes, as Windows does.
class FakeMachine : public FontEnvironment {
  public:
    OperatingSystem system = OperatingSystem::linux;
    // A missing key means the variable is unset, while a key with an empty value means set but
    // empty.
    std::map<std::string, std::string> variables;
    // Write these paths with forward slashes: only the path asked for is normalised, so an entry
    // with backslashes would never match.
    std::set<std::string> files;
    // Looked up by the normalised path, so one entry makes both slash spellings of a file fail.
    std::map<std::string, std::string> unregistrable;  // path -> error message
    std::map<std::string, std::string> failing_test;   // registered name -> error message
    bool environment_broken = false;
    bool file_system_broken = false;
    // Registrations and acceptance tests in the order they were requested, including those that
    // then threw.
    std::vector<std::string> calls;

    OperatingSystem operating_system() const override { return system; }
    std::optional<std::string> environment_variable(const std::string& name) const override {
        if (environment_broken) throw std::runtime_error("environment unreadable");
        const auto found = variables.find(name);
        if (found == variables.end()) return std::nullopt;
        return found->second;
    }
    // Throws for the broken file system before looking at the set, so a listed file does not hide
    // the error.
    bool path_exists(const std::string& path) const override {
        if (file_system_broken) throw std::runtime_error("disk unreadable");
        return files.contains(normal(path));
    }
    void register_font(const FontCandidate& candidate) override {
        // Recorded before the failure check, and with the path as the caller spelled it, so a test
        // can still see an attempt that failed.
        calls.push_back("register " + candidate.path + " as " + candidate.name + " at " +
                        (candidate.face_index ? std::to_string(*candidate.face_index) : "none"));
        if (const auto error = unregistrable.find(normal(candidate.path));
            error != unregistrable.end()) {
            throw std::runtime_error(error->second);
        }
    }
    void test_paragraph(const std::string& font_name, const std::string& text,
                        double size) override {
        // The cast makes a size of 12.0 read "12", where std::to_string of a double would give
        // "12.000000".
        calls.push_back("test " + font_name + " with " + text + " at " +
                        std::to_string(static_cast<int>(size)));
        if (const auto error = failing_test.find(font_name); error != failing_test.end()) {
            throw std::runtime_error(error->second);
        }
    }

  private:
    // Takes its argument by value, so the caller's string keeps its backslashes.
    static std::string normal(std::string path) {
        std::replace(path.begin(), path.end(), '\\', '/');
        return path;
    }
};

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline treats the line break as an end mark, so text ending in one gives no extra empty
    // line, and empty text gives no lines at all.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The range is half open: missing_lines(0, 9) covers the candidates with indices 0 to 8, and end
// may be at most 13, the length of the list.
std::vector<std::string> missing_lines(std::size_t first, std::size_t end) {
    std::vector<std::string> lines;
    for (std::size_t i = first; i < end; ++i) {
        lines.push_back("  - 未找到: " + expected_candidates[i].path);
    }
    return lines;
}

std::vector<std::string> fallback_lines(const std::string& hint) {
    return {"⚠️  未找到可用的中文字体", "   将使用默认字体，中文可能无法正常显示",
            "   建议：", hint, "   已回退到默认字体: Helvetica"};
}

// The comma fold appends the parts from left to right, so the result has the order of the
// arguments. Parts may be vectors of different lengths, also empty ones.
template <typename... Parts>
std::vector<std::string> joined(const Parts&... parts) {
    std::vector<std::string> all;
    (all.insert(all.end(), parts.begin(), parts.end()), ...);
    return all;
}

struct Search {
    // Shared with the generator, so a test can prepare the machine before run() and read its
    // recorded calls afterwards.
    std::shared_ptr<FakeMachine> machine = std::make_shared<FakeMachine>();
    std::ostringstream console;

    // Constructing the generator already performs the search, so files, variables and failures
    // must be set before this call. The tests declare the Search before the generator, which keeps
    // the console alive longer than the object that was given it.
    PDFGenerator run() { return PDFGenerator(console, machine); }
    std::vector<std::string> lines() const { return lines_of(console.str()); }
};

// The usual Chinese font of each system, alone on the machine, is what the documents get,
// registered under its name with the face of its collection file.
TEST(FontSearch, UsualFontOfEachSystemIsRegisteredWithItsFace) {
    struct Case {
        OperatingSystem system;
        std::string file;
        std::string registered;
    };
    const std::vector<Case> cases{
        {OperatingSystem::windows, "C:/Windows/Fonts/msyh.ttc",
         "register C:/Windows/Fonts/msyh.ttc as Microsoft YaHei at 0"},
        {OperatingSystem::windows, "C:/Windows/Fonts/simhei.ttf",
         "register C:/Windows/Fonts/simhei.ttf as SimHei at none"},
        {OperatingSystem::linux, "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
         "register /usr/share/fonts/truetype/wqy/wqy-zenhei.ttc as WQY Zenhei at 0"},
        {OperatingSystem::other, "/System/Library/Fonts/PingFang.ttc",
         "register /System/Library/Fonts/PingFang.ttc as PingFang SC at 1"},
        {OperatingSystem::other, "/Library/Fonts/Arial Unicode.ttf",
         "register /Library/Fonts/Arial Unicode.ttf as Arial Unicode at none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A fresh machine and console for each case keep calls and lines of one system out of the
        // next.
        Search search;
        search.machine->system = c.system;
        search.machine->files = {c.file};
        const PDFGenerator generator = search.run();
        // Stops the test here if nothing was registered, because front() on an empty vector is
        // undefined.
        ASSERT_FALSE(search.machine->calls.empty());
        EXPECT_EQ(search.machine->calls.front(), c.registered);
        EXPECT_EQ(search.lines().back(), "🎉 中文字体配置完成: " + generator.chinese_font());
    }
}

TEST(FontCandidates, EighthComesFromWindir) {
    struct Case {
        std::optional<std::string> windir;
        std::string path;
    };
    const std::vector<Case> cases {
        {std::nullopt, default_windir_font},
            {"", "Fonts/msyh.ttc"},  // set but empty: relative to the working directory
#if defined(_WIN32)
            {"D:\\WINNT", "D:\\WINNT\\Fonts/msyh.ttc"},
#else
            {"D:\\WINNT", "D:\\WINNT/Fonts/msyh.ttc"},
#endif
    };
    for (const Case& c : cases) {
        FakeMachine machine;
        // Left out of the map when the case holds no value, which keeps "unset" apart from the
        // empty string in the second case.
        if (c.windir) machine.variables["WINDIR"] = *c.windir;
        // Index 7 is the eighth entry; at() throws if the list is shorter.
        const FontCandidate eighth = font_candidates(machine).at(7);
        // The parentheses around the braces keep the preprocessor from splitting the macro
        // argument at the commas.
        EXPECT_EQ(eighth, (FontCandidate{c.path, "Microsoft YaHei Env", 0}))
            << "WINDIR " << c.windir.value_or("(unset)");
    }
}

TEST(FontSearch, NoCandidatePresentFallsBackWithTheHintOfTheSystem) {
    struct Case {
        OperatingSystem system;
        std::string hint;
    };
    const std::vector<Case> cases{
        {OperatingSystem::windows, "   - 确认 Windows 系统已安装微软雅黑或其他中文字体"},
        {OperatingSystem::linux, "   - 安装中文字体: sudo apt-get install fonts-wqy-microhei"},
        {OperatingSystem::other, "   - 安装系统支持的中文字体"},
    };
    for (const Case& c : cases) {
        Search search;
        search.machine->system = c.system;
        const PDFGenerator generator = search.run();
        // Nineteen lines in all: the opening line, thirteen missing candidates and five lines of
        // fallback.
        EXPECT_THAT(search.lines(),
                    ElementsAreArray(joined(std::vector<std::string>{"🔍 开始搜索中文字体..."},
                                            missing_lines(0, 13), fallback_lines(c.hint))));
        // The flag is true after a fallback too, so it tells that the search is finished, not that
        // a Chinese font was found.
        EXPECT_TRUE(generator.font_registered());
        EXPECT_EQ(generator.chinese_font(), "Helvetica");
        // Helvetica is taken without being registered or tested through the environment.
        EXPECT_TRUE(search.machine->calls.empty());
    }
}

TEST(FontSearch, FirstPresentCandidateIsAcceptedAndLaterOnesAreNotLookedAt) {
    Search search;
    // Indices 9 and 10 of the list. Nine missing lines precede the first, and the second must not
    // show up in the console.
    search.machine->files = {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                             "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"};
    PDFGenerator generator = search.run();
    EXPECT_THAT(search.lines(),
                ElementsAreArray(joined(
                    std::vector<std::string>{"🔍 开始搜索中文字体..."}, missing_lines(0, 9),
                    std::vector<std::string>{
                        "  ✓ 找到字体文件: /usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                        "✅ 成功注册中文字体: WQY Microhei", "🎉 中文字体配置完成: WQY Microhei"})));
    // Registration comes before the acceptance test, since the test refers to the font by its
    // registered name.
    EXPECT_THAT(search.machine->calls,
                ElementsAreArray({"register /usr/share/fonts/truetype/wqy/wqy-microhei.ttc as "
                                  "WQY Microhei at 0",
                                  "test WQY Microhei with 测试中文 at 12"}));
    EXPECT_TRUE(generator.font_registered());
    EXPECT_EQ(generator.chinese_font(), "WQY Microhei");

    // A second search does nothing at all.
    search.console.str("");
    generator.register_chinese_font();
    EXPECT_EQ(search.console.str(), "");
    EXPECT_EQ(generator.chinese_font(), "WQY Microhei");
    EXPECT_EQ(search.machine->calls.size(), 2U);
}

TEST(FontSearch, PlainFontFileIsRegisteredWithoutFaceIndex) {
    Search search;
    search.machine->files = {"/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"};
    const PDFGenerator generator = search.run();
    EXPECT_EQ(search.machine->calls.front(),
              "register /usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf as Droid Sans "
              "Fallback at none");
    EXPECT_EQ(generator.chinese_font(), "Droid Sans Fallback");
}

TEST(FontSearch, FailingWindowsFontIsTriedUnderAllThreeSpellings) {
    Search search;
    search.machine->system = OperatingSystem::windows;
    // The same directory as the default, so the eighth candidate names the same file as the first
    // and fourth.
    search.machine->variables["WINDIR"] = "C:/Windows";
    search.machine->files = {"C:/Windows/Fonts/msyh.ttc"};
    search.machine->unregistrable["C:/Windows/Fonts/msyh.ttc"] = "unknown file format";
    const PDFGenerator generator = search.run();
    // The two lines for a candidate that is found but cannot be registered; the path appears in
    // that candidate's own spelling.
    const auto tried = [](const FontCandidate& candidate) {
        return std::vector<std::string>{
            "  ✓ 找到字体文件: " + candidate.path,
            "  ✗ 注册失败: " + candidate.name + " - unknown file format"};
    };
    // The failures fall at indices 0, 3 and 7, with the missing candidates 1 to 2, 4 to 6 and 8 to
    // 12 reported between and after them. A failed registration therefore does not end the search.
    EXPECT_THAT(
        search.lines(),
        ElementsAreArray(
            joined(std::vector<std::string>{"🔍 开始搜索中文字体..."}, tried(expected_candidates[0]),
                   missing_lines(1, 3), tried(expected_candidates[3]), missing_lines(4, 7),
                   tried(expected_candidates[7]), missing_lines(8, 13),
                   fallback_lines("   - 确认 Windows 系统已安装微软雅黑或其他中文字体"))));
    EXPECT_EQ(generator.chinese_font(), "Helvetica");
}

TEST(FontSearch, CandidateFailingTheAcceptanceTestIsReportedAsSuchAndTheNextIsTried) {
    Search search;
    search.machine->files = {"/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
                             "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"};
    // Keyed by the registered name: registration succeeds and only the acceptance test throws,
    // which gives a different message from a failed registration.
    search.machine->failing_test["WQY Zenhei"] = "no glyph for U+6D4B";
    const PDFGenerator generator = search.run();
    const std::vector<std::string> lines = search.lines();
    // One opening line, eight missing candidates, two lines for Zenhei and three for Microhei.
    // Zenhei thus takes lines[9] and lines[10], and Microhei's success line is lines[12].
    ASSERT_EQ(lines.size(), 1U + 8U + 2U + 3U);
    EXPECT_EQ(lines[9], "  ✓ 找到字体文件: /usr/share/fonts/truetype/wqy/wqy-zenhei.ttc");
    EXPECT_EQ(lines[10], "  ✗ 字体测试失败: WQY Zenhei - no glyph for U+6D4B");
    EXPECT_EQ(lines[12], "✅ 成功注册中文字体: WQY Microhei");
    EXPECT_EQ(generator.chinese_font(), "WQY Microhei");
}

TEST(FontSearch, ErrorOfTheSearchItselfFallsBackWithATrace) {
    struct Case {
        bool environment_broken;  // else the file system is
        std::vector<std::string> before_error;
        std::string message;
    };
    // The list is built before the opening line is printed, so an error from the environment
    // leaves no line ahead of its message. A file system error comes after that line.
    const std::vector<Case> cases{
        {true, {}, "environment unreadable"},  // while building the list
        {false, {"🔍 开始搜索中文字体..."}, "disk unreadable"},
    };
    for (const Case& c : cases) {
        Search search;
        search.machine->environment_broken = c.environment_broken;
        // Exactly one of the two is broken in each case.
        search.machine->file_system_broken = !c.environment_broken;
        // This file exists, yet the search gives up at the error instead of going on to it.
        search.machine->files = {"/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"};
        ::testing::internal::CaptureStderr();
        // The capture has to be running already, because the trace is written while the generator
        // is constructed.
        const PDFGenerator generator = search.run();
        const std::string trace = ::testing::internal::GetCapturedStderr();
        const std::vector<std::string> lines = search.lines();
        // Three lines follow the earlier output: the error, its type and the fallback. The
        // comparison below also relies on this count, since std::equal reads as many elements from
        // lines as before_error holds.
        ASSERT_EQ(lines.size(), c.before_error.size() + 3) << c.message;
        EXPECT_TRUE(std::equal(c.before_error.begin(), c.before_error.end(), lines.begin()));
        EXPECT_EQ(lines[c.before_error.size()], "❌ 中文字体注册过程出错: " + c.message);
        EXPECT_THAT(lines[c.before_error.size() + 1], HasSubstr("   错误类型: "));
        // Only part of the type's name is compared, because the run-time spelling of C++ type
        // names differs between compilers.
        EXPECT_THAT(lines[c.before_error.size() + 1], HasSubstr("runtime_error"));
        EXPECT_EQ(lines.back(), "   已回退到默认字体: Helvetica");
        EXPECT_THAT(trace, HasSubstr(c.message));
        EXPECT_TRUE(generator.font_registered());
        EXPECT_EQ(generator.chinese_font(), "Helvetica");
        EXPECT_TRUE(search.machine->calls.empty());
    }
}

}  // namespace
}  // namespace mathpractice
