/*
 * Keeps the first failed write or flush as a message, after which later calls do nothing; check()
 * runs after each attempt to read the stream state.
 */
#include "cli/checked_output.hpp"

#include "commands/failure_text.hpp"

#include <cerrno>
#include <ostream>
#include <system_error>

namespace mathpractice::cli {

void CheckedOutput::write(const std::string& text) {
    if (failure_) return;
    // A value left from an earlier call would otherwise be reported as this write's cause.
    errno = 0;
    out_ << text;
    check();
}

void CheckedOutput::flush() {
    if (failure_) return;
    errno = 0;
    out_.flush();
    check();
}

void CheckedOutput::check() {
    if (out_) return;
    const int cause = errno;
    failure_ =
        "无法写入标准输出" +
        (cause != 0 ? "：" + system_error_reason({cause, std::generic_category()}) : std::string());
}

}  // namespace mathpractice::cli
