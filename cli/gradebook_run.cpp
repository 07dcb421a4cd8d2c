/*
 * Gives the sheets of an ordinary run their codes and gradebook records, and carries out the
 * gradebook's own commands. RunRecorder gathers records in memory: start() fixes the recipe,
 * set_font() the font, add() builds one record per drawn sheet, and commit() writes them together,
 * so they must be called in that order. The commands go through run_gradebook_command(), which
 * opens the gradebook and passes it to one handler. Handlers show their messages on `err` and
 * return an exit status, while a GradebookError they let through is shown by the dispatcher.
 */
#include "cli/gradebook_run.hpp"

#include "cli/cli_run.hpp"
#include "cli/mark_run.hpp"
#include "cli/question_json.hpp"
#include "cli/review_run.hpp"
#include "cli/terminal_text.hpp"
#include "commands/class_report.hpp"
#include "commands/class_set.hpp"
#include "commands/clock.hpp"
#include "commands/entry_text.hpp"
#include "commands/export_naming.hpp"
#include "commands/file_paths.hpp"
#include "commands/forget_records.hpp"
#include "commands/free_names.hpp"
#include "commands/marks_file.hpp"
#include "commands/marks_record.hpp"
#include "commands/preview.hpp"
#include "commands/review_sheet.hpp"
#include "commands/same_file.hpp"
#include "commands/sheet_file_writer.hpp"
#include "commands/sheet_qr.hpp"
#include "commands/sheet_reprint.hpp"
#include "commands/streamed_export.hpp"
#include "commands/utf8_text.hpp"
#include "gradebook/gradebook_path.hpp"
#include "gradebook/sheet_code.hpp"

#include <algorithm>
#include <ctime>
#include <limits>
#include <memory>
#include <sstream>

