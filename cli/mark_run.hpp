#pragma once
// --mark: marking from scans on the command line, the pages' results on standard output (a
// summary, or with --json one object per question) and each page's faults on the error stream.

#include "cli/cli_options.hpp"
#include "gradebook/gradebook.hpp"

#include <ostream>
#include <string>

#ifdef MP_HAS_SCAN
#include "scan/answer_reader.hpp"
#endif

namespace mathpractice::cli {

// The program's own run, with its answer reader, the marks recorded as made at `when`; in a
// build without the scan layer it says so.
int run_mark(const CliOptions& options, Gradebook& gradebook, const std::string& when,
             std::ostream& out, std::ostream& err);

#ifdef MP_HAS_SCAN
// The same with another reader (for tests).
int run_mark(const CliOptions& options, Gradebook& gradebook, const scan::AnswerReader& reader,
             const std::string& when, std::ostream& out, std::ostream& err);
#endif

}  // namespace mathpractice::cli
