#pragma once
// One run of math-practice-cli.

#include <iosfwd>
#include <string>
#include <vector>

namespace mathpractice::cli {

inline constexpr int exit_success = 0;
inline constexpr int exit_failure = 1;  // a check or a failure message ended the run
inline constexpr int exit_usage = 2;    // the command line itself is wrong

// Runs the arguments after the program name. `out` receives only the JSON or the preview (or
// the --help and --version texts); every message and the font-search lines go to `err`.
// Returns the exit status.
int run_cli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace mathpractice::cli
