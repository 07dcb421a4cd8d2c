/*
 * Turns sheet settings into a recipe, draws a sheet again from a recipe and a seed, and lists its
 * questions for the gradebook. The recipe's form decides the path: draw_recorded uses SheetPlan
 * for sections and ClassSetPlan for both grid forms. The drawn sheet is a variant that
 * all_questions and question_records unpack. Getting the same sheet again rests on using up the
 * random source in the same order as the first run.
 */
#include "commands/recorded_sheet.hpp"

#include "commands/class_set.hpp"
#include "commands/page_style.hpp"
#include "commands/sheet_file_writer.hpp"
#include "commands/sheet_plan.hpp"

namespace mathpractice {

SheetRecipe recipe_of_settings(const SheetSectionSettings& section, const std::string& name,
                               const std::string& student_class, bool class_set) {
    SheetRecipe recipe;
    recipe.description.student_name = name;
    recipe.description.student_class = student_class;
    // The page settings are kept on the sheet as well as in its one section; recipe_of_record
    // fills the section's copy from the sheet's.
    recipe.description.page = section.page;
    recipe.description.sections.push_back(section);
    recipe.form = std::string(class_set ? form_class_grid : form_grid);
    return recipe;
}

SheetRecipe recipe_of_description(const SheetDescription& description) {
    return {description, std::string(form_sections)};
}

SheetRecipe recipe_of_record(const SheetRecord& record) {
    // An unknown form has to be refused here, because draw_recorded would treat anything other
    // than sections as a grid.
    if (record.form != form_grid && record.form != form_class_grid &&
        record.form != form_sections) {
        throw GradebookError("编号 " + record.code + " 的练习题是更新版本的程序做的，无法重做");
    }
    try {
        SheetRecipe recipe{parse_sheet(record.settings, "编号 " + record.code), record.form};
        if (record.form != form_sections) {
            // draw_recorded takes only the first section of a grid, so any other number of
            // sections is refused.
            if (recipe.description.sections.size() != 1) {
                throw GradebookError("编号 " + record.code + " 的设置不完整，无法重做");
            }
            // The drawing of a grid passes on the section alone, so the sheet's page settings must
            // be copied into it.
            recipe.description.sections[0].page = recipe.description.page;
        }
        return recipe;
    } catch (const SheetFileError& error) {
        // Parse errors are rethrown as GradebookError, so that a caller has one type to catch for
        // a record that cannot be redone.
        throw GradebookError(std::string("编号 ") + record.code + " 的设置无法读取：" +
                             error.what());
    }
}

DrawnSheet draw_recorded(const SheetRecipe& recipe, std::uint64_t seed, std::size_t place,
                         const std::string& name) {
    RandomSource random(seed);
    if (recipe.form == form_sections) {
        auto made = SheetPlan::make(recipe.description, 1);
        if (const auto* refusal = std::get_if<Message>(&made)) {
            throw GradebookError(refusal->text);
        }
        const SheetPlan& plan = std::get<SheetPlan>(made);
        // Earlier sheets are drawn and dropped just to advance the random source: for place 2, two
        // draws are discarded and the third is returned.
        for (std::size_t i = 0; i < place; ++i) plan.draw(name, random);
        return plan.draw(name, random);
    }
    const SheetSectionSettings& section = recipe.description.sections.at(0);
    auto made =
        ClassSetPlan::make(section.settings, section.options, 1, recipe.description.student_class);
    if (const auto* refusal = std::get_if<Message>(&made)) throw GradebookError(refusal->text);
    const ClassSetPlan& plan = std::get<ClassSetPlan>(made);
    for (std::size_t i = 0; i < place; ++i) plan.draw(name, random);
    Sheet sheet = plan.draw(name, random);
    const bool class_set = recipe.form == form_class_grid;
    // A grid form can therefore still come back as a SectionedSheet, and callers have to handle
    // both alternatives of the variant.
    if (needs_sections(section, class_set)) {
        return one_section_sheet(section, std::move(sheet.questions), sheet.student_name,
                                 sheet.student_class, class_set);
    }
    return sheet;
}

std::vector<Question> all_questions(const DrawnSheet& sheet) {
    if (const auto* grid = std::get_if<Sheet>(&sheet)) return grid->questions;
    std::vector<Question> questions;
    for (const SheetSectionContent& section : std::get<SectionedSheet>(sheet).sections) {
        questions.insert(questions.end(), section.questions.begin(), section.questions.end());
    }
    return questions;
}

std::vector<QuestionRecord> question_records(const DrawnSheet& sheet) {
    std::vector<QuestionRecord> records;
    const auto add = [&records](const std::vector<Question>& questions, int section) {
        for (const Question& q : questions) {
            QuestionRecord record;
            // The count of records so far gives the number, so it runs on across sections: after
            // 10 questions in section 0, section 1 starts at 11.
            record.number = static_cast<int>(records.size() + 1);
            record.section = section;
            // A plain question is recorded under its operator ("+", "÷"), the others under
            // their kind's name.
            record.kind = q.kind() == QuestionKind::plain && !q.operations().empty()
                              ? std::string(symbol_of(q.operations()[0]))
                              : q.kind_name();
            record.text = q.text();
            record.answer = q.answer_text();
            records.push_back(std::move(record));
        }
    };
    if (const auto* grid = std::get_if<Sheet>(&sheet)) {
        // A grid's questions carry section 0, just like those of the first section of a sectioned
        // sheet.
        add(grid->questions, 0);
    } else {
        const auto& sections = std::get<SectionedSheet>(sheet).sections;
        for (std::size_t i = 0; i < sections.size(); ++i) {
            add(sections[i].questions, static_cast<int>(i));
        }
    }
    return records;
}

}  // namespace mathpractice
