#pragma once
// The description that a command's failure message shows after its prefix.

#include <string>
#include <system_error>

namespace mathpractice {

// Inside a catch block: the caught error's description; for exhausted memory a description in
// the program's language instead of the library's "std::bad_alloc"; "未知错误" for anything that
// is not a std::exception.
std::string current_failure_description();

// A short reason in the program's language for the common failures of the file system, the
// system's own text for the rest.
// On Windows the system's error numbers go through windows_error_reason.
std::string system_error_reason(const std::error_code& error);

// The same for an error number of Windows (GetLastError()), known on every system so that the
// mapping can be checked anywhere. A file that another program holds open (a sharing or lock
// violation, a mapped file) is "文件正被其他程序占用", never "没有权限", which the standard
// library would make of it.
std::string windows_error_reason(unsigned long code);

}  // namespace mathpractice
