#pragma once
// The program's arguments and console as UTF-8 on every platform.

#include <string>
#include <vector>

namespace mathpractice::cli {

// The arguments after the program name, as UTF-8. On Windows they are read from the wide
// command line, since argv holds them in the ANSI code page there.
std::vector<std::string> utf8_arguments(int argc, char** argv);

// Makes the console show UTF-8 output (Windows); nothing to do elsewhere.
void use_utf8_console();

// A standard output piped into a program that stops reading (`| head`) would end the process by
// SIGPIPE, halfway through an export; with it ignored the write fails, the exports complete and
// the run reports the failed output.
void report_closed_output();

}  // namespace mathpractice::cli
