#include "app/running_mark.hpp"

#ifdef _WIN32
#include <windows.h>
#endif

namespace mathpractice {

#ifdef _WIN32
// A second window program opens the same mutex; it stays until the last one ends. Failing to
// make it only leaves the installer without the warning.
RunningMark::RunningMark() : handle_(CreateMutexW(nullptr, FALSE, running_mark_name)) {}

RunningMark::~RunningMark() {
    if (handle_ != nullptr) CloseHandle(handle_);
}
#else
RunningMark::RunningMark() = default;
RunningMark::~RunningMark() = default;
#endif

}  // namespace mathpractice
