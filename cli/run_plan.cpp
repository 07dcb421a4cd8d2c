/*
 * Hides from the rest of a run whether its sheets come from the command line's settings or from a
 * sheet file or preset. A description is read and adjusted first, the factory turns it or the
 * settings into one of two plan types held in a variant, and the other methods dispatch on that
 * variant. Drawing yields a sheet or a sectioned sheet, which the JSON and preview methods then
 * tell apart.
 */
#include "cli/run_plan.hpp"

#include "cli/gradebook_run.hpp"
#include "cli/question_json.hpp"
#include "commands/columns_check.hpp"
#include "commands/entry_text.hpp"
#include "commands/file_paths.hpp"
#include "commands/per_page_check.hpp"
#include "commands/presets.hpp"
#include "commands/preview.hpp"

#include <filesystem>
#include <utility>

namespace mathpractice::cli {

SheetDescription sheet_description(const CliOptions& options) {
    SheetDescription description;
    // A sheet file takes precedence over a preset; without one, a preset must have been named,
    // since its value is read below.
    if (options.sheet_file) {
        description = read_sheet_file(path_from_utf8(*options.sheet_file));
    } else {
        const std::optional<std::filesystem::path> folder = preset_directory();
        if (!folder) throw SheetFileError("找不到预设文件夹 presets");
        description = load_preset(*folder, *options.preset);
    }
    const PageSettings& page = options.section.page;
    // Only settings that differ from their defaults replace the file's own, so the command line
    // can turn numbering on but not off, and cannot bring back the list layout.
    if (page.numbered) description.page.numbered = true;
    if (page.time_limit) description.page.time_limit = page.time_limit;
    if (page.answer_layout != AnswerLayout::list)
        description.page.answer_layout = page.answer_layout;
    // Trimming serves only to test for blank text; the name is stored as it was typed.
    if (!trim_entry(options.student_name).empty()) description.student_name = options.student_name;
    if (!trim_entry(options.student_class).empty()) {
        description.student_class = options.student_class;
    }
    return description;
}

// Serves both plan types: a message is passed on as it is, and a plan is moved into the variant of
// a new RunPlan.
template <class Each>
std::variant<RunPlan, Message> RunPlan::planned(const CliOptions& options,
                                                std::variant<Each, Message> made) {
    if (Message* refusal = std::get_if<Message>(&made)) return std::move(*refusal);
    return RunPlan(options, Plan(std::move(std::get<Each>(made))));
}

std::variant<RunPlan, Message> RunPlan::make(const CliOptions& options,
                                             const std::optional<SheetDescription>& description,
                                             std::size_t pupils) {
    if (description) return planned(options, SheetPlan::make(*description, pupils));
    return planned(options, ClassSetPlan::make(options.section.settings, options.section.options,
                                               pupils, options.student_class));
}

const Integer& RunPlan::count() const {
    // The explicit return type keeps this a reference into the held plan; without it the lambda
    // would return a copy, and the caller would get a reference to a dead temporary.
    return std::visit([](const auto& plan) -> const Integer& { return plan.count(); }, plan_);
}

std::optional<RunPlan::Refusal> RunPlan::columns_refusal(const PDFGenerator& pdf_generator) const {
    if (const SheetPlan* sheet_plan = std::get_if<SheetPlan>(&plan_)) {
        auto refused = sheet_plan->columns_refusal(pdf_generator);
        if (!refused) return std::nullopt;
        return Refusal{std::move(*refused), false};
    }
    // The per-page check comes first and the columns are checked only if it passes, so at most one
    // refusal is reported. Both count as command line errors, unlike a refusal by a sheet plan.
    auto refused = section_per_page_refusal(pdf_generator, options_->section, "--per-page");
    if (!refused) refused = section_columns_refusal(pdf_generator, options_->section, "--columns");
    if (!refused) return std::nullopt;
    return Refusal{std::move(*refused), true};
}

DrawnSheet RunPlan::draw(const std::string& name, RandomSource& random) const {
    // Naming the return type converts the results of both plans to one type, as visit requires.
    return std::visit([&](const auto& plan) -> DrawnSheet { return plan.draw(name, random); },
                      plan_);
}

std::string RunPlan::json(const DrawnSheet& drawn, const std::string& code) const {
    if (const Sheet* sheet = std::get_if<Sheet>(&drawn)) {
        // A single plain sheet is written as a bare array of questions, which has no sheet object
        // to hold the code, so the code is not used there.
        return class_set() ? with_code(sheet_json(*sheet), code) : questions_json(sheet->questions);
    }
    const std::string text = with_code(sectioned_sheet_json(std::get<SectionedSheet>(drawn)), code);
    // In a class set the caller places the separators between objects, so only a single sheet ends
    // its own line.
    return class_set() ? text : text + "\n";
}

std::string RunPlan::preview(const DrawnSheet& drawn) const {
    if (const Sheet* sheet = std::get_if<Sheet>(&drawn)) {
        // A single sheet shows the name and class as given on the command line.
        return join_runs(question_preview_runs(
            sheet->questions, class_set() ? sheet->student_name : options_->student_name,
            options_->student_class));
    }
    // A sectioned sheet is previewed from its own contents, without consulting the command line's
    // name or class here.
    return join_runs(sectioned_preview_runs(std::get<SectionedSheet>(drawn)));
}

}  // namespace mathpractice::cli