namespace mathpractice::cli {
namespace {

namespace fs = std::filesystem;

void show(std::ostream& err, const std::string& text) { err << terminal_text(text) << '\n'; }

// --gradebook wins over the default place. The recorder, the commands and the overwrite check of
// --report all ask here, so they agree on which file is the gradebook.
fs::path gradebook_path(const CliOptions& options) {
    if (options.gradebook_file) return path_from_utf8(*options.gradebook_file);
    if (const auto path = default_gradebook_path()) return *path;
    throw GradebookError("找不到用户的数据文件夹，请用 --gradebook 指定成绩册文件");
}

// Local time with zero-padded fields, 19 characters for a four-digit year, so the 32-byte buffer
// has room to spare.
std::string now_text() {
    const std::tm now = system_clock().local_now();
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &now);
    return text;
}

// The class of a class set: --class or the sheet's class, else the names file's own name.
std::optional<std::string> class_name_of(const CliOptions& options,
                                         const SheetDescription* description) {
    // A --class of blanks only counts as absent, so the sheet's class is used then.
    std::string name = trim_entry(description && trim_entry(options.student_class).empty()
                                      ? description->student_class
                                      : options.student_class);
    // A names file "lists/3A.txt" gives the class "3A".
    if (name.empty() && options.names_file) {
        name = path_to_utf8(path_from_utf8(*options.names_file).stem());
    }
    // An absent name, not an empty one, is what makes commit() skip the class and named_class()
    // treat it as not given.
    if (name.empty()) return std::nullopt;
    return name;
}

std::string sheet_json_of(const DrawnSheet& sheet) {
    if (const auto* grid = std::get_if<Sheet>(&sheet)) return sheet_json(*grid);
    return sectioned_sheet_json(std::get<SectionedSheet>(sheet));
}

// --from-code: the sheet drawn again, from the gradebook (compared with its recorded questions)
// or from the text of its QR code, into the documents asked for.
int from_code(const CliOptions& options, Gradebook& gradebook, std::ostream& out,
              std::ostream& err) {
    // The references below point into `reprinted`, which therefore has to live until the documents
    // are finished.
    const ReprintedSheet reprinted =
        reprint_sheet(*options.from_code, &gradebook, options.student_name);
    const std::string& code = reprinted.code;
    const RedrawnSheet& redrawn = reprinted.redrawn;
    const DrawnSheet& sheet = redrawn.sheet;
    const bool of_grid = reprinted.of_grid;
    const bool name_on_card = reprinted.name_on_card;
    if (options.json) {
        // A grid's JSON is that of its questions, whatever pages the documents have.
        std::string json = sheet_json_of(sheet);
        // A grid sheet can come back laid out as sectioned pages. Its questions are then gathered
        // into a plain Sheet, so the JSON keeps the grid's shape.
        if (of_grid) {
            if (const auto* pages = std::get_if<SectionedSheet>(&sheet)) {
                json = sheet_json(
                    Sheet{all_questions(sheet), pages->student_name, pages->student_class});
            }
        }
        out << with_code(json, code) << '\n';
    }
    if (options.prints_preview()) {
        if (const auto* grid = std::get_if<Sheet>(&sheet)) {
            out << terminal_text(join_runs(
                question_preview_runs(grid->questions, grid->student_name, grid->student_class)));
        } else {
            out << terminal_text(
                join_runs(sectioned_preview_runs(std::get<SectionedSheet>(sheet))));
        }
    }
    show(err, "已按编号 " + code + " 重做 " + std::to_string(reprinted.count) + " 道练习题");
    // Without a document to write, the font search is not started at all.
    if (!options.wants_pdf()) return exit_success;

    std::ostringstream font_lines;
    PDFGenerator pdf_generator(font_lines);
    // The first section's column count serves every document, with 4 when it has none. A
    // description without sections makes at() throw.
    const int columns = redrawn.description.sections.at(0).columns.value_or(4);
    std::vector<std::unique_ptr<StreamedExport>> exports;
    std::shared_ptr<SharedNameClaim> names;
    if (options.worksheet_path) {
        exports.push_back(std::make_unique<StreamedExport>(
            DocumentKind::worksheet, *options.worksheet_path, ExistingFile::replace, pdf_generator,
            columns, fs::path(), nullptr, FontUse::shared));
    }
    if (options.answers_path) {
        exports.push_back(std::make_unique<StreamedExport>(
            DocumentKind::answer_sheet, *options.answers_path, ExistingFile::replace, pdf_generator,
            columns, fs::path(), nullptr, FontUse::shared));
    }
    if (options.out_folder) {
        const fs::path folder = path_from_utf8(*options.out_folder);
        const std::tm now = system_clock().local_now();
        std::vector<fs::path> paths;
        // Worksheet first, answer sheet second: the index passed to take() below relies on this
        // order. The shared `now` gives both names the same time stamp.
        for (const DocumentKind kind : {DocumentKind::worksheet, DocumentKind::answer_sheet}) {
            paths.push_back(folder / path_from_utf8(default_file_name(kind, now)));
        }
        names = std::make_shared<SharedNameClaim>(folder, paths);
        for (std::size_t i = 0; i < 2; ++i) {
            // The lambda holds its own shared_ptr to the claim, so the claim lives as long as an
            // export that may still ask for its name.
            exports.push_back(std::make_unique<StreamedExport>(
                i == 0 ? DocumentKind::worksheet : DocumentKind::answer_sheet,
                [names, i] { return names->take(i); }, pdf_generator, columns, nullptr,
                FontUse::shared));
        }
    }
    // One drawn sheet feeds each document, so the worksheet and its answers cannot differ in their
    // questions.
    for (auto& document : exports) {
        std::visit([&](const auto& drawn_sheet) { document->add(drawn_sheet, name_on_card); },
                   sheet);
    }
    err << terminal_text(font_lines.str());
    int status = exit_success;
    // Each export is finished even after another has failed, and one failure is enough to fail the
    // command. The argument true says that the questions were generated.
    for (auto& document : exports) {
        const Message result = document->finish(true);
        show(err, result.text);
        if (result.kind != MessageKind::information) status = exit_failure;
    }
    return status;
}

// The class the names of a marks file or of --forget belong to, when one is named.
std::optional<std::int64_t> named_class(const CliOptions& options, const Gradebook& gradebook,
                                        bool required) {
    // There is no sheet description here, so the class can come only from --class or from the name
    // of the names file.
    const std::optional<std::string> name = class_name_of(options, nullptr);
    if (!name) {
        if (required)
            throw GradebookError("按姓名记录批改结果时需要用 --class 或 --names 指明班级");
        return std::nullopt;
    }
    // The class is looked up and not created, so a mistyped name is refused instead of starting a
    // new class.
    const std::optional<std::int64_t> found = gradebook.find_class(*name);
    if (!found) throw GradebookError("成绩册里没有班级“" + *name + "”");
    return found;
}

// Reads the file, matches its rows to recorded sheets, then records the marks. File and marks
// refusals are shown here, while a GradebookError, such as one for an unknown class, goes on to
// run_gradebook_command().
int marks(const CliOptions& options, Gradebook& gradebook, std::ostream& err) {
    MarksFile file;
    try {
        file = read_marks_file(path_from_utf8(*options.marks_file));
    } catch (const MarksFileError& error) {
        show(err, error.what());
        return exit_failure;
    }
    const std::string source = "成绩文件“" + *options.marks_file + "”";
    const std::string ending = "，没有记录这个文件";
    std::size_t recorded = 0;
    try {
        // Only a file that lists pupils by name needs a class; for others --class is not even
        // looked up.
        const std::optional<std::int64_t> class_id =
            file.by_name ? named_class(options, gradebook, true) : std::nullopt;
        // marks_of_file() runs to its end before record_sheet_marks() starts, so a refusal during
        // the matching comes before the recording.
        recorded =
            record_sheet_marks(gradebook, marks_of_file(gradebook, file, class_id, source, ending),
                               now_text(), ending);
    } catch (const MarksRefusedError& error) {
        show(err, error.what());
        return exit_failure;
    }
    show(err, "已记录 " + std::to_string(recorded) + " 份练习题的批改结果");
    return exit_success;
}

// --report: the class report of --class, or of every class, into the file named.
int report(const CliOptions& options, const Gradebook& gradebook, std::ostream& err) {
    const fs::path target = path_from_utf8(*options.report);
    // Checked before anything is read or written, because a report on the same path would
    // overwrite the gradebook.
    if (SameFile()(target, gradebook_path(options))) {
        show(err, "--report “" + *options.report + "”是成绩册文件，不能写在成绩册上");
        return exit_failure;
    }
    const std::string class_name = trim_entry(options.student_class);
    const std::vector<ClassReport> reports = class_reports(
        gradebook, class_name.empty() ? std::nullopt : std::optional<std::string>(class_name));
    std::ostringstream font_lines;
    const PDFGenerator pdf_generator(font_lines);
    err << terminal_text(font_lines.str());
    const Message result = write_class_report(reports, target, pdf_generator);
    show(err, result.text);
    return result.kind == MessageKind::information ? exit_success : exit_failure;
}

// Only a non-blank --class narrows what is forgotten; a names file alone does not. A class that is
// named but unknown throws, so the command never falls back to all classes.
int forget(const CliOptions& options, Gradebook& gradebook, std::ostream& err) {
    const std::optional<std::int64_t> class_id = trim_entry(options.student_class).empty()
                                                     ? std::nullopt
                                                     : named_class(options, gradebook, false);
    const Message result = forget_records(gradebook, *options.forget, class_id);
    show(err, result.text);
    return result.kind == MessageKind::information ? exit_success : exit_failure;
}

}  // namespace

