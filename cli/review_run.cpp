/*
 * Runs the review command from plan to record. The plan supplies one review per pupil; their
 * sheets go to standard output as JSON or preview and then into the PDF documents, while notes and
 * results go to the error stream. The gradebook record comes last and only after every output has
 * succeeded, so the order of these stages matters.
 */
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
#include "commands/review_plan.hpp"
#include "commands/review_sheet.hpp"
#include "commands/sheet_qr.hpp"
#include "gradebook/sheet_code.hpp"

#include <algorithm>
#include <ctime>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

namespace mathpractice::cli {
namespace {

void show(std::ostream& err, const std::string& text) { err << terminal_text(text) << '\n'; }

}  // namespace

int run_review(const CliOptions& options, Gradebook& gradebook,
               std::optional<std::int64_t> class_id, const std::string& when, std::ostream& out,
               std::ostream& err) {
    const int extra = options.review_extra.value_or(default_review_extra);
    const ReviewPlan plan = plan_reviews(gradebook, class_id, extra, options.seed, when);
    const std::vector<PupilReview>& reviews = plan.reviews;
    // With nobody to review, standard output stays empty, even for JSON, and the run still counts
    // as a success.
    if (reviews.empty()) {
        show(err, no_review_text(plan));
        return exit_success;
    }
    // Kept in the order of the reviews, because the documents below match a pupil's name to a
    // sheet by index.
    std::vector<std::string> names;
    for (const PupilReview& review : reviews) names.push_back(review.name);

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
        for (const PupilReview& review : reviews) {
            output.write(terminal_text(join_runs(sectioned_preview_runs(review.sheet))));
        }
    }
    // Flushed before the documents begin, so that a failure of standard output can be reported
    // with theirs further down.
    output.flush();

    int status = exit_success;
    std::optional<std::string> font;  // of the documents written
    if (options.wants_pdf()) {
        const std::tm now = system_clock().local_now();
        // The generator's font lines are buffered here so that they pass through terminal_text
        // before reaching the error stream.
        std::ostringstream font_lines;
        PDFGenerator pdf_generator(font_lines);
        font = pdf_generator.layout_font();
        // Review sheets carry no 学号: the pupils' files go in the order of the sheets.
        RunDocuments documents(options, targets(options, now), names, {}, now, pdf_generator,
                               Integer(0));
        // Index i stands for the same pupil in the names and in the reviews.
        for (std::size_t i = 0; i < reviews.size(); ++i) documents.write(i, reviews[i].sheet);
        err << terminal_text(font_lines.str());
        // Every message is shown even after a failure; one that is not plain information is enough
        // to make the run fail.
        for (const Message& result : documents.finish(true)) {
            show(err, result.text);
            if (result.kind != MessageKind::information) status = exit_failure;
        }
    }
    if (output.failure()) {
        show(err, *output.failure());
        status = exit_failure;
    }
    // Leaving here keeps sheets that were not fully delivered from being recorded below.
    if (status != exit_success) return status;

    // The font is empty when no PDF was asked for.
    record_reviews(gradebook, plan, font);
    for (const std::string& line : review_summary(plan)) show(err, line);
    return exit_success;
}

}  // namespace mathpractice::cli
