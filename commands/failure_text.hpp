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
std::string system_error_reason(const std::error_code& error);

}  // namespace mathpractice