// run() builds a RunRecorder only when this holds, so a run with just JSON or a preview leaves the
// gradebook unopened.
bool records_run(const CliOptions& options) {
    return options.wants_pdf() &&
           (options.names_file || options.sheet_file || options.preset || options.code);
}

// The gradebook is opened before a seed is drawn. The upper bound is the largest 64-bit unsigned
// value, so the drawn Integer fits the conversion.
RunRecorder::RunRecorder(const CliOptions& options)
    : gradebook_(Gradebook::open(gradebook_path(options))),
      seed_(options.seed ? *options.seed
                         : process_random_source()
                               .uniform(0, Integer(std::numeric_limits<std::uint64_t>::max()))
                               .convert_to<std::uint64_t>()) {}

// Must come before the first add(), which reads the recipe.
void RunRecorder::start(const CliOptions& options, const std::vector<std::string>& names,
                        const SheetDescription* description) {
    // The names file makes a class set, not the number of names: a file with one pupil is still a
    // class. Its recipe leaves the pupil's name empty, since one recipe serves them all.
    const bool class_set = options.names_file.has_value();
    recipe_ = description ? recipe_of_description(*description)
                          : recipe_of_settings(options.section,
                                               class_set ? "" : trim_entry(options.student_name),
                                               options.student_class, class_set);
    // For a single sheet both stay empty, and commit() then records it without class or pupil,
    // even when --class was given.
    if (class_set) {
        class_name_ = class_name_of(options, description);
        names_ = names;
    }
}

