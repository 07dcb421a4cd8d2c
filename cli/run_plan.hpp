#pragma once
// The plan of one run, from which each pupil's sheet is drawn in turn: the command line's
// settings or a sheet file or preset, for a class set or for a single sheet (a class of one).

#include "cli/cli_options.hpp"
#include "commands/class_set.hpp"
#include "commands/document_types.hpp"
#include "commands/generate_command.hpp"
#include "commands/message.hpp"
#include "commands/page_style.hpp"
#include "commands/recorded_sheet.hpp"
#include "commands/sheet_file.hpp"
#include "commands/sheet_plan.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <variant>

namespace mathpractice::cli {

// The sheet file or preset of the run, with the page settings, --name and --class given on the
// command line in place of its own. Throws SheetFileError.
SheetDescription sheet_description(const CliOptions& options);

// Refers to the options it was made from, which must outlive it.
class RunPlan {
  public:
    // Columns refused before anything is drawn; `of_command_line` for --columns, which makes
    // the command line itself wrong, rather than a section's own columns.
    struct Refusal {
        std::string text;
        bool of_command_line;
    };

    // The checks and the plan for `pupils` pupils: of `description` when there is one, else of
    // the command line's settings. A refusal or failure is the message to show. Never throws.
    static std::variant<RunPlan, Message> make(const CliOptions& options,
                                               const std::optional<SheetDescription>& description,
                                               std::size_t pupils);

    // The questions of one pupil's sheet.
    const Integer& count() const;
    // Whether the run is a class set (--names): each pupil's sheet is named on its card, and
    // the JSON is an array of the sheets.
    bool class_set() const { return options_->names_file.has_value(); }
    // --columns for the command line's settings, each section's own for a sheet file or preset
    // (see columns_check.hpp).
    std::optional<Refusal> columns_refusal(const PDFGenerator& pdf_generator) const;

    // One pupil's sheet. Throws what the plan's draw throws.
    DrawnSheet draw(const std::string& name, RandomSource& random) const;
    // The sheet's JSON: in a class set its object of the array, without a line end; else the
    // whole text of the run. A sheet object carries its gradebook `code`, when it has one, last.
    std::string json(const DrawnSheet& sheet, const std::string& code = {}) const;
    // The sheet's plain-text preview.
    std::string preview(const DrawnSheet& sheet) const;
    // Calls `write` with the sheet as its documents lay it out: a sheet of the command line's
    // settings that asks for sections becomes a sheet of one section.
    template <class Write>
    void lay_out(const DrawnSheet& drawn, Write&& write) const;

  private:
    using Plan = std::variant<ClassSetPlan, SheetPlan>;

    RunPlan(const CliOptions& options, Plan plan) : options_(&options), plan_(std::move(plan)) {}
    // The plan of one kind, or its refusal.
    template <class Each>
    static std::variant<RunPlan, Message> planned(const CliOptions& options,
                                                  std::variant<Each, Message> made);

    const CliOptions* options_;
    Plan plan_;
};

template <class Write>
void RunPlan::lay_out(const DrawnSheet& drawn, Write&& write) const {
    const Sheet* sheet = std::get_if<Sheet>(&drawn);
    if (sheet && needs_sections(options_->section, class_set())) {
        write(one_section_sheet(options_->section, sheet->questions, sheet->student_name,
                                sheet->student_class, class_set()));
    } else {
        std::visit(write, drawn);
    }
}

}  // namespace mathpractice::cli
