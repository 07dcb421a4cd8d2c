/*
 * Forks, runs the body in the child and carries its text back through a pipe. The parent reads
 * until the pipe closes, then collects the exit status and fills in the result. On Windows the
 * body is not run and the result says so.
 */
#include "tests/reliability/child_process.hpp"

#include <cerrno>
#include <cstdio>
#include <exception>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace mathpractice::testing {

#ifdef _WIN32

ChildResult run_in_child(const std::function<std::string()>&, unsigned) {
    ChildResult result;
    result.supported = false;
    return result;
}

#else

namespace {

void write_all(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        // write may take only part of the text, so the loop continues from what was accepted.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return;
        }
        done += static_cast<std::size_t>(n);
    }
}

std::string read_all(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return text;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace

ChildResult run_in_child(const std::function<std::string()>& body, unsigned time_limit_s) {
    int fds[2];
    if (::pipe(fds) != 0) {
        // Setup failures count as supported but not exited, which sets them apart from a platform
        // without fork.
        return {true, false, 0, "exception: pipe failed"};
    }
    // Output still buffered at the fork would be copied into the child and printed twice.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return {true, false, 0, "exception: fork failed"};
    }
    if (pid == 0) {
        ::close(fds[0]);
        ::alarm(time_limit_s);
        std::string report;
        // An exception must not leave this block, or the child would go on running the parent's
        // code.
        try {
            report = body();
        } catch (const std::exception& error) {
            report = std::string("exception: ") + error.what();
        } catch (...) {
            report = "exception: unknown";
        }
        write_all(fds[1], report);
        ::close(fds[1]);
        // _exit does not flush stdio buffers, so the body's output is flushed here.
        std::fflush(nullptr);
        // No destructors of the parent's objects, no exit handlers: the child only reports.
        ::_exit(0);
    }
    ::close(fds[1]);
    ChildResult result;
    // Read before waiting: a child with a report larger than the pipe's buffer blocks until
    // someone reads. End of file comes only because the parent closed its own write end above.
    result.report = read_all(fds[0]);
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return result;
}

#endif

}  // namespace mathpractice::testing
