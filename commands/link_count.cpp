/*
 * Asks the system for a file's number of hard links, one way on Windows and another elsewhere, and
 * answers 0 when that fails.
 */
#include "commands/link_count.hpp"

#include <system_error>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <memory>
#include <type_traits>
#endif

namespace mathpractice {

#ifdef _WIN32

namespace {

// Closes the handle on each way out, also when the query fails.
struct HandleCloser {
    void operator()(HANDLE handle) const { ::CloseHandle(handle); }
};
using Handle = std::unique_ptr<std::remove_pointer_t<HANDLE>, HandleCloser>;

}  // namespace

std::uintmax_t link_count(const std::filesystem::path& path) {
    // Only the attributes are read, and others may hold the file open in any way meanwhile.
    const HANDLE opened = ::CreateFileW(
        path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    // Must precede the unique_ptr: INVALID_HANDLE_VALUE is not null, so the closer would run on
    // it.
    if (opened == INVALID_HANDLE_VALUE) return 0;
    const Handle file(opened);
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(file.get(), &information)) return 0;
    return information.nNumberOfLinks;
}

#else

std::uintmax_t link_count(const std::filesystem::path& path) {
    std::error_code error;
    const std::uintmax_t links = std::filesystem::hard_link_count(path, error);
    // On an error hard_link_count returns the largest uintmax_t, which must not pass for a count.
    return error ? 0 : links;
}

#endif

}  // namespace mathpractice
