#pragma once
// Removal of temporary files when the process is ended by a signal (SIGINT, SIGTERM, SIGHUP,
// SIGQUIT, SIGPIPE, SIGXFSZ), so that an
// interrupted export leaves nothing behind. SIGKILL cannot be caught; on Windows the temporary
// files are deleted by the system instead (see AtomicFile), and these calls do nothing.

#include <filesystem>

namespace mathpractice {

// While it lives, the path is removed if one of those signals ends the process. The handlers
// are installed on first use, only for signals still at their default action; after removing
// the files they end the process by the same signal. At most sixteen paths at a time are
// covered (a class set needs nine); further ones are written unguarded.
class RemoveOnSignal {
  public:
    explicit RemoveOnSignal(const std::filesystem::path& path);
    RemoveOnSignal(const RemoveOnSignal&) = delete;
    RemoveOnSignal& operator=(const RemoveOnSignal&) = delete;
    ~RemoveOnSignal();

  private:
    int slot_ = -1;
};

}  // namespace mathpractice
