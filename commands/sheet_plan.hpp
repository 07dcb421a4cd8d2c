#pragma once
// The checks and plans of a sheet of sections, from which each pupil's sheet is drawn.

#include "commands/class_set.hpp"
#include "commands/message.hpp"
#include "commands/sheet_file.hpp"
#include "documents/pdf_generator.hpp"
#include "documents/sectioned_sheet.hpp"
#include "questions/random_source.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace mathpractice {

class SheetPlan {
  public:
    // Checks every section in order before anything is drawn: the generate command's checks
    // and messages, the bounds of a class set of `pupils`, the question plan and, with distinct
    // questions, whether there are enough. The first refusal is the message, with the section
    // named in front ("第 2 节“二、用竖式计算”：…"). Never throws.
    static std::variant<SheetPlan, Message> make(const SheetDescription& description,
                                                 std::size_t pupils);

    // One pupil's sheet: every section drawn in order, with `name` and the sheet's class.
    // Throws what a draw throws; a QuestionSettingsError (too few distinct questions of a kind,
    // decimals or fractions, found while drawing) with the section named in front.
    SectionedSheet draw(const std::string& name, RandomSource& random) const;

    // The first section whose own columns (more than four, not in column form) would break a
    // number that its settings can give: "第 2 节“…”：columns = 20 太多：…" (see
    // columns_check.hpp), or whose count per page would not fit a page ("第 1 节：per_page = 150
    // 太多：…", see per_page_check.hpp). Decided from the settings, before anything is drawn.
    std::optional<std::string> columns_refusal(const PDFGenerator& pdf_generator) const;

    // The questions of one sheet, all sections together.
    const Integer& count() const { return count_; }
    const SheetDescription& description() const { return description_; }

  private:
    SheetPlan(SheetDescription description, std::vector<ClassSetPlan> plans, Integer count);

    SheetDescription description_;
    std::vector<ClassSetPlan> plans_;  // one per section
    Integer count_;
};

}  // namespace mathpractice
