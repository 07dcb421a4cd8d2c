/*
 * Turns the exception being handled, or a file system error code, into a short reason to show the
 * user.
 */
#include "commands/failure_text.hpp"

#include <exception>
#include <new>

namespace mathpractice {

std::string current_failure_description() {
    try {
        // Throws the exception being handled again to sort it by type; with none being handled
        // this would end the program through std::terminate. bad_alloc is caught first because it
        // is itself a std::exception.
        throw;
    } catch (const std::bad_alloc&) {
        return "内存不足，请减少题目数量、学生人数或数字的位数后再试";
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "未知错误";
    }
}

std::string system_error_reason(const std::error_code& error) {
    // Comparing with std::errc goes by portable condition, so the system's own error numbers need
    // not be known here.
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

}  // namespace mathpractice
