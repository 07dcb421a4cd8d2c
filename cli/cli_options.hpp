#pragma once
// The options of math-practice-cli and their parsing.

#include "commands/section_settings.hpp"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace mathpractice::cli {

// What one run is asked to do.
struct CliOptions {
    // The settings of the one sheet: the window's defaults until an option of the settings
    // table changes them. Unset columns: 4, or the column form's own default.
    SheetSectionSettings section;
    std::string student_name;
    std::string student_class;
    std::optional<std::string> worksheet_path;
    std::optional<std::string> answers_path;
    std::optional<std::string> out_folder;
    bool json = false;
    bool preview = false;
    std::optional<std::uint64_t> seed;
    bool denominators_given = false;        // --denominators, which only fractions use
    std::optional<std::string> names_file;  // a class set: one sheet per pupil of the file
    bool per_pupil = false;  // --out holds a worksheet and an answer card for each pupil
    std::optional<std::string> sheet_file;  // a sheet of sections described in a TOML file
    std::optional<std::string> preset;      // a sheet description of the catalogue, by name
    bool list_presets = false;
    // The gradebook: another file than the user's own, a single sheet coded and recorded, and
    // the commands of the gradebook itself.
    std::optional<std::string> gradebook_file;
    bool code = false;
    std::optional<std::string> from_code;
    std::optional<std::string> marks_file;
    std::vector<std::string> mark_files;       // --mark: scans to mark, PDF files or images
    std::optional<std::string> accept_unsure;  // "right" or "wrong": what unsure answers count as
    bool review = false;
    std::optional<int> review_extra;  // new questions per wrong one on a review sheet
    std::optional<std::string> forget;
    std::optional<std::string> report;  // the class report, a PDF
    bool help = false;
    bool version = false;

    // The grid columns of the documents: those asked for, or the usual four.
    int columns() const { return section.columns.value_or(4); }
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
