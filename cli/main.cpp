// math-practice-cli: one press of the generate button, then the chosen exports, without a window.

#include "cli/cli_run.hpp"
#include "cli/command_line.hpp"

#include <iostream>

int main(int argc, char** argv) {
    mathpractice::cli::use_utf8_console();
    mathpractice::cli::report_closed_output();
    return mathpractice::cli::run_cli(mathpractice::cli::utf8_arguments(argc, argv), std::cout,
                                      std::cerr);
}
