#pragma once
// Safe writing of a whole file: the bytes go to a temporary file beside the target, which takes
// the target's place only once it is complete.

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
// a missing or unwritable folder. Until commit() nothing is visible under the target's name;
// a failure, a destructor without commit() and, on POSIX systems, SIGINT, SIGTERM, SIGHUP and
// the other signals of RemoveOnSignal
// remove the temporary file (on Windows it is deleted by the system whenever the process ends
// first). A replaced file keeps its permissions and, where the process may set it, its owner.
// A symbolic link at a replaced target is written through. Every failure throws ExportError.
class AtomicFile {
  public:
    AtomicFile(const std::filesystem::path& target, ExistingFile existing);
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

// Creates the folder and its missing parents. Throws ExportError naming the real cause: no
// permission, a file in the way, a symbolic link to nowhere.
void make_folders(const std::filesystem::path& folder);

// An AtomicFile that replaces the target, written with all of `bytes` and committed.
void write_file_atomically(const std::filesystem::path& target, std::string_view bytes);

}  // namespace mathpractice
