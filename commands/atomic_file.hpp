#pragma once
// Safe writing of a whole file: the bytes go to a temporary file beside the target, which takes
// the target's place only once it is complete.

#include "commands/free_names.hpp"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string_view>

namespace mathpractice {

// Raised when the document cannot be written; the text says what failed and where.
class ExportError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// What happens to a file that already has the target's name.
enum class ExistingFile {
    replace,  // the target is replaced (a file the user chose in a dialog)
    keep,     // the file stays; the new one takes the first free name of "{stem}_2{ext}",
              // "{stem}_3{ext}", … (a default name)
};

// A file being written. The target is checked when the file is opened: a folder, a file that
// is not a regular file, a read-only file or one with other hard links is refused, and so is
// a missing or unwritable folder. Until commit() nothing is visible under the target's name
// (under a claimed name only its empty placeholder);
// a failure, a destructor without commit() and, on POSIX systems, SIGINT, SIGTERM, SIGHUP and
// the other signals of RemoveOnSignal
// remove the temporary file (on Windows it is deleted by the system whenever the process ends
// first). A replaced file keeps its permissions and, where the process may set it, its owner.
// A symbolic link at a replaced target is written through. Every failure throws ExportError.
class AtomicFile {
  public:
    AtomicFile(const std::filesystem::path& target, ExistingFile existing);
    // A file that commit() puts in the place of the placeholder of `name`; until then the
    // placeholder goes with the file on a failure or a signal.
    explicit AtomicFile(ClaimedName name);
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    ~AtomicFile();

    void write(std::string_view bytes);
    // Flushes the bytes to the disk and puts the file in place; returns the path it now has.
    std::filesystem::path commit();

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// Throws ExportError unless `folder` is a folder that can be reached.
void check_folder(const std::filesystem::path& folder);

// Creates the folder and its missing parents. Throws ExportError naming the real cause: no
// permission, a file in the way, a symbolic link to nowhere.
void make_folders(const std::filesystem::path& folder);

// An AtomicFile that replaces the target, written with all of `bytes` and committed.
void write_file_atomically(const std::filesystem::path& target, std::string_view bytes);

namespace detail {

// The calls that put a finished file under a free name without replacing another one, in the
// order they are tried: a hard link, a rename that refuses to replace (-1 with EINVAL, ENOSYS
// or ENOTSUP where the system or the file system lacks it), then an exclusively created
// placeholder that a plain rename replaces. Tests put their own here to play a file system
// without hard links; nothing else changes them. POSIX systems only.
struct FreeNameCalls {
    int (*link)(const char* from, const char* to);
    int (*rename_noreplace)(const char* from, const char* to);
};
FreeNameCalls& free_name_calls();

}  // namespace detail

}  // namespace mathpractice
