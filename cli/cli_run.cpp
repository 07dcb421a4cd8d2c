#include "cli/cli_run.hpp"

#include "cli/checked_output.hpp"
#include "cli/cli_options.hpp"
#include "cli/gradebook_run.hpp"
#include "cli/option_notes.hpp"
#include "cli/output_targets.hpp"
#include "cli/run_documents.hpp"
#include "cli/run_plan.hpp"
#include "cli/terminal_text.hpp"
#include "commands/class_set.hpp"
#include "commands/clock.hpp"
#include "commands/entry_text.hpp"
#include "commands/failure_text.hpp"
#include "commands/few_questions_hint.hpp"
#include "commands/file_paths.hpp"
#include "commands/presets.hpp"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace mathpractice::cli {
namespace {

void show(std::ostream& err, const std::string& text) { err << terminal_text(text) << '\n'; }

// `text` on standard output: `status`, or the failure shown when it could not be written.
int print(std::ostream& out, std::ostream& err, const std::string& text, int status) {
    CheckedOutput output(out);
    output.write(text);
    output.flush();
    if (!output.failure()) return status;
    show(err, *output.failure());
    return exit_failure;
}

// A command line that cannot be run.
int usage_failure(std::ostream& err, const std::string& text) {
    err << "math-practice-cli: " << terminal_text(text) << "\n用 --help 查看全部选项。\n";
    return exit_usage;
}

// What the run reads before it plans: the pupils and the sheet file or preset.
struct RunInputs {
    std::vector<std::string> names;    // as the sheets show them; one for a single sheet
    std::vector<std::string> numbers;  // the pupils' 学号 when the names file has them
    std::optional<SheetDescription> description;
};

// The names file's pupils (its warning about repeated names shown at once), or the one pupil
// of --name or of the sheet; then the sheet file or preset. Throws NamesFileError or
// SheetFileError.
RunInputs read_inputs(const CliOptions& options, std::ostream& err) {
    RunInputs inputs{{trim_entry(options.student_name)}, {}, std::nullopt};
    if (options.names_file) {
        ClassNames read = read_class_names(path_from_utf8(*options.names_file));
        if (!read.notice.empty()) err << terminal_text(read.notice);
        inputs.names = std::move(read.names);
        inputs.numbers = std::move(read.numbers);
    }
    if (options.sheet_file || options.preset) {
        inputs.description = sheet_description(options);
        if (!options.names_file && inputs.names[0].empty()) {
            inputs.names[0] = trim_entry(inputs.description->student_name);
        }
    }
    return inputs;
}

struct Drawn {
    Message message;  // the generation's message, as the window shows it
    bool generated;
};

// Pupil by pupil the draw, the JSON or preview and the pages of each document, so that memory
// stays that of one sheet however many pupils there are.
Drawn draw_sheets(const CliOptions& options, const RunPlan& plan,
                  const std::vector<std::string>& names, RunDocuments* documents,
                  RunRecorder* recorder, CheckedOutput& output, RandomSource& random) {
    const bool class_set = plan.class_set();
    try {
        for (std::size_t i = 0; i < names.size(); ++i) {
            const DrawnSheet sheet = plan.draw(names[i], random);
            const std::string code = recorder ? recorder->add(i, sheet) : std::string();
            const std::string qr_text = recorder ? recorder->qr_text() : std::string();
            if (options.json) {
                if (class_set) output.write(i == 0 ? "[\n" : ",\n");
                output.write(plan.json(sheet, code));
            }
            if (options.prints_preview()) output.write(terminal_text(plan.preview(sheet)));
            if (documents) {
                plan.lay_out(sheet, [&](const auto& laid_out) {
                    using Laid = std::decay_t<decltype(laid_out)>;
                    if constexpr (std::is_same_v<Laid, SectionedSheet>) {
                        if (!code.empty()) {
                            // The recorded sheet shows its code and QR code on every page.
                            SectionedSheet coded = laid_out;
                            coded.page.code = code;
                            coded.page.qr_text = qr_text;
                            documents->write(i, coded);
                            return;
                        }
                    }
                    documents->write(i, laid_out);
                });
            }
        }
        if (options.json && class_set) output.write("\n]\n");
        output.flush();
        return {class_set ? class_set_success(names.size(), plan.count())
                          : Message{MessageKind::information, "成功",
                                    "成功生成 " + to_decimal(plan.count()) + " 道练习题！"},
                true};
    } catch (...) {
        return {current_generation_failure(), false};
    }
}

// The documents' messages and the standard output's failure, each shown; the run fails when
// one of them is not good news.
int show_results(const std::vector<Message>& results, const CheckedOutput& output, int status,
                 std::ostream& err) {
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

// One run, a single sheet being a class of one: the checks and the plan, the sheets drawn and
// written, then the messages in the window's order.
int run(const CliOptions& options, RandomSource& random, RunRecorder* recorder, std::ostream& out,
        std::ostream& err) {
    if (const auto conflict = shared_file(options)) return usage_failure(err, *conflict);
    RunInputs inputs;
    try {
        inputs = read_inputs(options, err);
    } catch (const NamesFileError& error) {
        show(err, error.what());
        return exit_failure;
    } catch (const SheetFileError& error) {
        show(err, error.what());
        return exit_failure;
    }
    if (!inputs.description) {
        for (const std::string& note : unused_option_notes(options)) show(err, note);
    }
    // One time stamp for every file of the run, so that its worksheet and answer card pair up.
    const std::tm now = system_clock().local_now();
    const auto made = RunPlan::make(options, inputs.description, inputs.names.size());
    const RunPlan* plan = std::get_if<RunPlan>(&made);
    if (recorder) {
        recorder->start(options, inputs.names, inputs.description ? &*inputs.description : nullptr);
    }

    // The font search reports only when a document is asked for, after the generation's
    // message as in the window; its lines wait until then.
    std::ostringstream font_search_lines;
    std::optional<PDFGenerator> pdf_generator;
    std::optional<RunDocuments> documents;
    if (options.wants_pdf()) {
        pdf_generator.emplace(font_search_lines);
        if (recorder) recorder->set_font(pdf_generator->layout_font());
        if (plan) {
            if (const auto refused = plan->columns_refusal(*pdf_generator)) {
                if (!refused->of_command_line) {
                    show(err, refused->text);
                    return exit_failure;
                }
                err << "math-practice-cli: " << terminal_text(refused->text) << '\n';
                return exit_usage;
            }
            documents.emplace(options, targets(options, now), inputs.names, inputs.numbers, now,
                              *pdf_generator, plan->count());
        }
    }
    CheckedOutput output(out);
    const Drawn drawn =
        plan ? draw_sheets(options, *plan, inputs.names, documents ? &*documents : nullptr,
                           recorder, output, random)
             : Drawn{std::get<Message>(made), false};
    show(err, drawn.message.text);
    if (drawn.generated && !inputs.description) {
        if (const auto hint =
                few_questions_hint(options.section.settings, options.section.options)) {
            show(err, *hint);
        }
    }

    err << terminal_text(font_search_lines.str());
    std::vector<Message> results =
        documents ? documents->finish(drawn.generated) : std::vector<Message>{};
    if (!plan && options.wants_pdf()) {
        // A refused generation still presses the buttons, which answer "请先生成题目！".
        results.assign(targets(options, now).size() + (options.per_pupil ? 1 : 0),
                       Message{MessageKind::warning, "提示", "请先生成题目！"});
    }
    int status = show_results(results, output, drawn.generated ? exit_success : exit_failure, err);
    if (recorder && status == exit_success) {
        if (const auto failure = recorder->commit()) {
            show(err, *failure);
            status = exit_failure;
        }
    }
    return status;
}

// --list-presets: book by book, a heading line for each book and below it one line per preset,
// its name and its title; presets of no book come last, under "其他" when there are books. A
// preset that cannot be read is named on standard error and the others are listed all the same.
int print_presets(std::ostream& out, std::ostream& err) {
    const std::optional<std::filesystem::path> folder = preset_directory();
    if (!folder) {
        show(err, "找不到预设文件夹 presets");
        return exit_failure;
    }
    const PresetCatalogue catalogue = read_presets(*folder);
    const bool books = std::any_of(catalogue.presets.begin(), catalogue.presets.end(),
                                   [](const PresetEntry& preset) { return !preset.book.empty(); });
    const std::string indent = books ? "  " : "";
    std::size_t name_width = 0;
    for (const PresetEntry& preset : catalogue.presets) {
        name_width = std::max(name_width, terminal_width(preset.name));
    }
    // The titles in one column, two spaces after the longest name.
    std::string text;
    std::optional<std::string> book;
    for (const PresetEntry& preset : catalogue.presets) {
        if (books && preset.book != book) {
            book = preset.book;
            text += (preset.book.empty() ? std::string("其他") : preset.book) + "\n";
        }
        text += indent + preset.name +
                std::string(name_width - terminal_width(preset.name) + 2, ' ') + preset.title +
                "\n";
    }
    for (const std::string& refusal : catalogue.unreadable) {
        show(err, "提示：这个预设无法使用，没有列出：" + refusal);
    }
    return print(
        out, err, terminal_text(text),
        catalogue.presets.empty() && !catalogue.unreadable.empty() ? exit_failure : exit_success);
}

int run(const CliOptions& options, std::ostream& out, std::ostream& err) {
    // A recorded run draws from a seed of its own, so that each sheet can be drawn again.
    std::optional<RunRecorder> recorder;
    try {
        if (records_run(options)) recorder.emplace(options);
    } catch (const GradebookError& error) {
        show(err, error.what());
        return exit_failure;
    }
    std::optional<RandomSource> seeded;
    if (recorder || options.seed) {
        seeded.emplace(recorder ? recorder->seed() : *options.seed);
    }
    RandomSource& random = seeded ? *seeded : process_random_source();
    return run(options, random, recorder ? &*recorder : nullptr, out, err);
}

}  // namespace

int run_cli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    try {
        CliOptions options;
        try {
            options = parse_arguments(arguments);
        } catch (const UsageError& error) {
            return usage_failure(err, error.what());
        }
        if (options.help || options.version) {
            return print(out, err,
                         options.help
                             ? usage_text()
                             : std::string("math-practice-cli ") + MP_PROJECT_VERSION + "\n",
                         exit_success);
        }
        if (options.list_presets) return print_presets(out, err);
        if (is_gradebook_command(options)) return run_gradebook_command(options, out, err);
        return run(options, out, err);
    } catch (...) {
        err << "math-practice-cli: " << terminal_text(current_failure_description()) << '\n';
        return exit_failure;
    }
}

}  // namespace mathpractice::cli
