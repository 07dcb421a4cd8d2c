/*
 * Turns failures into short texts to follow a message's prefix. One function describes the
 * exception being handled, the other two describe error codes. On Windows, system error numbers
 * are handed from system_error_reason to windows_error_reason; other codes are compared with the
 * portable std::errc conditions.
 */
#include "commands/failure_text.hpp"

#include <exception>
#include <new>
#include <string>

namespace mathpractice {

std::string current_failure_description() {
    try {
        // Rethrows the exception being handled to sort it by type; called with none active, this
        // ends the program through std::terminate.
        throw;
    } catch (const std::bad_alloc&) {
        // Must stand before the std::exception handler, which would otherwise take std::bad_alloc
        // as well.
        return "内存不足，请减少题目数量、学生人数或数字的位数后再试";
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "未知错误";
    }
}

std::string system_error_reason(const std::error_code& error) {
#ifdef _WIN32
    // Codes of other categories, such as the generic one, carry errno values rather than Windows
    // numbers and go on to the comparisons below.
    if (error.category() == std::system_category()) {
        return windows_error_reason(static_cast<unsigned long>(error.value()));
    }
#endif
    // Comparing with std::errc tests for an equivalent condition, so a POSIX system code matches
    // as well as a generic one.
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted) {
        return "没有权限";
    }
    if (error == std::errc::broken_pipe) {
        return "输出的管道已关闭";
    }
    if (error == std::errc::no_space_on_device) {
        return "磁盘空间不足";
    }
    if (error == std::errc::read_only_file_system) {
        return "文件系统为只读";
    }
    if (error == std::errc::file_too_large) {
        return "文件过大";
    }
    if (error == std::errc::filename_too_long) {
        return "路径过长";
    }
    if (error == std::errc::no_such_file_or_directory) {
        return "路径不存在";
    }
    if (error == std::errc::device_or_resource_busy) {
        return "文件正被其他程序占用";
    }
    if (error == std::errc::too_many_symbolic_link_levels) {
        return "符号链接的层数过多";
    }
    if (error == std::errc::not_a_directory) {
        return "路径中有一段不是文件夹";
    }
    return error.message();
}

std::string windows_error_reason(unsigned long code) {
    // The numbers of <winerror.h>, spelt out so that this compiles on every system.
    switch (code) {
        case 5:     // ERROR_ACCESS_DENIED
        case 1314:  // ERROR_PRIVILEGE_NOT_HELD
            return "没有权限";
        case 32:    // ERROR_SHARING_VIOLATION
        case 33:    // ERROR_LOCK_VIOLATION
        case 1224:  // ERROR_USER_MAPPED_FILE
            return "文件正被其他程序占用";
        case 39:   // ERROR_HANDLE_DISK_FULL
        case 112:  // ERROR_DISK_FULL
            return "磁盘空间不足";
        case 19:  // ERROR_WRITE_PROTECT
            return "文件系统为只读";
        case 223:  // ERROR_FILE_TOO_LARGE
            return "文件过大";
        case 206:  // ERROR_FILENAME_EXCED_RANGE
            return "路径过长";
        case 2:  // ERROR_FILE_NOT_FOUND
        case 3:  // ERROR_PATH_NOT_FOUND
            return "路径不存在";
        case 109:  // ERROR_BROKEN_PIPE
        case 232:  // ERROR_NO_DATA, a pipe being closed
            return "输出的管道已关闭";
        default:
            break;
    }
#ifdef _WIN32
    return std::system_category().message(static_cast<int>(code));
#else
    // Elsewhere the system category would read the number as an errno and give an unrelated text,
    // so the bare number is shown: 87 gives "Windows 错误 87".
    return "Windows 错误 " + std::to_string(code);
#endif
}

}  // namespace mathpractice
