#pragma once
// Options of the command line's settings that the chosen operations or numbers never use.

#include "cli/cli_options.hpp"

#include <string>
#include <vector>

namespace mathpractice::cli {

// One note for each option given that does nothing with the other settings, in the order
// --carry, --divisors, --denominators, --improper:
// "提示：--carry 只对加法和减法起作用，所选的运算里没有加法或减法，这个选项不起作用".
// A sheet file or preset brings settings of its own, and is not checked here.
std::vector<std::string> unused_option_notes(const CliOptions& options);

}  // namespace mathpractice::cli
