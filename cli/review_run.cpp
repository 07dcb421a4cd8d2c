#include "cli/review_run.hpp"

#include "cli/checked_output.hpp"
#include "cli/cli_run.hpp"
#include "cli/gradebook_run.hpp"
#include "cli/output_targets.hpp"
#include "cli/question_json.hpp"
#include "cli/run_documents.hpp"
#include "cli/terminal_text.hpp"
#include "commands/clock.hpp"
#include "commands/preview.hpp"
#include "commands/review_sheet.hpp"
#include "commands/sheet_qr.hpp"
#include "gradebook/sheet_code.hpp"

#include <algorithm>
#include <ctime>
#include <limits>
#include <sstream>

namespace mathpractice::cli {
namespace {

void show(std::ostream& err, const std::string& text) { err << terminal_text(text) << '\n'; }

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : "、") + name;
    return text;
}

// One pupil's review sheet, its record waiting for the documents to be written.
struct Review {
    std::string name;
    SectionedSheet sheet;
    SheetRecord record;
};

bool same_questions(const std::vector<QuestionRecord>& a, const std::vector<QuestionRecord>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const QuestionRecord& x, const QuestionRecord& y) {
                          return x.number == y.number && x.section == y.section &&
                                 x.text == y.text && x.answer == y.answer;
                      });
}

// The review sheet of one pupil's marked sheet; throws GradebookError.
Review review_of(const Gradebook& gradebook, const PupilMistakes& mistakes, int extra,
                 std::uint64_t seed, const std::string& when) {
    const std::optional<StoredSheet> stored = gradebook.sheet(mistakes.sheet_id);
    if (!stored) throw GradebookError("成绩册里找不到“" + mistakes.pupil.name + "”批改过的练习题");
    const RedrawnSheet marked = redraw_record(stored->record, mistakes.pupil.name);
    if (!same_questions(question_records(marked.sheet), stored->record.questions)) {
        throw GradebookError("编号 " + stored->record.code + " 的练习题是程序版本 " +
                             stored->record.program_version +
                             " 做的，这个版本做出的题目和记录的不同，无法出错题重练");
    }
    RandomSource random(seed);
    RedrawnSheet review = draw_review(marked, mistakes.wrong, extra, mistakes.pupil.name, random);
    Review made;
    made.name = mistakes.pupil.name;
    made.sheet = std::get<SectionedSheet>(std::move(review.sheet));
    made.record.class_id = stored->record.class_id;
    made.record.pupil_id = mistakes.pupil.id;
    made.record.made = when;
    made.record.program_version = MP_PROJECT_VERSION;
    made.record.form = std::string(form_review);
    made.record.settings = review_settings_text({stored->record, mistakes.wrong, extra});
    made.record.seed = std::to_string(seed);
    made.record.place = stored->record.place;
    made.record.questions = question_records(made.sheet);
    return made;
}

}  // namespace

int run_review(const CliOptions& options, Gradebook& gradebook,
               std::optional<std::int64_t> class_id, const std::string& when, std::ostream& out,
               std::ostream& err) {
    const int extra = options.review_extra.value_or(default_review_extra);
    std::vector<PupilMistakes> with_mistakes;
    std::vector<std::string> without;
    for (PupilMistakes& mistakes : gradebook.latest_mistakes(class_id)) {
        if (mistakes.wrong.empty()) {
            without.push_back(mistakes.pupil.name);
        } else {
            with_mistakes.push_back(std::move(mistakes));
        }
    }
    if (with_mistakes.empty()) {
        show(err, without.empty() ? "成绩册里还没有批改过的练习题，没有出错题重练"
                                  : "最近一次批改都没有错题，没有出错题重练");
        return exit_success;
    }

    // Each sheet's new questions come from a seed of its own, drawn from the run's.
    RandomSource run_random(
        options.seed ? *options.seed
                     : process_random_source()
                           .uniform(0, Integer(std::numeric_limits<std::uint64_t>::max()))
                           .convert_to<std::uint64_t>());
    std::vector<Review> reviews;
    std::vector<std::string> names;
    std::vector<std::string> taken;
    for (const PupilMistakes& mistakes : with_mistakes) {
        const auto seed = run_random.uniform(0, Integer(std::numeric_limits<std::uint64_t>::max()))
                              .convert_to<std::uint64_t>();
        Review review = review_of(gradebook, mistakes, extra, seed, when);
        do {
            review.record.code = random_sheet_code(process_random_source());
        } while (gradebook.find_sheet(review.record.code) ||
                 std::find(taken.begin(), taken.end(), review.record.code) != taken.end());
        taken.push_back(review.record.code);
        review.sheet.page.code = review.record.code;
        review.sheet.page.qr_text = sheet_qr_text(review.record);
        names.push_back(review.name);
        reviews.push_back(std::move(review));
    }

    CheckedOutput output(out);
    if (options.json) {
        output.write("[\n");
        for (std::size_t i = 0; i < reviews.size(); ++i) {
            if (i > 0) output.write(",\n");
            output.write(with_code(sectioned_sheet_json(reviews[i].sheet), reviews[i].record.code));
        }
        output.write("\n]\n");
    }
    if (options.prints_preview()) {
        for (const Review& review : reviews) {
            output.write(terminal_text(join_runs(sectioned_preview_runs(review.sheet))));
        }
    }
    output.flush();

    int status = exit_success;
    if (options.wants_pdf()) {
        const std::tm now = system_clock().local_now();
        std::ostringstream font_lines;
        PDFGenerator pdf_generator(font_lines);
        // Review sheets carry no 学号: the pupils' files go in the order of the sheets.
        RunDocuments documents(options, targets(options, now), names, {}, now, pdf_generator,
                               Integer(0));
        for (std::size_t i = 0; i < reviews.size(); ++i) documents.write(i, reviews[i].sheet);
        err << terminal_text(font_lines.str());
        for (const Message& result : documents.finish(true)) {
            show(err, result.text);
            if (result.kind != MessageKind::information) status = exit_failure;
        }
    }
    if (output.failure()) {
        show(err, *output.failure());
        status = exit_failure;
    }
    if (status != exit_success) return status;

    sqlite::Transaction transaction = gradebook.transaction();
    for (const Review& review : reviews) gradebook.record_coded_sheet(review.record);
    transaction.commit();
    std::vector<std::string> made;
    for (const Review& review : reviews) {
        made.push_back(review.name + "（" + review.record.code + "，" +
                       std::to_string(review.record.questions.size()) + " 道题）");
    }
    show(err, "已为 " + std::to_string(reviews.size()) + " 名学生出错题重练：" + joined(made));
    if (!without.empty()) show(err, "最近一次批改没有错题，不用重练：" + joined(without));
    return exit_success;
}

}  // namespace mathpractice::cli
