// Safe writing of a whole file: a temporary file beside the target, written, flushed and synced,
// then put in the target's place in one step.

#include "commands/atomic_file.hpp"

#include "commands/failure_text.hpp"
#include "commands/link_count.hpp"
#include "commands/quoted_path.hpp"
#include "commands/signal_cleanup.hpp"
#include "documents/utf8_path.hpp"

#include <cerrno>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <system_error>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/syscall.h>
#endif
#endif

namespace mathpractice {
namespace {

namespace fs = std::filesystem;

constexpr int max_link_hops = 40;
constexpr int max_temporary_name_tries = 16;
// "{stem}_2{ext}" up to this suffix; beyond it the folder is full of earlier runs.
constexpr int max_free_name_tries = 10000;

#ifndef _WIN32
// A rename that fails with EEXIST instead of replacing a file.
int rename_noreplace(const char* from, const char* to) {
#if defined(__linux__) && defined(SYS_renameat2)
    constexpr unsigned rename_noreplace_flag = 1;  // RENAME_NOREPLACE of <linux/fs.h>
    return static_cast<int>(
        ::syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, rename_noreplace_flag));
#elif defined(__APPLE__) && defined(RENAME_EXCL)
    return ::renamex_np(from, to, RENAME_EXCL);
#else
    (void)from;
    (void)to;
    errno = ENOSYS;
    return -1;
#endif
}

// The file system or the kernel has no such rename.
bool unsupported(int cause) {
    return cause == EINVAL || cause == ENOSYS || cause == ENOTSUP || cause == EOPNOTSUPP;
}
#endif

std::error_code last_error() {
#ifdef _WIN32
    return {static_cast<int>(::GetLastError()), std::system_category()};
#else
    return {errno, std::generic_category()};
#endif
}

// Follows symbolic links to the path that finally names the file, so that writing through a
// link changes the file it points to and leaves the link itself in place.
fs::path resolve_links(fs::path path) {
    for (int hop = 0; hop < max_link_hops; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error))) {
            return path;
        }
        fs::path link = fs::read_symlink(path, error);
        if (error) {
            throw ExportError("无法读取符号链接" + quoted(path) + "：" +
                              system_error_reason(error));
        }
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    throw ExportError("符号链接" + quoted(path) + "的层数过多");
}

// The folder that receives the file; the current folder for a bare file name.
fs::path folder_of(const fs::path& target) {
    fs::path folder = target.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

}  // namespace

void check_folder(const fs::path& folder) {
    std::error_code error;
    const fs::file_status status = fs::status(folder, error);
    if (status.type() == fs::file_type::not_found) {
        std::error_code ignored;
        if (fs::is_symlink(fs::symlink_status(folder, ignored))) {
            throw ExportError("文件夹" + quoted(folder) + "是一个指向不存在位置的符号链接");
        }
        throw ExportError("文件夹" + quoted(folder) + "不存在");
    }
    if (error) {
        throw ExportError("无法访问文件夹" + quoted(folder) + "：" + system_error_reason(error));
    }
    if (!fs::is_directory(status)) {
        throw ExportError(quoted(folder) + "不是文件夹");
    }
}

namespace {

// A target that is replaced must be a regular file that the user may change and that has no
// other names: replacing a hard-linked file would split it from its other names, and writing
// it in place would lose it on a failure halfway, so it is refused.
void check_replaced_target(const fs::path& target, const fs::file_status& status) {
    if (fs::is_directory(status)) {
        throw ExportError(quoted(target) + "是一个文件夹，不能保存为文件");
    }
    if (!fs::exists(status)) return;
    if (!fs::is_regular_file(status)) {
        throw ExportError(quoted(target) + "不是普通文件，不能覆盖");
    }
    constexpr fs::perms write_bits =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if ((status.permissions() & write_bits) == fs::perms::none) {
        throw ExportError(quoted(target) + "是只读文件，不能覆盖");
    }
#ifndef _WIN32
    if (::access(target.c_str(), W_OK) != 0 && errno == EACCES) {
        throw ExportError("没有改写" + quoted(target) + "的权限");
    }
#endif
    const std::uintmax_t links = link_count(target);
    if (links > 1) {
        throw ExportError(quoted(target) + "还有其他硬链接（共 " + std::to_string(links) +
                          " 个名字），替换会把它们分开；请另选文件名");
    }
}

}  // namespace

struct AtomicFile::State {
    fs::path target;  // links resolved for a replaced target
    ExistingFile existing;
    ClaimedName claimed;  // the placeholder that the file replaces, if any
    fs::file_status old_status;
    fs::path temporary;
    std::optional<RemoveOnSignal> guard;
    bool committed = false;
#ifdef _WIN32
    HANDLE handle = INVALID_HANDLE_VALUE;
#else
    int fd = -1;
#endif

