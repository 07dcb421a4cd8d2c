/*
 * Supplies the arguments as UTF-8 and readies the console and output signals, with one set of
 * definitions for Windows and one for other systems; main calls both set-up functions before
 * reading the arguments.
 */
#include "cli/command_line.hpp"

#include <csignal>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

#include <memory>
#endif

namespace mathpractice::cli {

#ifdef _WIN32

namespace {

// CommandLineToArgvW returns one block that LocalFree must release, so plain delete would be wrong
// here.
struct LocalFreer {
    void operator()(LPWSTR* memory) const { LocalFree(memory); }
};

std::string to_utf8(const wchar_t* wide) {
    // With length -1 the size counts the terminating NUL: an empty string gives 1, a failure 0.
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) {
        return {};
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
    text.resize(static_cast<std::size_t>(size - 1));  // without the terminating NUL
    return text;
}

}  // namespace

std::vector<std::string> utf8_arguments(int argc, char** argv) {
    int count = 0;
    std::unique_ptr<LPWSTR, LocalFreer> wide(CommandLineToArgvW(GetCommandLineW(), &count));
    std::vector<std::string> arguments;
    if (!wide) {
        for (int i = 1; i < argc; ++i) {
            arguments.emplace_back(argv[i]);
        }
        return arguments;
    }
    for (int i = 1; i < count; ++i) {
        arguments.push_back(to_utf8(wide.get()[i]));
    }
    return arguments;
}

void use_utf8_console() { SetConsoleOutputCP(CP_UTF8); }

void report_closed_output() {}  // Windows has no SIGPIPE: a failed write is reported anyway

#else

std::vector<std::string> utf8_arguments(int argc, char** argv) {
    // When argc is 0, argv + 1 would lie past argv + argc and form an invalid range.
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void use_utf8_console() {}

void report_closed_output() { std::signal(SIGPIPE, SIG_IGN); }

#endif

}  // namespace mathpractice::cli
