/*
 * Asks the operating system for the path of the running executable and returns its folder; a
 * failed query gives nothing.
 */
#include "commands/executable_path.hpp"

#include <system_error>

#if defined(_WIN32)
#include <windows.h>

#include <vector>
#elif defined(__APPLE__)
#include <mach-o/dyld.h>

#include <vector>
#endif

namespace mathpractice {

std::optional<std::filesystem::path> executable_directory() {
#if defined(_WIN32)
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return std::nullopt;
        // A path that does not fit is cut and the returned length equals the buffer size, so only
        // a smaller length means a whole path; otherwise the buffer doubles and the call is
        // repeated.
        if (length < buffer.size()) {
            return std::filesystem::path(std::wstring(buffer.data(), length)).parent_path();
        }
        buffer.resize(buffer.size() * 2);
    }
#elif defined(__APPLE__)
    std::uint32_t size = 0;
    // This call has no room to write and is there to store the needed size in `size`.
    _NSGetExecutablePath(nullptr, &size);
    std::vector<char> buffer(size + 1);
    if (_NSGetExecutablePath(buffer.data(), &size) != 0) return std::nullopt;
    std::error_code error;
    const auto path = std::filesystem::canonical(buffer.data(), error);
    return error ? std::nullopt : std::optional(path.parent_path());
#else
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::nullopt : std::optional(path.parent_path());
#endif
}

}  // namespace mathpractice