// All sheets of a run share the recipe and the seed, so `place` is what tells their records apart.
// It is also the index of the pupil in the names given to start().
std::string RunRecorder::add(std::size_t place, DrawnSheet sheet) {
    SheetRecord record;
    record.made = now_text();
    record.program_version = MP_PROJECT_VERSION;
    record.form = recipe_->form;
    record.settings = sheet_file_text(recipe_->description);
    // Kept as text, since a seed can reach 18446744073709551615, beyond a signed 64-bit integer.
    record.seed = std::to_string(seed_);
    record.place = static_cast<std::int64_t>(place);
    record.font = font_;
    record.questions = question_records(sheet);
    // The code is drawn now, for the JSON and the pages; unique among the file's and the run's.
    std::string code;
    do {
        // Codes come from the process's source and not from the run's seeded one. Taking them from
        // the seeded source would shift the questions of the following sheets, which could then
        // not be drawn again from the seed.
        code = random_sheet_code(process_random_source());
    } while (gradebook_.find_sheet(code) ||
             std::find(taken_codes_.begin(), taken_codes_.end(), code) != taken_codes_.end());
    record.code = code;
    // find_sheet() cannot see this code until commit(), so the run remembers it itself.
    taken_codes_.push_back(code);
    // Made while the record is still whole; the next line moves it away.
    qr_text_ = sheet_qr_text(record);
    sheets_.emplace_back(place, std::move(record));
    return code;
}

// run() calls this only after documents and output have succeeded, so a failed run leaves no
// sheets in the gradebook. A GradebookError becomes text for the caller to show; other exceptions
// pass through.
std::optional<std::string> RunRecorder::commit() {
    if (sheets_.empty()) return std::nullopt;
    try {
        sqlite::Transaction transaction = gradebook_.transaction();
        std::vector<std::int64_t> pupil_ids;
        std::optional<std::int64_t> class_id;
        // Fills `pupil_ids`, which are then looked up by the sheets' places.
        if (class_name_) class_id = gradebook_.record_class(*class_name_, names_, &pupil_ids);
        for (auto& [place, record] : sheets_) {
            record.class_id = class_id;
            // The sheet at place 2 belongs to the third pupil. Without a class the list is empty
            // and the sheet stays without a pupil.
            if (place < pupil_ids.size()) record.pupil_id = pupil_ids[place];
            gradebook_.record_coded_sheet(record);
        }
        transaction.commit();
        return std::nullopt;
    } catch (const GradebookError& error) {
        return std::string("没有记入成绩册：") + error.what();
    }
}

// Inserts before the last brace, since nested objects close earlier: {"a": 1} with the code X
// becomes {"a": 1, "code": "X"}. Text after the brace is kept. The code goes in unescaped, so it
// must hold no quote or backslash.
std::string with_code(const std::string& object, const std::string& code) {
    const std::size_t brace = object.rfind('}');
    if (code.empty() || brace == std::string::npos) return object;
    return object.substr(0, brace) + ", \"code\": \"" + code + "\"" + object.substr(brace);
}

// Keep in step with run_gradebook_command(): whatever is accepted here without a branch there ends
// up in the review.
bool is_gradebook_command(const CliOptions& options) {
    return options.from_code || options.marks_file || options.review || options.forget ||
           !options.mark_files.empty() || options.report;
}

// The first matching branch wins when several options are set, and the review is what remains.
int run_gradebook_command(const CliOptions& options, std::ostream& out, std::ostream& err) {
    try {
        Gradebook gradebook = Gradebook::open(gradebook_path(options));
        if (options.from_code) return from_code(options, gradebook, out, err);
        if (options.marks_file) return marks(options, gradebook, err);
        if (!options.mark_files.empty()) return run_mark(options, gradebook, now_text(), out, err);
        if (options.forget) return forget(options, gradebook, err);
        if (options.report) return report(options, gradebook, err);
        // A class is optional for a review, but one that is named must exist in the gradebook.
        return run_review(options, gradebook, named_class(options, gradebook, false), now_text(),
                          out, err);
    } catch (const GradebookError& error) {
        show(err, error.what());
        return exit_failure;
    }
}

}  // namespace mathpractice::cli
