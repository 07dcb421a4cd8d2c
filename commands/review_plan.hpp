#pragma once
// 错题重练 of a class, shared by --review and the window: a review sheet for each pupil with
// mistakes on their latest marked sheet (its new questions from a seed of its own, drawn from
// the run's), coded, and recorded once its documents are written.

#include "documents/sectioned_sheet.hpp"
#include "gradebook/gradebook.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mathpractice {

// One pupil's review sheet, its record waiting for the documents to be written.
struct PupilReview {
    std::string name;
    SectionedSheet sheet;
    SheetRecord record;
};

struct ReviewPlan {
    std::vector<PupilReview> reviews;
    std::vector<std::string> without;  // pupils whose latest marks have no mistake
};

// The review sheets of the pupils of `class_id` (of every class without one), each under a new
// code unique in the file, `extra` new questions for each wrong one, from `run_seed` (one drawn
// when none is given). Throws GradebookError when a sheet cannot be drawn again as recorded.
ReviewPlan plan_reviews(const Gradebook& gradebook, std::optional<std::int64_t> class_id, int extra,
                        std::optional<std::uint64_t> run_seed, const std::string& when);

// Records the plan's sheets in one transaction, each with `font`, the family their documents
// were laid out in (none when no document was written).
void record_reviews(Gradebook& gradebook, const ReviewPlan& plan,
                    const std::optional<std::string>& font);

// Why a plan has no sheets: "成绩册里还没有批改过的练习题，没有出错题重练" or
// "最近一次批改都没有错题，没有出错题重练".
std::string no_review_text(const ReviewPlan& plan);
// The lines after a plan's sheets are written and recorded: the pupils with their codes and
// counts, then those with nothing wrong.
std::vector<std::string> review_summary(const ReviewPlan& plan);

}  // namespace mathpractice
