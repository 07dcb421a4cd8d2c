// The built program as a separate process, where only a process shows the fault: standard
// output on a full device, and signals that end an export halfway.

#include "documents/utf8_path.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <chrono>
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
// Starts the program in `folder` with standard output to `out_path` and standard error to a
// file there.
// `memory_limit` bytes of address space, when not 0.
pid_t start(const std::vector<std::string>& arguments, const fs::path& folder,
            const std::string& out_path, rlim_t memory_limit = 0) {
    std::vector<std::string> words{MP_CLI_PROGRAM};
    words.insert(words.end(), arguments.begin(), arguments.end());
    const pid_t child = fork();
    if (child == 0) {
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open((folder / ".stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0 || chdir(folder.c_str()) != 0 || dup2(out, 1) < 0 ||
            dup2(err, 2) < 0) {
            _exit(127);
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
#endif

}  // namespace
}  // namespace mathpractice
