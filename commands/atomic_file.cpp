// Safe writing of a whole file: a temporary file beside the target, written, flushed and synced,
// then moved over the target in one step.

#include "commands/atomic_file.hpp"

#include "documents/utf8_path.hpp"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <random>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace mathpractice {
namespace {

namespace fs = std::filesystem;

constexpr int max_link_hops = 40;
constexpr int max_temporary_name_tries = 16;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

std::string quoted(const fs::path& path) { return "“" + path_to_utf8(path) + "”"; }

// A short reason in the program's language for the common failures, the system's own text for
// the rest.
std::string reason(const std::error_code& error) {
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted) {
        return "没有写入权限";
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
    return error.message();
}

std::error_code last_c_error() { return {errno, std::generic_category()}; }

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
            throw ExportError("无法读取符号链接" + quoted(path) + "：" + reason(error));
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

void check_target(const fs::path& target, const fs::file_status& status) {
    if (fs::is_directory(status)) {
        throw ExportError(quoted(target) + "是一个文件夹，不能保存为文件");
    }
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        throw ExportError(quoted(target) + "不是普通文件，不能覆盖");
    }
    const fs::path folder = folder_of(target);
    std::error_code error;
    const fs::file_status folder_status = fs::status(folder, error);
    if (folder_status.type() == fs::file_type::not_found) {
        throw ExportError("文件夹" + quoted(folder) + "不存在");
    }
    if (error) {
        throw ExportError("无法访问文件夹" + quoted(folder) + "：" + reason(error));
    }
    if (!fs::is_directory(folder_status)) {
        throw ExportError(quoted(folder) + "不是文件夹");
    }
}

FilePtr open_new_file(const fs::path& path) {
    // "x": fail when the name exists, so no other file is ever taken over.
#ifdef _WIN32
    return FilePtr(_wfopen(path.c_str(), L"wbx"));
#else
    return FilePtr(std::fopen(path.c_str(), "wbx"));
#endif
}

// Removes the temporary file unless it has been moved over the target.
class TemporaryFile {
  public:
    explicit TemporaryFile(fs::path path) : path_(std::move(path)) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (!committed_) {
            std::error_code ignored;
            fs::remove(path_, ignored);
        }
    }

    const fs::path& path() const { return path_; }
    void commit() { committed_ = true; }

  private:
    fs::path path_;
    bool committed_ = false;
};

// Creates a new, empty temporary file beside the target.
std::pair<std::unique_ptr<TemporaryFile>, FilePtr> create_temporary(const fs::path& target) {
    const fs::path folder = folder_of(target);
    std::random_device device;
    for (int attempt = 0; attempt < max_temporary_name_tries; ++attempt) {
        // A short name of its own: a target name near the file system's limit must not make
        // the temporary one too long.
        char name[32];
        std::snprintf(name, sizeof name, ".mp-%08x.tmp", static_cast<unsigned>(device()));
        const fs::path path = folder / name;
        errno = 0;
        FilePtr file = open_new_file(path);
        if (file) {
            return {std::make_unique<TemporaryFile>(path), std::move(file)};
        }
        const std::error_code error = last_c_error();
        if (error != std::errc::file_exists) {
            throw ExportError("无法在文件夹" + quoted(folder) + "中创建文件：" + reason(error));
        }
    }
    throw ExportError("无法在文件夹" + quoted(folder) + "中创建临时文件");
}

// Messages name the target, the file the user chose, not the temporary one.
void write_all(FilePtr file, const fs::path& target, std::string_view bytes) {
    const auto fail = [&](const char* step) {
        throw ExportError(std::string(step) + quoted(target) + "失败：" + reason(last_c_error()));
    };
    errno = 0;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
        fail("写入文件");
    }
    if (std::fflush(file.get()) != 0) {
        fail("写入文件");
    }
#ifdef _WIN32
    if (_commit(_fileno(file.get())) != 0) {
        fail("写入磁盘");
    }
#else
    if (fsync(fileno(file.get())) != 0) {
        fail("写入磁盘");
    }
#endif
    if (std::fclose(file.release()) != 0) {
        fail("关闭文件");
    }
}

}  // namespace

void write_file_atomically(const fs::path& target_path, std::string_view bytes) {
    const fs::path target = resolve_links(target_path);
    std::error_code error;
    const fs::file_status status = fs::status(target, error);
    check_target(target, status);

    auto [temporary, file] = create_temporary(target);
#ifndef _WIN32
    // A replaced file keeps its access rights; on Windows the folder's rights apply.
    if (fs::is_regular_file(status)) {
        fs::permissions(temporary->path(), status.permissions(), error);
    }
#endif
    write_all(std::move(file), target, bytes);

    fs::rename(temporary->path(), target, error);
    if (error) {
        throw ExportError("无法保存到" + quoted(target) + "：" + reason(error));
    }
    temporary->commit();
}

}  // namespace mathpractice
