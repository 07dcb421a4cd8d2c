#pragma once
// Free names for the files of one run, claimed before the files are written: every name of the
// run under one suffix ("{stem}{ext}", "{stem}_2{ext}", …), so that a worksheet and its answer
// card always carry the same one, and two runs at once never take the same name.

#include "commands/signal_cleanup.hpp"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mathpractice {

// "{stem}_{n}{ext}" beside `target`.
std::filesystem::path numbered_name(const std::filesystem::path& target, int n);

// A name held by an empty placeholder file that this process created exclusively. Until
// filled() the placeholder is removed when the object goes and, on POSIX systems, when a signal
// of RemoveOnSignal ends the process (on Windows a process that is killed leaves it).
class ClaimedName {
  public:
    ClaimedName() = default;
    ClaimedName(ClaimedName&& other) noexcept;
    ClaimedName& operator=(ClaimedName&& other) noexcept;
    ~ClaimedName();

    // Creates the placeholder at `path`; false when a file (or anything) has that name.
    // Throws ExportError for any other failure.
    bool claim(const std::filesystem::path& path);

    const std::filesystem::path& path() const { return path_; }
    // The document stands under the name: from here on neither the object's end nor a signal
    // removes it.
    void filled();

  private:
    void release() noexcept;

    std::filesystem::path path_;
    std::unique_ptr<RemoveOnSignal> guard_;
    bool filled_ = false;
};

// The first suffix for which every one of `wanted` (file names in one folder) is free, all
// claimed: a name found taken gives back the ones claimed before it and the next suffix is
// tried. Throws ExportError when a placeholder cannot be made or no suffix is free.
std::vector<ClaimedName> claim_free_names(const std::vector<std::filesystem::path>& wanted);

// The names of one run's documents, claimed together the first time one of them is taken, so
// that nothing is claimed for a run that never opens its documents.
class SharedNameClaim {
  public:
    // `folder_to_make` (unless empty) is made before the names are claimed.
    SharedNameClaim(std::filesystem::path folder_to_make,
                    std::vector<std::filesystem::path> wanted);

    // Claims all names on the first call; then hands name `index` over, once. Throws the
    // ExportError of the claim to every caller when it failed.
    ClaimedName take(std::size_t index);
    // Where name `index` was claimed; nothing before the claim or after a failed one.
    std::optional<std::filesystem::path> path(std::size_t index) const;

  private:
    std::filesystem::path folder_to_make_;
    std::vector<std::filesystem::path> wanted_;
    std::vector<ClaimedName> claimed_;
    std::vector<std::filesystem::path> paths_;
    std::optional<std::string> failure_;
};

}  // namespace mathpractice
