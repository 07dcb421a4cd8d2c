#pragma once
// --review on the command line: a 错题重练 sheet for each pupil with mistakes on their latest
// marked sheet, written like a class set and recorded under codes of their own.

#include "cli/cli_options.hpp"
#include "gradebook/gradebook.hpp"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace mathpractice::cli {

// The pupils of the class `class_id` (of every class without one); `when` is the time recorded
// with the sheets. The exit status.
int run_review(const CliOptions& options, Gradebook& gradebook,
               std::optional<std::int64_t> class_id, const std::string& when, std::ostream& out,
               std::ostream& err);

}  // namespace mathpractice::cli
