#include "cli/cli_run.hpp"

#include "cli/cli_options.hpp"
#include "cli/question_json.hpp"
#include "cli/terminal_text.hpp"
#include "commands/class_set.hpp"
#include "commands/clock.hpp"
#include "commands/columns_check.hpp"
#include "commands/entry_text.hpp"
#include "commands/export_naming.hpp"
#include "commands/failure_text.hpp"
#include "commands/free_names.hpp"
#include "commands/generate_command.hpp"
#include "commands/page_style.hpp"
#include "commands/per_page_check.hpp"
#include "commands/preset_file.hpp"
#include "commands/presets.hpp"
#include "commands/preview.hpp"
#include "commands/pupil_files.hpp"
#include "commands/same_file.hpp"
#include "commands/sheet_plan.hpp"
#include "commands/streamed_export.hpp"
#include "documents/side_by_side.hpp"
#include "documents/utf8_path.hpp"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <system_error>
#include <utility>
#include <variant>

namespace mathpractice::cli {
namespace {

namespace fs = std::filesystem;

void show(std::ostream& err, const std::string& text) { err << terminal_text(text) << '\n'; }

Message success_message(bool class_set, std::size_t pupils, const Integer& count) {
    return class_set ? class_set_success(pupils, count)
                     : Message{MessageKind::information, "成功",
                               "成功生成 " + to_decimal(count) + " 道练习题！"};
}

// The sheet file or preset of the run, with --name and --class in place of its own fields.
SheetDescription sheet_description(const CliOptions& options) {
    SheetDescription description;
    if (options.sheet_file) {
        description = read_sheet_file(path_from_utf8(*options.sheet_file));
    } else {
        const std::optional<std::filesystem::path> folder = preset_directory();
        if (!folder) throw SheetFileError("找不到预设文件夹 presets");
        description = load_preset(*folder, *options.preset);
    }
    // Page settings given on the command line over the file's.
    const PageSettings& page = options.section.page;
    if (page.numbered) description.page.numbered = true;
    if (page.time_limit) description.page.time_limit = page.time_limit;
    if (page.answer_layout != AnswerLayout::list)
        description.page.answer_layout = page.answer_layout;
    if (!trim_entry(options.student_name).empty()) description.student_name = options.student_name;
    if (!trim_entry(options.student_class).empty()) {
        description.student_class = options.student_class;
    }
    return description;
}

// Two of the files a run reads or writes being one file would lose one of them: the inputs
// (names, sheet file, preset) are never written over, nor is one document by the other.
std::optional<std::string> shared_file(const CliOptions& options) {
    struct File {
        std::string named;  // the option and its path, as the message shows them
        fs::path path;
    };
    std::vector<File> files;
    const auto add = [&files](const char* option, const std::optional<std::string>& path) {
        if (path) {
            files.push_back({std::string(option) + " “" + *path + "”", path_from_utf8(*path)});
        }
    };
    add("--names", options.names_file);
    add("--sheet", options.sheet_file);
    if (options.preset) {
        if (const auto preset = preset_file(*options.preset)) {
            files.push_back(
                {"--preset “" + *options.preset + "”的文件“" + path_to_utf8(*preset) + "”",
                 *preset});
        }
    }
    add("--worksheet", options.worksheet_path);
    add("--answers", options.answers_path);
    SameFile same_file;
    for (std::size_t i = 0; i < files.size(); ++i) {
        for (std::size_t j = i + 1; j < files.size(); ++j) {
            if (same_file(files[i].path, files[j].path)) {
                return files[i].named + "和 " + files[j].named + "是同一个文件";
            }
        }
    }
    return std::nullopt;
}

// Where the run's documents go: a chosen path replaces its file; the default names in the
// --out folder never do, and are claimed together under one suffix.
struct Target {
    DocumentKind kind;
    std::string path;
    ExistingFile existing;
    std::shared_ptr<SharedNameClaim> names;  // the --out folder's pair, made when missing
    std::size_t name = 0;                    // this document's name in `names`
};

std::vector<Target> targets(const CliOptions& options, const std::tm& now) {
    std::vector<Target> list;
    if (options.worksheet_path) {
        list.push_back(
            {DocumentKind::worksheet, *options.worksheet_path, ExistingFile::replace, {}, 0});
    }
    if (options.answers_path) {
        list.push_back(
            {DocumentKind::answer_sheet, *options.answers_path, ExistingFile::replace, {}, 0});
    }
    if (options.out_folder && !options.per_pupil) {
        const fs::path folder = path_from_utf8(*options.out_folder);
        std::vector<fs::path> paths;
        for (const DocumentKind kind : {DocumentKind::worksheet, DocumentKind::answer_sheet}) {
            paths.push_back(folder / path_from_utf8(default_file_name(kind, now)));
        }
        const auto names = std::make_shared<SharedNameClaim>(folder, paths);
        for (const DocumentKind kind : {DocumentKind::worksheet, DocumentKind::answer_sheet}) {
            const std::size_t name = kind == DocumentKind::worksheet ? 0 : 1;
            list.push_back({kind, path_to_utf8(paths[name]), ExistingFile::keep, names, name});
        }
    }
    return list;
}

// Standard output, whose every write is checked: a full disk or a closed pipe must not pass
// for a success.
class CheckedOutput {
  public:
    explicit CheckedOutput(std::ostream& out) : out_(out) {}