    ~State() {
#ifdef _WIN32
        // The file was opened to be deleted on close; closing it is enough.
        if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
#else
        if (fd >= 0) ::close(fd);
        if (!committed && !temporary.empty()) ::unlink(temporary.c_str());
#endif
    }

    // Creates a new, empty temporary file beside the target.
    void create_temporary() {
        const fs::path folder = folder_of(target);
        std::random_device device;
        for (int attempt = 0; attempt < max_temporary_name_tries; ++attempt) {
            // A short name of its own: a target name near the file system's limit must not
            // make the temporary one too long.
            char name[32];
            std::snprintf(name, sizeof name, ".mp-%08x.tmp", static_cast<unsigned>(device()));
            const fs::path path = folder / name;
            if (open_new(path)) {
                return;
            }
            const std::error_code error = last_error();
            if (error != std::errc::file_exists) {
                throw ExportError("无法在文件夹" + quoted(folder) + "中创建文件：" +
                                  system_error_reason(error));
            }
        }
        throw ExportError("无法在文件夹" + quoted(folder) + "中创建临时文件");
    }

#ifdef _WIN32
    bool open_new(const fs::path& path) {
        handle = ::CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY, nullptr);
        if (handle == INVALID_HANDLE_VALUE) return false;
        temporary = path;
        // Marked for deletion at once: however the process ends, the system removes the file
        // when its handle closes, until commit() takes the mark back.
        FILE_DISPOSITION_INFO dispose{TRUE};
        ::SetFileInformationByHandle(handle, FileDispositionInfo, &dispose, sizeof dispose);
        return true;
    }

    void write(std::string_view bytes) {
        while (!bytes.empty()) {
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 30));
            DWORD written = 0;
            if (!::WriteFile(handle, bytes.data(), chunk, &written, nullptr) || written == 0) {
                fail("写入文件");
            }
            bytes.remove_prefix(written);
        }
    }

    void flush() {
        if (!::FlushFileBuffers(handle)) fail("写入磁盘");
    }

    // Renames the open file to `path`; false when a file of that name exists and may not be
    // replaced.
    bool move_to(const fs::path& path, bool replace) {
        // The call wants the full path of the new name.
        std::error_code ignored;
        const std::wstring name = fs::absolute(path, ignored).native();
        std::vector<char> buffer(sizeof(FILE_RENAME_INFO) + name.size() * sizeof(wchar_t));
        auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
        info->ReplaceIfExists = replace ? TRUE : FALSE;
        info->RootDirectory = nullptr;
        info->FileNameLength = static_cast<DWORD>(name.size() * sizeof(wchar_t));
        std::copy(name.begin(), name.end(), info->FileName);
        FILE_DISPOSITION_INFO keep{FALSE};
        ::SetFileInformationByHandle(handle, FileDispositionInfo, &keep, sizeof keep);
        if (::SetFileInformationByHandle(handle, FileRenameInfo, info,
                                         static_cast<DWORD>(buffer.size()))) {
            return true;
        }
        const DWORD error = ::GetLastError();
        FILE_DISPOSITION_INFO dispose{TRUE};
        ::SetFileInformationByHandle(handle, FileDispositionInfo, &dispose, sizeof dispose);
        if (!replace && (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)) {
            return false;
        }
        throw ExportError("无法保存到" + quoted(path) + "：" +
                          windows_error_reason(replace ? held_open_or(path, error) : error));
    }

    // Replacing a file that another program holds open without sharing its deletion (a PDF
    // viewer) answers "access denied"; opening the file for deletion tells a sharing violation
    // apart from a real lack of rights.
    static DWORD held_open_or(const fs::path& path, DWORD error) {
        if (error != ERROR_ACCESS_DENIED) return error;
        const HANDLE probe =
            ::CreateFileW(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                          OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (probe != INVALID_HANDLE_VALUE) {
            ::CloseHandle(probe);
            return error;
        }
        const DWORD cause = ::GetLastError();
        return cause == ERROR_SHARING_VIOLATION || cause == ERROR_LOCK_VIOLATION ? cause : error;
    }

    void close() {
        ::CloseHandle(handle);
        handle = INVALID_HANDLE_VALUE;
    }

    void keep_owner_and_mode() {}
#else
    bool open_new(const fs::path& path) {
        // Guarded before it exists, so a signal between creating and guarding cannot leave
        // the file behind; removing a name that was never created does no harm.
        guard.emplace(path);
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            guard.reset();
            return false;
        }
        temporary = path;
        return true;
    }

    void write(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t written = ::write(fd, bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) fail("写入文件");
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
    }

    void flush() {
        if (::fsync(fd) != 0) fail("写入磁盘");
    }

    // Moves the temporary file to `path`; false when a file of that name exists and may not
    // be replaced. Without replacing, the name is claimed in one step, so two runs at once
    // never take the same name: by a hard link, else (a file system without hard links, such
    // as FAT or exFAT on a memory stick) by a rename that refuses to replace, else by an
    // exclusively created placeholder that the rename then replaces.
    bool move_to(const fs::path& path, bool replace) {
        if (replace) {
            rename_onto(path);
            return true;
        }
        const detail::FreeNameCalls& calls = detail::free_name_calls();
        if (calls.link(temporary.c_str(), path.c_str()) == 0) {
            ::unlink(temporary.c_str());
            return true;
        }
        if (errno == EEXIST) return false;
        if (calls.rename_noreplace(temporary.c_str(), path.c_str()) == 0) return true;
        if (errno == EEXIST) return false;
        if (!unsupported(errno)) fail_to_save(path);
        ClaimedName placeholder;
        if (!placeholder.claim(path)) return false;
        rename_onto(path);  // on a failure the placeholder goes again
        placeholder.filled();
        return true;
    }

    void rename_onto(const fs::path& path) {
        if (::rename(temporary.c_str(), path.c_str()) != 0) fail_to_save(path);
    }

    [[noreturn]] static void fail_to_save(const fs::path& path) {
        throw ExportError("无法保存到" + quoted(path) + "：" + system_error_reason(last_error()));
    }

    void close() {
        const int closing = fd;
        fd = -1;
        if (::close(closing) != 0) fail("关闭文件");
    }

    void keep_owner_and_mode() {
        if (!fs::is_regular_file(old_status)) return;
        struct stat old {};
        if (::stat(target.c_str(), &old) != 0) return;
        // The owner first: changing it may clear set-user-ID bits that fchmod then restores.
        // Only a privileged process may give a file away; a user may still keep its group.
        if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
            [[maybe_unused]] const int ignored = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
        }
        ::fchmod(fd, old.st_mode & 07777);
    }
