// The whole math-practice-cli process for 24 questions writing both PDF files: loading, the
// font search, generating, both documents and the writes. Run once as usual and once with
// MATH_PRACTICE_DRAW_WITH_FONTCONFIG=1, which draws every text through fontconfig and Pango with
// the installed fonts loaded at the search (the way documents were drawn before), so that one
// run shows what drawing the accepted face directly saves. Wall time per process; the counter
// `cpu_ms` is the child's user and system time.
//
// The files go to a RAM folder where there is one (/dev/shm), so that waiting for the disk to
// flush them does not hide the start-up cost; MP_BENCH_OUTPUT_DIR picks another folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <process.h>
#include <stdlib.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace {

std::filesystem::path output_folder() {
    if (const char* chosen = std::getenv("MP_BENCH_OUTPUT_DIR")) return chosen;
    if (std::filesystem::is_directory("/dev/shm")) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

void set_variable(const char* name, const char* value) {
#if defined(_WIN32)
    _putenv_s(name, value);
#else
    setenv(name, value, 1);
#endif
}

double children_cpu_seconds() {
#if defined(_WIN32)
    return 0;  // not measured there
#else
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
#endif
}

// Runs the program with `arguments`, its output thrown away, and waits for it.
void run(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
#if defined(_WIN32)
    if (_spawnv(_P_WAIT, argv[0], argv.data()) != 0) throw std::runtime_error("the run failed");
#else
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int error = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (error != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        throw std::runtime_error("the run failed");
    }
#endif
}

void BM_CliBothDocuments(benchmark::State& state, const char* through_fontconfig) {
    set_variable("MATH_PRACTICE_DRAW_WITH_FONTCONFIG", through_fontconfig);
    const std::filesystem::path folder = output_folder();
    const std::vector<std::string> arguments{MP_CLI_PROGRAM,
                                             "--seed",
                                             "1",
                                             "--count",
                                             "24",
                                             "--name",
                                             "测试学生",
                                             "--worksheet",
                                             (folder / "mp-bench-worksheet.pdf").string(),
                                             "--answers",
                                             (folder / "mp-bench-answers.pdf").string()};
    try {
        run(arguments);  // warms the file cache
        const double cpu_before = children_cpu_seconds();
        for (auto _ : state) run(arguments);
        state.counters["cpu_ms"] = benchmark::Counter((children_cpu_seconds() - cpu_before) * 1000 /
                                                      double(state.iterations()));
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
    std::filesystem::remove(folder / "mp-bench-worksheet.pdf");
    std::filesystem::remove(folder / "mp-bench-answers.pdf");
    set_variable("MATH_PRACTICE_DRAW_WITH_FONTCONFIG", "");
}

BENCHMARK_CAPTURE(BM_CliBothDocuments, face_drawn_directly, "")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_CliBothDocuments, everything_through_fontconfig, "1")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
