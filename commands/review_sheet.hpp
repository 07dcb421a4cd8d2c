#pragma once
// 错题重练: a pupil's sheet of the questions they got wrong on a marked sheet, each followed by
// new questions of the same section's settings. Its questions depend on the marks as well as on
// settings, so its record keeps what it was made from: the marked sheet's own recipe, seed and
// place, the wrong numbers and how many new questions each brings; with its own seed for the
// new ones that is enough to make it again.

#include "commands/recorded_sheet.hpp"
#include "commands/sheet_file.hpp"
#include "documents/sectioned_sheet.hpp"
#include "gradebook/gradebook.hpp"
#include "questions/random_source.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace mathpractice {

inline constexpr std::string_view form_review = "review";
// New questions for each wrong one, unless chosen otherwise.
inline constexpr int default_review_extra = 2;
inline constexpr int max_review_extra = 20;
inline constexpr std::string_view review_title = "错题重练";

// A sheet drawn again from its record, with the settings its questions come from: a grid's one
// section, a sheet file's sections, a review sheet's sections of mistakes.
struct RedrawnSheet {
    DrawnSheet sheet;
    SheetDescription description;
};

// What a review sheet is made from.
struct ReviewSource {
    SheetRecord marked;  // code, form, settings, seed and place of the marked sheet
    std::vector<int> wrong;
    int extra = default_review_extra;
};

// The review sheet's settings text as its record keeps it, and back. The reading throws
// GradebookError naming `code` when the text is not one of a review sheet.
std::string review_settings_text(const ReviewSource& source);
ReviewSource parse_review_settings(const std::string& text, const std::string& code);

// Any recorded sheet drawn again for `name`. Throws GradebookError when its settings no longer
// make a sheet.
RedrawnSheet redraw_record(const SheetRecord& record, const std::string& name);

// The review sheet of `marked` (drawn again with its settings), with the new questions drawn
// from `random`: per section with mistakes, the wrong questions in their order, then `extra`
// new ones for each. Throws GradebookError when a number is not on the sheet or the settings
// make no more questions.
RedrawnSheet draw_review(const RedrawnSheet& marked, const std::vector<int>& wrong, int extra,
                         const std::string& name, RandomSource& random);

}  // namespace mathpractice
