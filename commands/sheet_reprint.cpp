/*
 * Makes a coded sheet again from its stored settings and seed. The typed text is reduced to a code
 * and looked up in the gradebook, whose record wins over the one carried by a QR text. Both ways
 * end in drawn_again(), but only a gradebook record has questions to compare the result with.
 */
#include "commands/sheet_reprint.hpp"

#include "commands/entry_text.hpp"
#include "commands/sheet_qr.hpp"
#include "commands/utf8_text.hpp"
#include "gradebook/gradebook_error.hpp"
#include "gradebook/sheet_code.hpp"

#include <algorithm>
#include <optional>

namespace mathpractice {
namespace {

// Compares what the pupil saw and the answer; a difference in another field of the record does not
// count.
bool same_question(const QuestionRecord& a, const QuestionRecord& b) {
    return a.number == b.number && a.section == b.section && a.text == b.text &&
           a.answer == b.answer;
}

ReprintedSheet drawn_again(const SheetRecord& record, const std::string& name, bool name_on_card) {
    ReprintedSheet made;
    made.code = record.code;
    made.redrawn = redraw_record(record, name);
    made.name_on_card = name_on_card;
    made.of_grid = record.form == form_grid || record.form == form_class_grid;
    // Only a sheet of sections gets the code and QR text here; another kind of sheet passes
    // through unchanged.
    if (auto* pages = std::get_if<SectionedSheet>(&made.redrawn.sheet)) {
        pages->page.code = record.code;
        pages->page.qr_text = sheet_qr_text(record);
    }
    made.count = all_questions(made.redrawn.sheet).size();
    return made;
}

}  // namespace

std::string sheet_code_refusal(std::string_view typed) {
    return "编号“" + shortened(typed) + "”有误：请检查是否抄错了字符（编号共 9 位）";
}

ReprintedSheet reprint_sheet(std::string_view typed, Gradebook* gradebook,
                             const std::string& name) {
    std::optional<SheetRecord> from_text;
    std::optional<std::string> code;
    if (is_sheet_qr_text(typed)) {
        from_text = read_sheet_qr_text(typed);
        code = from_text->code;
    } else {
        code = normalized_sheet_code(typed);
        if (!code) throw GradebookError(sheet_code_refusal(typed));
    }
    // The gradebook pointer may be null, which counts as a code not found.
    const std::optional<StoredSheet> stored =
        gradebook ? gradebook->find_sheet(*code) : std::nullopt;
    if (!stored) {
        if (!from_text) throw GradebookError("成绩册里没有编号 " + *code + " 的练习题");
        if (from_text->form.empty()) {
            throw GradebookError("成绩册里没有编号 " + *code +
                                 " 的练习题，它的二维码里也没有设置，无法重做");
        }
        // A blank name leaves the answer card without one.
        const std::string pupil = trim_entry(name);
        return drawn_again(*from_text, pupil, !pupil.empty());
    }
    const bool review = stored->record.form == form_review;
    // The name passed in is not used for a stored sheet. If none is stored, the settings' own name
    // serves, except for a review, which stays unnamed.
    const std::string pupil =
        stored->pupil_name.empty() && !review
            ? trim_entry(recipe_of_record(stored->record).description.student_name)
            : stored->pupil_name;
    ReprintedSheet made = drawn_again(stored->record, pupil, stored->record.pupil_id.has_value());
    const std::vector<QuestionRecord> drawn = question_records(made.redrawn.sheet);
    // Both ends are given, so a missing or extra question is a mismatch too, as is a changed
    // order.
    if (!std::equal(drawn.begin(), drawn.end(), stored->record.questions.begin(),
                    stored->record.questions.end(), same_question)) {
        throw GradebookError("编号 " + *code + " 的练习题是程序版本 " +
                             stored->record.program_version +
                             " 做的，这个版本做出的题目和记录的不同，无法重做");
    }
    return made;
}

}  // namespace mathpractice
