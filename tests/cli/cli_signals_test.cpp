// The built program as a separate process, where only a process shows the fault: standard
// output on a full device, signals that end an export halfway, and runs at once into one
// folder.

#include "documents/utf8_path.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace mathpractice {
namespace {

namespace fs = std::filesystem;
using mathpractice::testing::entries;
using mathpractice::testing::read_text;
using mathpractice::testing::TempFolder;

#ifndef _WIN32
// Starts the program in `folder` with standard output to `out_path` and standard error to the
// file `err_name` there, with `memory_limit` bytes of address space when not 0.
pid_t start(const std::vector<std::string>& arguments, const fs::path& folder,
            const std::string& out_path, rlim_t memory_limit = 0,
            const std::string& err_name = ".stderr") {
    std::vector<std::string> words{MP_CLI_PROGRAM};
    words.insert(words.end(), arguments.begin(), arguments.end());
    const pid_t child = fork();
    if (child == 0) {
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open((folder / err_name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0 || chdir(folder.c_str()) != 0 || dup2(out, 1) < 0 ||
            dup2(err, 2) < 0) {
            _exit(127);
        }
        // The program keeps a signal that its parent ignores (as nohup does for SIGHUP), so
        // the child starts from the defaults whatever the test runner was started under.
        for (const int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGXFSZ}) {
            std::signal(signal_number, SIG_DFL);
        }
        if (memory_limit != 0) {
            const rlimit limit{memory_limit, memory_limit};
            if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(126);
        }
        execv(words[0].c_str(), argv.data());
        _exit(127);
    }
    return child;
}

int wait_for(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

// The file name that a run reported after `saved` ("练习题PDF已保存到：" and a line break).
std::string saved_name(const std::string& err, const std::string& saved) {
    const std::size_t at = err.find(saved + "\n");
    if (at == std::string::npos) return "";
    const std::size_t begin = at + saved.size() + 1;
    const std::string path = err.substr(begin, err.find('\n', begin) - begin);
    return path.substr(path.rfind('/') + 1);
}

// The part of a default name after its document's word: "_{stamp}{suffix}.pdf".
std::string stamp_and_suffix(const std::string& name) {
    return name.substr(std::string("数学练习题").size());
}

bool has_temporary(const fs::path& folder) {
    for (const std::string& name : entries(folder)) {
        if (name.starts_with(".mp-")) return true;
    }
    return false;
}

TEST(CliProcessFaults, FullStandardOutputIsAFailure) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    TempFolder folder;
    const int status = wait_for(start({"--json"}, folder.path(), "/dev/full"));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(read_text(folder / ".stderr").find("无法写入标准输出：磁盘空间不足"),
              std::string::npos)
        << read_text(folder / ".stderr");
}

// A reader that stops reading (`| head`) must not end the run halfway through its exports: the
// documents are written and the failed output is reported.
TEST(CliProcessFaults, ClosedPipeOnStandardOutputIsReportedAndTheExportsComplete) {
    TempFolder folder;
    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    const std::string out_path = "/dev/fd/" + std::to_string(pipe_ends[1]);
    close(pipe_ends[0]);  // nobody reads
    const pid_t child =
        start({"--json", "--count", "100000", "--out", "sheets"}, folder.path(), out_path);
    close(pipe_ends[1]);
    const int status = wait_for(child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string err = read_text(folder / ".stderr");
    EXPECT_NE(err.find("无法写入标准输出：输出的管道已关闭"), std::string::npos) << err;
    EXPECT_EQ(entries(folder / "sheets").size(), 2u) << err;
}

// Exhausted memory is a message in the program's language and a failure, not a crash or
// "std::bad_alloc". (The sanitizers reserve more address space than the limit allows.)
TEST(CliProcessFaults, OutOfMemoryIsDescribed) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "address space limits and AddressSanitizer do not mix";
#endif
    TempFolder folder;
    const std::string big(200, '9');
    const int status = wait_for(start({"--max", big, "--ops", "×", "--count", "100000", "--json"},
                                      folder.path(), "/dev/null", rlim_t{400} << 20));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string err = read_text(folder / ".stderr");
    EXPECT_NE(err.find("生成题目失败：内存不足"), std::string::npos) << err;
    EXPECT_EQ(err.find("bad_alloc"), std::string::npos) << err;
}

// Runs at once into one folder under the same default names: every file is kept, and each
// run's worksheet and answer card carry the same suffix, never another run's.
TEST(CliProcessFaults, RunsAtOnceIntoOneFolderKeepEachRunsPairUnderOneSuffix) {
    constexpr int runs = 20;
    TempFolder folder;
    std::vector<pid_t> children;
    for (int i = 0; i < runs; ++i) {
        children.push_back(start({"--count", "5", "--seed", std::to_string(i), "--out", "sheets"},
                                 folder.path(), "/dev/null", 0, ".stderr" + std::to_string(i)));
    }
    for (int i = 0; i < runs; ++i) {
        const int status = wait_for(children[i]);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    EXPECT_EQ(entries(folder / "sheets").size(), std::size_t{2 * runs});
    std::set<std::string> reported;
    for (int i = 0; i < runs; ++i) {
        const std::string err = read_text(folder / (".stderr" + std::to_string(i)));
        const std::string sheet = saved_name(err, "练习题PDF已保存到：");
        const std::string card = saved_name(err, "答案卡PDF已保存到：");
        ASSERT_FALSE(sheet.empty() || card.empty()) << err;
        EXPECT_EQ(stamp_and_suffix(sheet), stamp_and_suffix(card)) << err;
        reported.insert(sheet);
        reported.insert(card);
    }
    EXPECT_EQ(reported, entries(folder / "sheets"));
}

// An earlier run's lone worksheet of the same second moves the whole new pair on to "_2": the
// card does not take the free plain name beside a worksheet numbered "_2".
TEST(CliProcessFaults, ALoneWorksheetOfTheSameSecondMovesTheWholePairOn) {
    TempFolder folder;
    fs::create_directory(folder / "sheets");
    // The run's second is among the next ones.
    const std::time_t now = std::time(nullptr);
    for (std::time_t second = now - 1; second < now + 30; ++second) {
        std::tm local{};
        localtime_r(&second, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d_%H%M%S", &local);
        mathpractice::testing::write_text(
            folder / ("sheets/数学练习题_" + std::string(stamp) + ".pdf"), "old");
    }
    const int status =
        wait_for(start({"--count", "5", "--out", "sheets"}, folder.path(), "/dev/null"));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string err = read_text(folder / ".stderr");
    const std::string sheet = saved_name(err, "练习题PDF已保存到：");
    const std::string card = saved_name(err, "答案卡PDF已保存到：");
    EXPECT_TRUE(sheet.ends_with("_2.pdf")) << err;
    EXPECT_EQ(stamp_and_suffix(sheet), stamp_and_suffix(card)) << err;
}

// A signal in the middle of a big export: the process ends by that signal and leaves neither
// its temporary file nor a partial document. (SIGKILL cannot be caught.)
TEST(CliProcessFaults, SignalsDuringAnExportLeaveNoTemporaryFile) {
    const std::string big(200, '9');
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal_number));
        TempFolder folder;
        const pid_t child = start({"--max", big, "--count", "100000", "--worksheet", "big.pdf"},
                                  folder.path(), "/dev/null");
        // Waits for the temporary file to appear, which is when the pages are being written.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!has_temporary(folder.path()) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(has_temporary(folder.path())) << "no export under way";
        ASSERT_EQ(kill(child, signal_number), 0);
        const int status = wait_for(child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the export finished before the signal";
        EXPECT_EQ(WTERMSIG(status), signal_number);
        EXPECT_EQ(entries(folder.path()), (std::set<std::string>{".stderr"}));
    }
}

// A signal while a pupil's answer card is written, the pupil's worksheet complete already: the
// worksheet goes with the card, so that the folder holds whole pairs only.
TEST(CliProcessFaults, SignalsDuringAPupilsCardLeaveNoLoneWorksheet) {
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal_number));
        TempFolder folder;
        mathpractice::testing::write_text(folder / "class.txt", "张三\n");
        const pid_t child = start({"--names", "class.txt", "--per-pupil", "--out", "sheets",
                                   "--count", "100000", "--seed", "1"},
                                  folder.path(), "/dev/null");
        // Waits for the finished worksheet (the placeholder before it is empty) beside the
        // card's temporary file.
        const auto card_under_way = [&folder] {
            std::error_code error;
            for (const auto& entry : fs::directory_iterator(folder / "sheets", error)) {
                if (path_to_utf8(entry.path().filename()).starts_with("数学练习题_") &&
                    entry.file_size(error) > 0) {
                    return has_temporary(folder / "sheets");
                }
            }
            return false;
        };
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!card_under_way() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(card_under_way()) << "no card under way";
        ASSERT_EQ(kill(child, signal_number), 0);
        const int status = wait_for(child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the export finished before the signal";
        EXPECT_EQ(WTERMSIG(status), signal_number);
        EXPECT_EQ(entries(folder / "sheets"), std::set<std::string>{});
    }
}
#endif

}  // namespace
}  // namespace mathpractice