    void write(const std::string& text) {
        if (failure_) return;
        errno = 0;
        out_ << text;
        check();
    }
    void flush() {
        if (failure_) return;
        errno = 0;
        out_.flush();
        check();
    }
    const std::optional<std::string>& failure() const { return failure_; }

  private:
    void check() {
        if (out_) return;
        const int cause = errno;
        failure_ = "无法写入标准输出" +
                   (cause != 0 ? "：" + system_error_reason({cause, std::generic_category()})
                               : std::string());
    }

    std::ostream& out_;
    std::optional<std::string> failure_;
};

// The columns and counts per page of the documents refused from the settings, before anything
// is drawn: --per-page and --columns for a sheet of the command line's settings, each section's
// own for a sheet file or preset.
std::optional<std::string> columns_refusal(const CliOptions& options,
                                           const PDFGenerator& pdf_generator,
                                           const SheetPlan* sheet_plan) {
    if (sheet_plan) return sheet_plan->columns_refusal(pdf_generator);
    if (auto refusal = section_per_page_refusal(pdf_generator, options.section, "--per-page")) {
        return refusal;
    }
    if (!options.section.columns || options.section.vertical) return std::nullopt;
    const auto checked = check_generate_settings(options.section.settings);
    if (!std::holds_alternative<CheckedSettings>(checked)) return std::nullopt;
    return columns_refusal(pdf_generator, std::get<CheckedSettings>(checked),
                           options.section.options, options.columns(),
                           "--columns " + std::to_string(options.columns()));
}

// One run, a single sheet being a class of one: the checks and the plan, then pupil by pupil
// the draw, the JSON or preview and the pages of each document, so that memory stays that of
// one sheet however many pupils there are; then the messages in the window's order.
int run(const CliOptions& options, RandomSource& random, std::ostream& out, std::ostream& err) {
    if (const auto conflict = shared_file(options)) {
        err << "math-practice-cli: " << terminal_text(*conflict) << "\n用 --help 查看全部选项。\n";
        return exit_usage;
    }
    const bool class_set = options.names_file.has_value();
    std::vector<std::string> names{trim_entry(options.student_name)};
    if (class_set) {
        try {
            names = read_names_file(path_from_utf8(*options.names_file));
        } catch (const NamesFileError& error) {
            show(err, error.what());
            return exit_failure;
        }
        const std::vector<RepeatedName> repeated = repeated_names(names);
        if (!repeated.empty()) {
            err << terminal_text(repeated_names_warning(repeated));
            names = distinguishable_names(names);
        }
    }
    std::optional<SheetDescription> description;
    if (options.sheet_file || options.preset) {
        try {
            description = sheet_description(options);
        } catch (const SheetFileError& error) {
            show(err, error.what());
            return exit_failure;
        }
        if (!class_set && names[0].empty()) names[0] = trim_entry(description->student_name);
    }
    const GenerateSettings& settings = options.section.settings;
    if (!description && options.section.options.carry != CarryRule::any && !settings.add &&
        !settings.subtract) {
        show(err,
             "提示：--carry 只对加法和减法起作用，所选的运算里没有加法或减法，这个选项不起作用");
    }
    if (!description && options.section.options.divisors && !settings.divide) {
        show(err, "提示：--divisors 只对除法起作用，所选的运算里没有除法，这个选项不起作用");
    }
    // The denominators and the answers' form are those of fractions only.
    const bool fractions = options.section.options.numbers.fractions != FractionKind::none;
    if (!description && options.denominators_given && !fractions) {
        show(err, "提示：--denominators 只对分数起作用，没有选 --fractions，这个选项不起作用");
    }
    if (!description && options.section.options.numbers.answer_style == FractionStyle::improper &&
        !fractions) {
        show(err, "提示：--improper 只对分数起作用，没有选 --fractions，这个选项不起作用");
    }

    // One time stamp for every file of the run, so that its worksheet and answer card pair up.
    const std::tm now = system_clock().local_now();
    std::variant<ClassSetPlan, SheetPlan, Message> made = Message{};
    if (description) {
        std::visit([&made](auto&& result) { made = std::move(result); },
                   SheetPlan::make(*description, names.size()));
    } else {
        std::visit([&made](auto&& result) { made = std::move(result); },
                   ClassSetPlan::make(settings, options.section.options, names.size(),
                                      options.student_class));
    }
    const ClassSetPlan* plan = std::get_if<ClassSetPlan>(&made);
    const SheetPlan* sheet_plan = std::get_if<SheetPlan>(&made);
    const bool planned = plan != nullptr || sheet_plan != nullptr;

    // The font search reports only when a document is asked for, after the generation's
    // message as in the window; its lines wait until then.
    std::ostringstream font_search_lines;
    std::optional<PDFGenerator> pdf_generator;
    std::vector<std::unique_ptr<StreamedExport>> exports;
    // The worksheet and the answer card of one big sheet are written side by side, the second
    // with fonts of its own.
    const std::vector<Target> wanted =
        options.wants_pdf() && planned ? targets(options, now) : std::vector<Target>{};
    const bool side_by_side =
        !class_set && wanted.size() == 2 &&
        (plan ? plan->count() : sheet_plan->count()) >= side_by_side_questions;
    if (options.wants_pdf()) {
        pdf_generator.emplace(font_search_lines);
        if (planned) {
            if (const auto refused = columns_refusal(options, *pdf_generator, sheet_plan)) {
                if (sheet_plan) {
                    show(err, *refused);
                    return exit_failure;
                }
                err << "math-practice-cli: " << terminal_text(*refused) << '\n';
                return exit_usage;
            }
        }
        for (const Target& target : wanted) {
            const FontUse fonts = side_by_side && !exports.empty() ? FontUse::own : FontUse::shared;
            if (target.names) {
                exports.push_back(std::make_unique<StreamedExport>(
                    target.kind, [&target] { return target.names->take(target.name); },
                    *pdf_generator, options.columns(), nullptr, fonts));
            } else {
                exports.push_back(std::make_unique<StreamedExport>(
                    target.kind, target.path, target.existing, *pdf_generator, options.columns(),
                    fs::path(), nullptr, fonts));
            }
        }
    }
    std::optional<PupilFiles> pupil_files;
    if (options.per_pupil && planned) {
        pupil_files.emplace(path_from_utf8(*options.out_folder), names, now, *pdf_generator,
                            options.columns());
    }
    // Pupil i's sheet into the documents asked for: the combined files and the pupil's own pair.
    const auto write_sheet = [&](std::size_t i, const auto& sheet) {
        run_steps(exports.size(), side_by_side,
                  [&](std::size_t document) { exports[document]->add(sheet, class_set); });
        if (pupil_files) {
            pupil_files->write(i, [&sheet](StreamedExport& own) { own.add(sheet, true); });
        }
    };

    CheckedOutput output(out);
    Message message = planned ? Message{} : std::get<Message>(made);
    bool generated = planned;
    if (sheet_plan) {
        try {
            for (std::size_t i = 0; i < names.size(); ++i) {
                const SectionedSheet sheet = sheet_plan->draw(names[i], random);
                if (options.json) {
                    output.write((class_set ? (i == 0 ? "[\n" : ",\n") : std::string()) +
                                 sectioned_sheet_json(sheet) + (class_set ? "" : "\n"));
                }
                if (options.prints_preview()) {
                    output.write(terminal_text(join_runs(sectioned_preview_runs(sheet))));
                }
                write_sheet(i, sheet);
            }
            if (options.json && class_set) output.write("\n]\n");
            output.flush();
            message = success_message(class_set, names.size(), sheet_plan->count());
        } catch (...) {
            generated = false;
            message = current_generation_failure();
        }
    }
    if (plan) {
        try {
            for (std::size_t i = 0; i < names.size(); ++i) {
                const Sheet sheet = plan->draw(names[i], random);
                if (options.json) {
                    output.write(class_set ? (i == 0 ? "[\n" : ",\n") + sheet_json(sheet)
                                           : questions_json(sheet.questions));
                }
                if (options.prints_preview()) {
                    output.write(terminal_text(join_runs(question_preview_runs(
                        sheet.questions, class_set ? sheet.student_name : options.student_name,
                        options.student_class))));
                }
                if (needs_sections(options.section, class_set)) {
                    write_sheet(
                        i, one_section_sheet(options.section, sheet.questions, sheet.student_name,
                                             sheet.student_class, class_set));
                } else {
                    write_sheet(i, sheet);
                }
            }
            if (options.json && class_set) output.write("\n]\n");
            output.flush();
            message = success_message(class_set, names.size(), plan->count());
        } catch (...) {
            generated = false;
            message = current_generation_failure();
        }
    }
    show(err, message.text);
    int status = generated ? exit_success : exit_failure;

    err << terminal_text(font_search_lines.str());
    std::vector<Message> results(exports.size());
    run_steps(exports.size(), side_by_side,
              [&](std::size_t i) { results[i] = exports[i]->finish(generated); });
    if (pupil_files) {
        // Every pupil's pair, or the first failure and the files there are.
        if (const auto& failure = pupil_files->failure()) {
            results.push_back({failure->kind, failure->title,
                               failure->text + "\n" + pupil_files->files_text(false)});
        } else if (generated) {
            results.push_back({MessageKind::information, "成功", pupil_files->files_text(true)});
        } else if (pupil_files->files_written() > 0) {
            results.push_back({MessageKind::warning, "提示", pupil_files->files_text(false)});
        }
    }
    if (!planned && options.wants_pdf()) {
        // A refused generation still presses the buttons, which answer "请先生成题目！".
        results.assign(targets(options, now).size() + (options.per_pupil ? 1 : 0),
                       Message{MessageKind::warning, "提示", "请先生成题目！"});
    }
    for (const Message& result : results) {
        show(err, result.text);
        if (result.kind != MessageKind::information) status = exit_failure;
    }
    if (output.failure()) {
        show(err, *output.failure());
        status = exit_failure;
    }
    return status;
}

// --list-presets: one line per preset, its name and its title; a preset that cannot be read is
// named on standard error and the others are listed all the same.
int print_presets(std::ostream& out, std::ostream& err) {
    const std::optional<std::filesystem::path> folder = preset_directory();
    if (!folder) {
        show(err, "找不到预设文件夹 presets");
        return exit_failure;
    }
    const PresetCatalogue catalogue = read_presets(*folder);
    std::size_t name_width = 0;
    for (const PresetEntry& preset : catalogue.presets) {
        name_width = std::max(name_width, terminal_width(preset.name));
    }
    // The titles in one column, two spaces after the longest name.
    std::string text;
    for (const PresetEntry& preset : catalogue.presets) {
        text += preset.name + std::string(name_width - terminal_width(preset.name) + 2, ' ') +
                preset.title + "\n";
    }
    for (const std::string& refusal : catalogue.unreadable) {
        show(err, "提示：这个预设无法使用，没有列出：" + refusal);
    }
    CheckedOutput output(out);
    output.write(terminal_text(text));
    output.flush();
    if (output.failure()) {
        show(err, *output.failure());
        return exit_failure;
    }
    return catalogue.presets.empty() && !catalogue.unreadable.empty() ? exit_failure : exit_success;
}

int run(const CliOptions& options, std::ostream& out, std::ostream& err) {
    std::optional<RandomSource> seeded;
    if (options.seed) {
        seeded.emplace(*options.seed);
    }
    RandomSource& random = seeded ? *seeded : process_random_source();
    return run(options, random, out, err);
}

}  // namespace

int run_cli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    try {
        CliOptions options;
        try {
            options = parse_arguments(arguments);
        } catch (const UsageError& error) {
            err << "math-practice-cli: " << terminal_text(error.what())
                << "\n用 --help 查看全部选项。\n";
            return exit_usage;
        }
        if (options.help || options.version) {
            CheckedOutput output(out);
            output.write(options.help
                             ? usage_text()
                             : std::string("math-practice-cli ") + MP_PROJECT_VERSION + "\n");
            output.flush();
            if (output.failure()) {
                show(err, *output.failure());
                return exit_failure;
            }
            return exit_success;
        }
        if (options.list_presets) return print_presets(out, err);
        return run(options, out, err);
    } catch (...) {
        err << "math-practice-cli: " << terminal_text(current_failure_description()) << '\n';
        return exit_failure;
    }
}

}  // namespace mathpractice::cli