#endif

    // Messages name the target, the file the user chose, not the temporary one.
    [[noreturn]] void fail(const char* step) const {
        throw ExportError(std::string(step) + quoted(target) + "失败：" +
                          system_error_reason(last_error()));
    }
};

AtomicFile::AtomicFile(const fs::path& target, ExistingFile existing)
    : state_(std::make_unique<State>()) {
    state_->existing = existing;
    if (existing == ExistingFile::replace) {
        state_->target = resolve_links(target);
        std::error_code error;
        state_->old_status = fs::status(state_->target, error);
        check_replaced_target(state_->target, state_->old_status);
    } else {
        state_->target = target;
    }
    check_folder(folder_of(state_->target));
    state_->create_temporary();
    state_->keep_owner_and_mode();
}

AtomicFile::AtomicFile(ClaimedName name) : state_(std::make_unique<State>()) {
    // Taken over first, so that a failure below removes the placeholder with the state.
    state_->claimed = std::move(name);
    state_->existing = ExistingFile::replace;
    state_->target = state_->claimed.path();
    check_folder(folder_of(state_->target));
    state_->create_temporary();
}

AtomicFile::~AtomicFile() = default;

void AtomicFile::write(std::string_view bytes) { state_->write(bytes); }

fs::path AtomicFile::commit() {
    State& s = *state_;
    s.flush();
    fs::path placed = s.target;
    if (s.existing == ExistingFile::replace) {
        s.move_to(placed, true);
    } else {
        int n = 1;
        while (!s.move_to(placed, false)) {
            if (++n > max_free_name_tries) {
                throw ExportError("文件夹" + quoted(folder_of(s.target)) + "中以" +
                                  quoted(s.target.stem()) + "开头的文件太多，找不到空闲的文件名");
            }
            placed = numbered_name(s.target, n);
        }
    }
    s.committed = true;
    s.claimed.filled();
    s.close();
    return placed;
}

void make_folders(const fs::path& folder) {
    std::error_code error;
    const fs::file_status link = fs::symlink_status(folder, error);
    if (fs::is_symlink(link) && !fs::exists(fs::status(folder, error))) {
        std::error_code ignored;
        throw ExportError(quoted(folder) + "是一个指向不存在位置" +
                          quoted(fs::read_symlink(folder, ignored)) + "的符号链接");
    }
    if (fs::exists(link) && !fs::is_directory(fs::status(folder, error))) {
        throw ExportError(quoted(folder) + "已经是一个文件，不是文件夹");
    }
    error.clear();
    fs::create_directories(folder, error);
    if (error) {
        throw ExportError("无法创建文件夹" + quoted(folder) + "：" + system_error_reason(error));
    }
}

namespace detail {

FreeNameCalls& free_name_calls() {
#ifdef _WIN32
    static FreeNameCalls calls{nullptr, nullptr};
#else
    static FreeNameCalls calls{::link, rename_noreplace};
#endif
    return calls;
}

}  // namespace detail

void write_file_atomically(const fs::path& target, std::string_view bytes) {
    AtomicFile file(target, ExistingFile::replace);
    file.write(bytes);
    file.commit();
}

}  // namespace mathpractice
