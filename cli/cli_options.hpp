#pragma once
// The options of math-practice-cli and their parsing.

#include "commands/generate_command.hpp"
#include "questions/generation_options.hpp"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace mathpractice::cli {

// What one run is asked to do.
struct CliOptions {
    GenerateSettings settings;  // the window's defaults until an option changes them
    std::string student_name;
    std::string student_class;
    int columns = 4;
    bool columns_given = false;  // --columns was named (the column form has its own default)
    bool vertical = false;       // written column arithmetic on both documents
    std::optional<std::string> worksheet_path;
    std::optional<std::string> answers_path;
    std::optional<std::string> out_folder;
    bool json = false;
    bool preview = false;
    std::optional<std::uint64_t> seed;
    GenerationOptions generation;           // --unique, --carry and the question kinds
    bool brackets_given = false;            // --brackets, which needs --steps 2
    bool denominators_given = false;        // --denominators, which only fractions use
    std::optional<std::string> names_file;  // a class set: one sheet per pupil of the file
    bool per_pupil = false;  // --out holds a worksheet and an answer card for each pupil
    std::optional<std::string> sheet_file;  // a sheet of sections described in a TOML file
    std::optional<std::string> preset;      // a sheet description of the catalogue, by name
    bool list_presets = false;
    bool help = false;
    bool version = false;

    bool wants_pdf() const { return worksheet_path || answers_path || out_folder; }
    // With no output option at all the preview is printed.
    bool prints_preview() const { return preview || (!json && !wants_pdf()); }
};

// A command line that cannot be run; the text says why.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Parses the arguments after the program name. Every option takes its value either as the next
// argument or after "=", so "--min -5", "--min=-5" and "--name=" all work. Throws UsageError.
CliOptions parse_arguments(const std::vector<std::string>& arguments);

// The --help text, listing every option.
std::string usage_text();

}  // namespace mathpractice::cli
