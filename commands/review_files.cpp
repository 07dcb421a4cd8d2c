/*
 * Turns the latest marks in a gradebook into review sheets on disk and answers with one message.
 * make_review_files plans the sheets, has write_documents produce the files, and records the plan
 * only after that succeeds, so a failed write leaves no record. The codes are already fixed in the
 * plan when the documents are written, while the font to record is asked for afterwards. A
 * GradebookError along the way becomes an error message.
 */
#include "commands/review_files.hpp"

#include "commands/export_naming.hpp"
#include "commands/free_names.hpp"
#include "commands/pupil_files.hpp"
#include "commands/review_plan.hpp"
#include "commands/streamed_export.hpp"
#include "documents/pdf_generator.hpp"
#include "documents/utf8_path.hpp"
#include "gradebook/gradebook.hpp"
#include "gradebook/gradebook_error.hpp"

#include <memory>
#include <system_error>
#include <vector>

namespace mathpractice {

namespace {

constexpr int review_columns = 4;

std::string time_text(const std::tm& now) {
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &now);
    return text;
}

// The documents of the plan; the failure's message, if any, else the files' texts.
std::optional<Message> write_documents(const ReviewPlan& plan, const ReviewRequest& request,
                                       const std::tm& now, const PDFGenerator& pdf_generator,
                                       std::string& files) {
    if (request.combined) {
        std::vector<std::filesystem::path> paths;
        for (const DocumentKind kind : {DocumentKind::worksheet, DocumentKind::answer_sheet}) {
            paths.push_back(request.folder / path_from_utf8(default_file_name(kind, now)));
        }
        // The naming callbacks of both exports hold this claim, so it is shared. Index 0 is the
        // worksheet's path and index 1 the answer sheet's, in the order they were pushed above.
        auto names = std::make_shared<SharedNameClaim>(request.folder, paths);
        std::vector<std::unique_ptr<StreamedExport>> exports;
        for (std::size_t i = 0; i < 2; ++i) {
            exports.push_back(std::make_unique<StreamedExport>(
                i == 0 ? DocumentKind::worksheet : DocumentKind::answer_sheet,
                [names, i] { return names->take(i); }, pdf_generator, review_columns));
        }
        // A pupil's sheet goes into both exports before the next pupil's, which keeps the
        // worksheets and the answer sheets in the same pupil order.
        for (const PupilReview& review : plan.reviews) {
            for (auto& document : exports) document->add(review.sheet, true);
        }
        // The first document that ends with anything but an information message stops the loop,
        // and its message becomes the failure.
        for (auto& document : exports) {
            const Message result = document->finish(true);
            if (result.kind != MessageKind::information) return result;
            files += (files.empty() ? "" : "\n") + result.text;
        }
        return std::nullopt;
    }
    std::vector<std::string> names;
    // The names are in plan order, so index i here and in write(i) below means the same pupil.
    for (const PupilReview& review : plan.reviews) names.push_back(review.name);
    PupilFiles pupil_files(request.folder, names, {}, now, pdf_generator, review_columns);
    for (std::size_t i = 0; i < plan.reviews.size(); ++i) {
        const SectionedSheet& sheet = plan.reviews[i].sheet;
        if (!pupil_files.write(i, [&sheet](StreamedExport& own) { own.add(sheet, true); })) break;
    }
    if (const auto& failure = pupil_files.failure()) {
        return Message{failure->kind, failure->title,
                       failure->text + "\n" + pupil_files.files_text(false)};
    }
    files = pupil_files.files_text(true);
    return std::nullopt;
}

}  // namespace

Message make_review_files(const std::filesystem::path& gradebook, const ReviewRequest& request,
                          const std::tm& now, const PDFGenerator& pdf_generator) {
    try {
        std::error_code ignored;
        // Checked before Gradebook::open so that a missing file is not made. An error while
        // looking also counts as missing, because exists then returns false.
        if (gradebook.empty() || !std::filesystem::exists(gradebook, ignored)) {
            return {MessageKind::warning, std::string(review_title),
                    "成绩册里还没有批改过的练习题，没有出错题重练"};
        }
        Gradebook book = Gradebook::open(gradebook);
        std::optional<std::int64_t> class_id;
        // Without a class name class_id stays empty and the plan covers every class. An unknown
        // name is an error rather than an empty plan.
        if (request.class_name) {
            class_id = book.find_class(*request.class_name);
            if (!class_id) throw GradebookError("成绩册里没有班级“" + *request.class_name + "”");
        }
        const ReviewPlan plan =
            plan_reviews(book, class_id, request.extra, request.seed, time_text(now));
        if (plan.reviews.empty())
            return {MessageKind::information, std::string(review_title), no_review_text(plan)};
        std::string files;
        if (std::optional<Message> failure =
                write_documents(plan, request, now, pdf_generator, files)) {
            return *failure;
        }
        record_reviews(book, plan, pdf_generator.layout_font());
        std::string text;
        for (const std::string& line : review_summary(plan)) text += line + "\n";
        return {MessageKind::information, std::string(review_title), text + "\n" + files};
    } catch (const GradebookError& error) {
        return {MessageKind::error, std::string(review_title), error.what()};
    }
}

}  // namespace mathpractice
