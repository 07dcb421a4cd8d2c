#pragma once
// The files of one run: the inputs and documents that must not be one file, and where the
// documents go.

#include "cli/cli_options.hpp"
#include "commands/atomic_file.hpp"
#include "commands/export_naming.hpp"
#include "commands/free_names.hpp"

#include <cstddef>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mathpractice::cli {

// Two of the files a run reads or writes being one file would lose one of them: the inputs
// (names, sheet file, preset) are never written over, nor is one document by the other. The
// refusal names both, "--worksheet “a.pdf”和 --answers “./a.pdf”是同一个文件"; nothing when
// all are distinct.
std::optional<std::string> shared_file(const CliOptions& options);

// Where one of the run's documents goes: a chosen path replaces its file; the default names in
// the --out folder never do, and are claimed together under one suffix.
struct Target {
    DocumentKind kind;
    std::string path;
    ExistingFile existing;
    std::shared_ptr<SharedNameClaim> names;  // the --out folder's pair, made when missing
    std::size_t name = 0;                    // this document's name in `names`
};

// The documents asked for, in order: --worksheet, --answers, then the --out folder's worksheet
// and answer card named for `now` (unless the folder holds each pupil's own pair).
std::vector<Target> targets(const CliOptions& options, const std::tm& now);

}  // namespace mathpractice::cli
