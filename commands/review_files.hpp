#pragma once
// The window's 错题重练: the review sheets of a class (planned as --review plans them) written
// into a folder, in two files for the whole class or as a pair for each pupil, then recorded.

#include "commands/message.hpp"
#include "commands/review_sheet.hpp"
#include "documents/pdf_generator.hpp"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

namespace mathpractice {

struct ReviewRequest {
    std::optional<std::string> class_name;  // every class without one
    std::filesystem::path folder;
    bool combined = false;  // one worksheet and one answer card for all, under the default names
    int extra = default_review_extra;
    std::optional<std::uint64_t> seed;  // of the new questions; drawn when none
};

// Writes and records the review sheets; the one message of the run: the pupils with their codes
// and counts, those with nothing wrong and where the files are, or why nothing was made. A
// missing gradebook file is not made.
Message make_review_files(const std::filesystem::path& gradebook, const ReviewRequest& request,
                          const std::tm& now, const PDFGenerator& pdf_generator);

}  // namespace mathpractice
