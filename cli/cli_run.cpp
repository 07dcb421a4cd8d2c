#include "cli/cli_run.hpp"

#include "cli/cli_options.hpp"
#include "cli/question_json.hpp"
#include "commands/class_set.hpp"
#include "commands/export_command.hpp"
#include "commands/generate_command.hpp"
#include "commands/preview.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <system_error>

namespace mathpractice::cli {
namespace {

// The save dialog of a command line: the path was given beforehand.
class GivenPathDialog : public SaveDialog {
  public:
    explicit GivenPathDialog(std::string path) : path_(std::move(path)) {}
    std::string ask_save_path(const SaveRequest&) override { return path_; }

  private:
    std::string path_;
};

// The save dialog of --out: the proposed default name inside the given folder, which is made
// when missing. If it cannot be made, the export reports the missing folder.
class FolderDialog : public SaveDialog {
  public:
    explicit FolderDialog(std::string folder) : folder_(std::move(folder)) {}
    std::string ask_save_path(const SaveRequest& request) override {
        const std::filesystem::path folder = path_from_utf8(folder_);
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
        return path_to_utf8(folder / path_from_utf8(request.initial_name));
    }

  private:
    std::string folder_;
};

struct ExportJob {
    DocumentKind kind;
    std::unique_ptr<SaveDialog> dialog;
};

std::vector<ExportJob> export_jobs(const CliOptions& options) {
    std::vector<ExportJob> jobs;
    if (options.worksheet_path) {
        jobs.push_back(
            {DocumentKind::worksheet, std::make_unique<GivenPathDialog>(*options.worksheet_path)});
    }
    if (options.answers_path) {
        jobs.push_back(
            {DocumentKind::answer_sheet, std::make_unique<GivenPathDialog>(*options.answers_path)});
    }
    if (options.out_folder) {
        jobs.push_back(
            {DocumentKind::worksheet, std::make_unique<FolderDialog>(*options.out_folder)});
        jobs.push_back(
            {DocumentKind::answer_sheet, std::make_unique<FolderDialog>(*options.out_folder)});
    }
    return jobs;
}

void show(std::ostream& err, const Message& message) { err << message.text << '\n'; }

// Runs the chosen exports in order and shows their messages; `status` becomes a failure when
// one of them is not a success.
using ExportOne =
    std::function<std::optional<Message>(DocumentKind, const PDFGenerator&, SaveDialog&)>;
int export_all(const CliOptions& options, std::ostream& err, int status,
               const ExportOne& export_one) {
    if (!options.wants_pdf()) {
        return status;
    }
    // Built only now, so that its font search reports only when a document is asked for.
    const PDFGenerator pdf_generator(err);
    for (ExportJob& job : export_jobs(options)) {
        const std::optional<Message> message = export_one(job.kind, pdf_generator, *job.dialog);
        if (message) {
            show(err, *message);
            if (message->kind != MessageKind::information) {
                status = exit_failure;
            }
        }
    }
    return status;
}

int run(const CliOptions& options, RandomSource& random, std::ostream& out, std::ostream& err) {
    // As in the window: a refused or failed generation leaves the question list empty, and the
    // download presses that follow then meet the empty-list warning.
    const GenerateOutcome outcome = run_generate_with(options.settings, options.generation, random);
    show(err, outcome.message);
    const int status = outcome.generated ? exit_success : exit_failure;
    const std::vector<QuestionDict> no_questions;
    const std::vector<QuestionDict>& questions =
        outcome.generated ? outcome.generated->data : no_questions;

    if (outcome.generated) {
        if (options.json) {
            out << questions_json(questions);
        }
        if (options.prints_preview()) {
            out << join_runs(
                question_preview_runs(questions, options.student_name, options.student_class));
        }
        out.flush();
    }

    return export_all(
        options, err, status,
        [&](DocumentKind kind, const PDFGenerator& pdf_generator, SaveDialog& dialog) {
            return run_export(kind, questions, options.student_name, options.student_class,
                              pdf_generator, system_clock(), dialog, options.columns);
        });
}

// A class set: one sheet per pupil of the names file, in one worksheet document and one
// answer-card document.
int run_class_set(const CliOptions& options, RandomSource& random, std::ostream& out,
                  std::ostream& err) {
    std::vector<std::string> names;
    try {
        names = read_names_file(path_from_utf8(*options.names_file));
    } catch (const NamesFileError& error) {
        err << error.what() << '\n';
        return exit_failure;
    }
    const ClassSetOutcome outcome = run_generate_class_set(options.settings, options.generation,
                                                           names, options.student_class, random);
    show(err, outcome.message);
    const int status = outcome.sheets ? exit_success : exit_failure;
    const std::vector<Sheet> no_sheets;
    const std::vector<Sheet>& sheets = outcome.sheets ? *outcome.sheets : no_sheets;

    if (outcome.sheets) {
        if (options.json) {
            out << sheets_json(sheets);
        }
        if (options.prints_preview()) {
            for (const Sheet& sheet : sheets) {
                out << join_runs(question_preview_runs(sheet.questions, sheet.student_name,
                                                       sheet.student_class));
            }
        }
        out.flush();
    }

    return export_all(
        options, err, status,
        [&](DocumentKind kind, const PDFGenerator& pdf_generator, SaveDialog& dialog) {
            return run_class_export(kind, sheets, pdf_generator, system_clock(), dialog,
                                    options.columns);
        });
}

int run(const CliOptions& options, std::ostream& out, std::ostream& err) {
    std::optional<RandomSource> seeded;
    if (options.seed) {
        seeded.emplace(*options.seed);
    }
    RandomSource& random = seeded ? *seeded : process_random_source();
    return options.names_file ? run_class_set(options, random, out, err)
                              : run(options, random, out, err);
}

}  // namespace

int run_cli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    try {
        CliOptions options;
        try {
            options = parse_arguments(arguments);
        } catch (const UsageError& error) {
            err << "math-practice-cli: " << error.what() << "\n用 --help 查看全部选项。\n";
            return exit_usage;
        }
        if (options.help) {
            out << usage_text();
            return exit_success;
        }
        if (options.version) {
            out << "math-practice-cli " << MP_PROJECT_VERSION << '\n';
            return exit_success;
        }
        return run(options, out, err);
    } catch (const std::exception& error) {
        err << "math-practice-cli: " << error.what() << '\n';
        return exit_failure;
    }
}

}  // namespace mathpractice::cli
