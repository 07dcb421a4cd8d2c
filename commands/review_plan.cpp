/*
 * Plans review sheets from the latest marks and later records them. plan_reviews sorts pupils into
 * those with and without mistakes; for the former, review_of draws the marked sheet again, builds
 * the review from it and fills in most of the record. The code is added in plan_reviews and the
 * font in record_reviews, so a record is complete only at that last step. Nothing is stored while
 * planning, and the caller is expected to write the documents in between.
 */
#include "commands/review_plan.hpp"

#include "commands/recorded_sheet.hpp"
#include "commands/review_sheet.hpp"
#include "commands/sheet_qr.hpp"
#include "gradebook/gradebook_error.hpp"
#include "gradebook/sheet_code.hpp"

#include <algorithm>
#include <limits>

namespace mathpractice {

namespace {

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : "、") + name;
    return text;
}

// The four-iterator form of std::equal also compares the lengths, so a redrawn sheet with a
// question more or fewer does not match.
bool same_questions(const std::vector<QuestionRecord>& a, const std::vector<QuestionRecord>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const QuestionRecord& x, const QuestionRecord& y) {
                          return x.number == y.number && x.section == y.section &&
                                 x.text == y.text && x.answer == y.answer;
                      });
}

std::uint64_t any_seed(RandomSource& random) {
    return random.uniform(0, Integer(std::numeric_limits<std::uint64_t>::max()))
        .convert_to<std::uint64_t>();
}

// The review sheet of one pupil's marked sheet; throws GradebookError.
PupilReview review_of(const Gradebook& gradebook, const PupilMistakes& mistakes, int extra,
                      std::uint64_t seed, const std::string& when) {
    const std::optional<StoredSheet> stored = gradebook.sheet(mistakes.sheet_id);
    if (!stored) throw GradebookError("成绩册里找不到“" + mistakes.pupil.name + "”批改过的练习题");
    const RedrawnSheet marked = redraw_record(stored->record, mistakes.pupil.name);
    // The wrong answers are known only by their numbers, so they point at the right questions only
    // if the redrawn sheet equals the recorded one. Otherwise the pupil would be given questions
    // they never got wrong.
    if (!same_questions(question_records(marked.sheet), stored->record.questions)) {
        throw GradebookError("编号 " + stored->record.code + " 的练习题是程序版本 " +
                             stored->record.program_version +
                             " 做的，这个版本做出的题目和记录的不同，无法出错题重练");
    }
    RandomSource random(seed);
    RedrawnSheet review = draw_review(marked, mistakes.wrong, extra, mistakes.pupil.name, random);
    PupilReview made;
    made.name = mistakes.pupil.name;
    made.sheet = std::get<SectionedSheet>(std::move(review.sheet));
    made.record.class_id = stored->record.class_id;
    made.record.pupil_id = mistakes.pupil.id;
    made.record.made = when;
    made.record.program_version = MP_PROJECT_VERSION;
    made.record.form = std::string(form_review);
    // Keeps the marked sheet's own recipe inside the review's settings, so redraw_record can first
    // redo the marked sheet and then, with the seed below, the review.
    made.record.settings = review_settings_text({stored->record, mistakes.wrong, extra});
    made.record.seed = std::to_string(seed);
    made.record.place = stored->record.place;
    made.record.questions = question_records(made.sheet);
    return made;
}

}  // namespace

ReviewPlan plan_reviews(const Gradebook& gradebook, std::optional<std::int64_t> class_id, int extra,
                        std::optional<std::uint64_t> run_seed, const std::string& when) {
    ReviewPlan plan;
    std::vector<PupilMistakes> with_mistakes;
    for (PupilMistakes& mistakes : gradebook.latest_mistakes(class_id)) {
        if (mistakes.wrong.empty()) {
            plan.without.push_back(mistakes.pupil.name);
        } else {
            with_mistakes.push_back(std::move(mistakes));
        }
    }
    // Pupils without mistakes are already listed in the plan here, which lets no_review_text tell
    // the two empty cases apart.
    if (with_mistakes.empty()) return plan;

    // Each sheet's new questions come from a seed of its own, drawn from the run's.
    RandomSource run_random(run_seed ? *run_seed : any_seed(process_random_source()));
    // Codes given out in this run. They are not in the gradebook until record_reviews, so
    // find_sheet alone would miss a repeat among them.
    std::vector<std::string> taken;
    for (const PupilMistakes& mistakes : with_mistakes) {
        // One seed is drawn per pupil with mistakes, in list order, so the same run seed and the
        // same marks give the same questions. The codes come from the process source instead and
        // do not follow the run seed.
        const std::uint64_t seed = any_seed(run_random);
        PupilReview review = review_of(gradebook, mistakes, extra, seed, when);
        do {
            review.record.code = random_sheet_code(process_random_source());
        } while (gradebook.find_sheet(review.record.code) ||
                 std::find(taken.begin(), taken.end(), review.record.code) != taken.end());
        taken.push_back(review.record.code);
        review.sheet.page.code = review.record.code;
        review.sheet.page.qr_text = sheet_qr_text(review.record);
        plan.reviews.push_back(std::move(review));
    }
    return plan;
}

void record_reviews(Gradebook& gradebook, const ReviewPlan& plan,
                    const std::optional<std::string>& font) {
    // One commit after the loop covers all the sheets; an exception from any of them leaves before
    // it is reached.
    sqlite::Transaction transaction = gradebook.transaction();
    for (const PupilReview& review : plan.reviews) {
        SheetRecord record = review.record;
        record.font = font;
        gradebook.record_coded_sheet(record);
    }
    transaction.commit();
}

std::string no_review_text(const ReviewPlan& plan) {
    return plan.without.empty() ? "成绩册里还没有批改过的练习题，没有出错题重练"
                                : "最近一次批改都没有错题，没有出错题重练";
}

std::vector<std::string> review_summary(const ReviewPlan& plan) {
    std::vector<std::string> made;
    for (const PupilReview& review : plan.reviews) {
        // The count covers old and new questions: 2 wrong ones with 2 extra each show as 6.
        made.push_back(review.name + "（" + review.record.code + "，" +
                       std::to_string(review.record.questions.size()) + " 道题）");
    }
    std::vector<std::string> lines{"已为 " + std::to_string(plan.reviews.size()) +
                                   " 名学生出错题重练：" + joined(made)};
    if (!plan.without.empty()) {
        lines.push_back("最近一次批改没有错题，不用重练：" + joined(plan.without));
    }
    return lines;
}

}  // namespace mathpractice
