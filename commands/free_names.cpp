// Free names claimed by exclusive creation, which every file system offers (also FAT, exFAT and
// network shares without hard links), so the test and the claim of a name are one step.

#include "commands/free_names.hpp"

#include "commands/atomic_file.hpp"
#include "commands/failure_text.hpp"
#include "commands/quoted_path.hpp"
#include "commands/signal_cleanup.hpp"
#include "documents/utf8_path.hpp"

#include <cerrno>
#include <system_error>
#include <utility>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace mathpractice {
namespace {

namespace fs = std::filesystem;

// "{stem}_2{ext}" up to this suffix; beyond it the folder is full of earlier runs.
constexpr int max_free_name_tries = 10000;

fs::path folder_of(const fs::path& path) {
    const fs::path folder = path.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

[[noreturn]] void fail_to_create(const fs::path& path, const std::error_code& error) {
    throw ExportError("无法在文件夹" + quoted(folder_of(path)) + "中创建文件：" +
                      system_error_reason(error));
}

}  // namespace

fs::path numbered_name(const fs::path& target, int n) {
    const std::string name =
        path_to_utf8(target.stem()) + '_' + std::to_string(n) + path_to_utf8(target.extension());
    return target.parent_path() / path_from_utf8(name);
}

ClaimedName::ClaimedName(ClaimedName&& other) noexcept
    : path_(std::move(other.path_)), guard_(std::move(other.guard_)), filled_(other.filled_) {
    other.path_.clear();
}

ClaimedName& ClaimedName::operator=(ClaimedName&& other) noexcept {
    if (this != &other) {
        release();
        path_ = std::move(other.path_);
        guard_ = std::move(other.guard_);
        filled_ = other.filled_;
        other.path_.clear();
    }
    return *this;
}

ClaimedName::~ClaimedName() { release(); }

void ClaimedName::release() noexcept {
    if (!path_.empty() && !filled_) {
        std::error_code ignored;
        fs::remove(path_, ignored);
    }
    guard_.reset();
    path_.clear();
}

void ClaimedName::filled() {
    filled_ = true;
    guard_.reset();
}

#ifdef _WIN32
bool ClaimedName::claim(const fs::path& path) {
    release();
    const HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD code = ::GetLastError();
        if (code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS) return false;
        // A folder of that name answers "access denied".
        std::error_code ignored;
        if (code == ERROR_ACCESS_DENIED && fs::exists(fs::symlink_status(path, ignored))) {
            return false;
        }
        fail_to_create(path, {static_cast<int>(code), std::system_category()});
    }
    ::CloseHandle(handle);
    path_ = path;
    filled_ = false;
    return true;
}
#else
bool ClaimedName::claim(const fs::path& path) {
    release();
    // Guarded before it exists, so a signal between creating and guarding cannot leave the
    // placeholder behind; removing a name that was never created does no harm.
    guard_ = std::make_unique<RemoveOnSignal>(path);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int cause = errno;
        guard_.reset();
        if (cause == EEXIST) return false;
        fail_to_create(path, {cause, std::generic_category()});
    }
    ::close(fd);
    path_ = path;
    filled_ = false;
    return true;
}
#endif

std::vector<ClaimedName> claim_free_names(const std::vector<fs::path>& wanted) {
    for (int n = 1; n <= max_free_name_tries; ++n) {
        std::vector<ClaimedName> claimed(wanted.size());
        bool all = true;
        for (std::size_t i = 0; i < wanted.size() && all; ++i) {
            all = claimed[i].claim(n == 1 ? wanted[i] : numbered_name(wanted[i], n));
        }
        if (all) return claimed;
        // The names claimed for this suffix go back when `claimed` goes.
    }
    const fs::path& first = wanted.front();
    throw ExportError("文件夹" + quoted(folder_of(first)) + "中以" + quoted(first.stem()) +
                      "开头的文件太多，找不到空闲的文件名");
}

SharedNameClaim::SharedNameClaim(fs::path folder_to_make, std::vector<fs::path> wanted)
    : folder_to_make_(std::move(folder_to_make)), wanted_(std::move(wanted)) {}

ClaimedName SharedNameClaim::take(std::size_t index) {
    if (claimed_.empty() && !failure_) {
        try {
            if (!folder_to_make_.empty()) make_folders(folder_to_make_);
            check_folder(folder_of(wanted_.front()));
            claimed_ = claim_free_names(wanted_);
            for (const ClaimedName& name : claimed_) paths_.push_back(name.path());
        } catch (const ExportError& error) {
            failure_ = error.what();
        }
    }
    if (failure_) throw ExportError(*failure_);
    return std::move(claimed_.at(index));
}

std::optional<fs::path> SharedNameClaim::path(std::size_t index) const {
    if (index >= paths_.size()) return std::nullopt;
    return paths_[index];
}

}  // namespace mathpractice
