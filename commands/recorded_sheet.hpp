#pragma once
// Sheets in the gradebook: what a run's sheets are drawn from, kept as the text of a sheet file
// with the form of the documents, and the same sheet drawn again from that text, the run's seed
// and the pupil's place among the sheets drawn from it.

#include "commands/sheet_file.hpp"
#include "documents/sectioned_sheet.hpp"
#include "documents/sheet.hpp"
#include "gradebook/gradebook.hpp"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace mathpractice {

// The usual grid of the command line's settings, the same in a class set's pages, and a sheet
// of sections from a sheet file or preset.
inline constexpr std::string_view form_grid = "grid";
inline constexpr std::string_view form_class_grid = "class-grid";
inline constexpr std::string_view form_sections = "sections";

using DrawnSheet = std::variant<Sheet, SectionedSheet>;

struct SheetRecipe {
    // A grid's one section, with its page settings as the sheet's.
    SheetDescription description;
    std::string form;
};

// The recipe of one sheet of the command line's settings, or of a class set of them.
SheetRecipe recipe_of_settings(const SheetSectionSettings& section, const std::string& name,
                               const std::string& student_class, bool class_set);
SheetRecipe recipe_of_description(const SheetDescription& description);
// The recipe back from a record; throws GradebookError when the text is no longer a sheet.
SheetRecipe recipe_of_record(const SheetRecord& record);

// Sheet `place` (from 0) of those drawn from RandomSource(seed) in turn, with `name`: exactly
// the sheet the run that recorded it drew. Throws GradebookError with the refusal when the
// settings no longer make a sheet.
DrawnSheet draw_recorded(const SheetRecipe& recipe, std::uint64_t seed, std::size_t place,
                         const std::string& name);

// The questions of a drawn sheet as the gradebook keeps them, numbered from 1 through all
// sections.
std::vector<QuestionRecord> question_records(const DrawnSheet& sheet);
std::vector<Question> all_questions(const DrawnSheet& sheet);

}  // namespace mathpractice
