/*
 * Reads a regular file whole into a string, up to a byte limit, and reports a failed lookup, open
 * or read as a SmallFileError with a reason in Chinese. read_small_file() looks at the path, opens
 * it, looks again at the open descriptor and then copies blocks until the end. The small functions
 * at the top give Windows and POSIX one shared form, so the reading loop is written once. OpenFile
 * owns the descriptor from then on, so a throw in the later steps still closes it.
 */
#include "commands/small_file.hpp"

#include "commands/failure_text.hpp"

#include <cerrno>
#include <system_error>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace mathpractice {
namespace {

namespace fs = std::filesystem;

using Descriptor = int;

#ifdef _WIN32
int close_descriptor(int fd) { return _close(fd); }
int open_for_reading(const fs::path& path) {
    // Binary mode keeps the bytes as stored; text mode would turn CR LF into LF and treat Ctrl-Z
    // as the end of the file.
    return _wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}
bool is_regular(int fd, std::uintmax_t& size) {
    struct _stat64 status {};
    if (_fstat64(fd, &status) != 0) return false;
    size = static_cast<std::uintmax_t>(status.st_size);
    return (status.st_mode & _S_IFMT) == _S_IFREG;
}
long long read_some(int fd, char* buffer, unsigned size) { return _read(fd, buffer, size); }
#else
int close_descriptor(int fd) { return ::close(fd); }
// Without blocking, so that a pipe put in the file's place cannot hold the open.
int open_for_reading(const fs::path& path) {
    return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}
bool is_regular(int fd, std::uintmax_t& size) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) return false;
    size = static_cast<std::uintmax_t>(status.st_size);
    return S_ISREG(status.st_mode);
}
long long read_some(int fd, char* buffer, unsigned size) { return ::read(fd, buffer, size); }
#endif

// An open file descriptor, closed at the end of its scope.
class OpenFile {
  public:
    explicit OpenFile(Descriptor fd) : fd_(fd) {}
    // Not copyable, because two owners would close the same descriptor twice.
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() { close_descriptor(fd_); }
    Descriptor get() const { return fd_; }

  private:
    Descriptor fd_;
};

}  // namespace

std::string read_error_reason(int error_number) {
    switch (error_number) {
        case EIO:
            return "读取时出现输入输出错误";
        case EISDIR:
            return "这是一个文件夹";
        case EINVAL:
            return "这个文件不能按普通文件读取";
#ifdef EAGAIN
        case EAGAIN:
            return "暂时没有可读的内容";
#endif
        default:
            return system_error_reason({error_number, std::generic_category()});
    }
}

std::string read_small_file(const fs::path& path, std::uintmax_t max_bytes) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (!fs::exists(status)) {
        // A lookup that fails for another reason, such as a folder that may not be searched, also
        // counts as not existing here, so the error code has to tell the two cases apart.
        if (error && error != std::errc::no_such_file_or_directory) {
            throw SmallFileError(FileProblem::unreadable, system_error_reason(error));
        }
        throw SmallFileError(FileProblem::missing, "路径不存在");
    }
    if (!fs::is_regular_file(status)) throw SmallFileError(FileProblem::not_a_file, "不是文件");

    const Descriptor fd = open_for_reading(path);
    if (fd < 0) throw SmallFileError(FileProblem::unreadable, read_error_reason(errno));
    // Takes ownership only after the check for a failed open, so the destructor is never given a
    // negative descriptor.
    const OpenFile file(fd);
    // Checked again on the open file: the path may have changed in between.
    std::uintmax_t size = 0;
    if (!is_regular(file.get(), size)) throw SmallFileError(FileProblem::not_a_file, "不是文件");
    // Refuses before reading and passes the size on for the message; a file of exactly max_bytes
    // is accepted.
    if (size > max_bytes) throw SmallFileError(FileProblem::too_big, "文件过大", size);

    std::string text;
    char buffer[1 << 14];
    for (;;) {
        const long long got = read_some(file.get(), buffer, sizeof buffer);
        if (got < 0) {
            // A signal interrupted the call before it delivered any bytes, so trying again loses
            // nothing.
            if (errno == EINTR) continue;
            throw SmallFileError(FileProblem::unreadable, read_error_reason(errno));
        }
        if (got == 0) break;
        // A read may return less than a full block, so only `got` bytes are valid. With a limit of
        // 100, text can grow to at most 100 + 16384 bytes before the check below stops it.
        text.append(buffer, static_cast<std::size_t>(got));
        // Some files of the system tell no size and are longer than they say.
        if (text.size() > max_bytes) throw SmallFileError(FileProblem::too_big, "文件过大");
    }
    return text;
}

}  // namespace mathpractice
