#pragma once
// Runs the command-line front end in this process and keeps what it wrote to each stream.

#include "cli/cli_run.hpp"

#include <sstream>
#include <string>
#include <vector>

namespace mathpractice::cli {

struct CliResult {
    int status;
    std::string out;
    std::string err;
};

inline CliResult run(const std::vector<std::string>& arguments) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = run_cli(arguments, out, err);
    return {status, out.str(), err.str()};
}

}  // namespace mathpractice::cli
