// Runs the built program as a separate process, as a user or a script would.

#include "commands/export_command.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace mathpractice {
namespace {

namespace fs = std::filesystem;
using mathpractice::testing::read_text;
using mathpractice::testing::TempFolder;

// status is the exit code from 0 to 255, or -1 when the child did not exit by itself, for example
// when a signal ended it. The texts are read once the child has ended, so they are complete.
struct ProcessResult {
    int status;
    std::string out;
    std::string err;
};

#ifndef _WIN32
// Runs `program` with `arguments` in `folder`; standard output and error go to files there.
ProcessResult run_process(const std::string& program, const std::vector<std::string>& arguments,
                          const fs::path& folder) {
    // Files rather than pipes: the child cannot block on a full pipe while the parent sits in
    // waitpid.
    const fs::path out_path = folder / ".stdout";
    const fs::path err_path = folder / ".stderr";
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // By reference, because argv keeps pointers into the strings of words; a copy made for the
    // loop would leave them dangling. For the same reason words must not change from here on.
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child == 0) {
        // Opened before chdir, so a relative folder still means the one the parent sees.
        const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The conditions run from left to right. After chdir, relative arguments such as "sheets/"
        // land in the temporary folder, and a relative program path would be looked up there too.
        if (out < 0 || err < 0 || chdir(folder.c_str()) != 0 || dup2(out, 1) < 0 ||
            dup2(err, 2) < 0) {
            // _exit skips the exit handlers and stream buffers copied from the parent, which could
            // otherwise print the test's pending output twice.
            _exit(127);
        }
        execv(program.c_str(), argv.data());
        // Reached only when execv fails. Without it a second copy of the test program would run on
        // from here; with it the caller sees status 127, as a shell gives for an unknown command.
        _exit(127);
    }
    int wait_status = 0;
    // The files may be read only after this wait, or the output could be cut short.
    waitpid(child, &wait_status, 0);
    ProcessResult result{WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1,
                         read_text(out_path), read_text(err_path)};
    // Removed so that a listing of the folder shows just what the program made, and the next run
    // there starts afresh.
    fs::remove(out_path);
    fs::remove(err_path);
    return result;
}

TEST(CliProcess, WritesBothDocumentsIntoAFolderThatPdftotextReadsBack) {
    TempFolder folder;
    const ProcessResult r = run_process(MP_CLI_PROGRAM,
                                        {"--ops", "+-×÷", "--count", "40", "--name", "张三",
                                         "--out", "sheets/", "--json", "--seed", "11"},
                                        folder.path());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.err.starts_with("成功生成 40 道练习题！\n")) << r.err;
    EXPECT_NE(r.err.find("练习题PDF已保存到：\nsheets/数学练习题_"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("答案卡PDF已保存到：\nsheets/数学答案卡_"), std::string::npos) << r.err;

    fs::path worksheet;
    fs::path answers;
    // The names carry a stamp of 8 and 6 digits that the test cannot know beforehand, so they are
    // matched by pattern.
    const std::regex worksheet_name("数学练习题_[0-9]{8}_[0-9]{6}\\.pdf");
    const std::regex answers_name("数学答案卡_[0-9]{8}_[0-9]{6}\\.pdf");
    for (const auto& entry : fs::directory_iterator(folder / "sheets")) {
        const std::string name = path_to_utf8(entry.path().filename());
        if (std::regex_match(name, worksheet_name)) {
            worksheet = entry.path();
        } else if (std::regex_match(name, answers_name)) {
            answers = entry.path();
        } else {
            // Does not end the test, so one run reports each stray file.
            ADD_FAILURE() << "unexpected file " << name;
        }
    }
    ASSERT_FALSE(worksheet.empty());
    ASSERT_FALSE(answers.empty());

    // The JSON on standard output names the questions that the documents must hold.
    std::smatch first;
    // The raw string needs the delimiter re because the pattern itself holds a parenthesis
    // followed by a quote. The search stops at the first question: group 1 is its answer, group 2
    // its text.
    ASSERT_TRUE(
        std::regex_search(r.out, first, std::regex(R"re("answer": (\d+), "text": "([^"]+)")re")))
        << r.out;
    const std::string first_answer = first[1];
    const std::string first_text = first[2];

    // The argument "-" makes pdftotext write to standard output, which run_process catches.
    const ProcessResult sheet_text =
        run_process("/usr/bin/pdftotext", {path_to_utf8(worksheet), "-"}, folder.path());
    ASSERT_EQ(sheet_text.status, 0) << sheet_text.err;
    EXPECT_NE(sheet_text.out.find("数学练习题"), std::string::npos) << sheet_text.out;
    EXPECT_NE(sheet_text.out.find("张三"), std::string::npos) << sheet_text.out;
    EXPECT_NE(sheet_text.out.find(first_text), std::string::npos) << sheet_text.out;

    const ProcessResult card_text =
        run_process("/usr/bin/pdftotext", {path_to_utf8(answers), "-"}, folder.path());
    ASSERT_EQ(card_text.status, 0) << card_text.err;
    EXPECT_NE(card_text.out.find("数学答案卡"), std::string::npos) << card_text.out;
    EXPECT_NE(card_text.out.find("1. " + first_answer), std::string::npos) << card_text.out;
    // The last of the 40 numbers shows that the card was not cut off on the way.
    EXPECT_NE(card_text.out.find("40. "), std::string::npos) << card_text.out;
}

// The bytes FF and FE occur in no valid UTF-8 text, and execv hands them to the program unchanged.
TEST(CliProcess, InvalidUtf8ArgumentIsAUsageError) {
    TempFolder folder;
    const ProcessResult r = run_process(MP_CLI_PROGRAM, {"--name", "\xFF\xFE"}, folder.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("UTF-8"), std::string::npos) << r.err;
}

TEST(CliProcess, VersionIsTheProjectVersion) {
    TempFolder folder;
    const ProcessResult r = run_process(MP_CLI_PROGRAM, {"--version"}, folder.path());
    EXPECT_EQ(r.status, 0);
    // Joined by the compiler, so MP_PROJECT_VERSION must be a string literal.
    EXPECT_EQ(r.out, "math-practice-cli " MP_PROJECT_VERSION "\n");
    EXPECT_EQ(r.err, "");
}
#endif

}  // namespace
}  // namespace mathpractice
