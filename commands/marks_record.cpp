/*
 * Resolves the lines of a marks file to stored sheets and writes marks to the gradebook.
 * marks_of_file turns keys into sheet ids, and record_sheet_marks stores such a list; both pass
 * each entry through add_checked, so a list built without a file meets the same checks. The checks
 * are finished before the transaction opens, so a refusal comes before anything is written.
 */
#include "commands/marks_record.hpp"

#include "commands/sheet_reprint.hpp"
#include "commands/utf8_text.hpp"
#include "gradebook/sheet_code.hpp"

#include <algorithm>

namespace mathpractice {

namespace {

using CheckedSheets = std::vector<std::pair<std::int64_t, std::vector<int>>>;

// Adds the sheet's marks to `sheets` after checking its numbers and any earlier marks of it.
void add_checked(const Gradebook& gradebook, const SheetMarks& sheet, const std::string& ending,
                 CheckedSheets& sheets) {
    // Relies on `wrong` being in ascending order: only its last number is compared. On a sheet of
    // 20 questions {3, 25} is refused, naming 25.
    const std::size_t count = gradebook.question_count(sheet.sheet_id);
    if (!sheet.wrong.empty() && static_cast<std::size_t>(sheet.wrong.back()) > count) {
        throw MarksRefusedError(sheet.at + sheet.named + "的练习题只有 " + std::to_string(count) +
                                " 道题，没有第 " + std::to_string(sheet.wrong.back()) + " 题" +
                                ending);
    }
    // The same sheet twice (a code in other letters, a pupil named twice): once if alike.
    const auto earlier = std::find_if(sheets.begin(), sheets.end(), [&](const auto& done) {
        return done.first == sheet.sheet_id;
    });
    if (earlier == sheets.end()) {
        sheets.emplace_back(sheet.sheet_id, sheet.wrong);
    } else if (earlier->second != sheet.wrong) {
        throw MarksRefusedError(sheet.at + sheet.named + "在前面已经有不同的错题" + ending);
    }
}

}  // namespace

std::vector<SheetMarks> marks_of_file(const Gradebook& gradebook, const MarksFile& file,
                                      std::optional<std::int64_t> class_id,
                                      const std::string& source, const std::string& ending) {
    std::vector<PupilRecord> pupils;
    // With no class given the list stays empty, so a file by name is refused at its first line as
    // naming a pupil outside the class.
    if (file.by_name && class_id) pupils = gradebook.pupils(*class_id);
    std::vector<SheetMarks> marks;
    // Checked line by line, so that the first line at fault is the one named.
    CheckedSheets checked;
    for (const MarksLine& line : file.lines) {
        SheetMarks sheet;
        sheet.at = source + "第 " + std::to_string(line.line) + " 行：";
        sheet.wrong = line.wrong;
        if (file.by_name) {
            const auto pupil =
                std::find_if(pupils.begin(), pupils.end(),
                             [&](const PupilRecord& p) { return p.name == line.key; });
            if (pupil == pupils.end()) {
                throw MarksRefusedError(sheet.at + "班级名单里没有“" + shortened(line.key) + "”" +
                                        ending);
            }
            sheet.named = "“" + line.key + "”";
            const std::optional<std::int64_t> latest = gradebook.latest_sheet(pupil->id);
            if (!latest)
                throw MarksRefusedError(sheet.at + sheet.named + "还没有练习题记录" + ending);
            sheet.sheet_id = *latest;
        } else {
            // Two refusals are kept apart: text that cannot be a code at all, and a well-formed
            // code that the gradebook does not hold. The lookup uses the normalized form, not the
            // typed one.
            const std::optional<std::string> code = normalized_sheet_code(line.key);
            if (!code) throw MarksRefusedError(sheet.at + sheet_code_refusal(line.key) + ending);
            const std::optional<StoredSheet> stored = gradebook.find_sheet(*code);
            if (!stored) {
                throw MarksRefusedError(sheet.at + "成绩册里没有编号 " + *code + " 的练习题" +
                                        ending);
            }
            sheet.sheet_id = stored->id;
            sheet.named = "编号 " + *code + " ";
        }
        // Must come before the move below, which empties `sheet`. `checked` serves only to find
        // faults and is dropped at the end: a sheet given twice alike stays twice in the result
        // and is merged when recorded.
        add_checked(gradebook, sheet, ending, checked);
        marks.push_back(std::move(sheet));
    }
    return marks;
}

std::size_t record_sheet_marks(Gradebook& gradebook, const std::vector<SheetMarks>& marks,
                               const std::string& when, const std::string& ending) {
    // Built anew even for marks that marks_of_file has checked, because this pass also merges
    // repeats. Three entries, two of them the same sheet with the same numbers, are written as two
    // sheets and return 2.
    CheckedSheets sheets;
    for (const SheetMarks& sheet : marks) add_checked(gradebook, sheet, ending, sheets);
    sqlite::Transaction transaction = gradebook.transaction();
    for (const auto& [sheet_id, wrong] : sheets) gradebook.record_marks(sheet_id, wrong, when);
    // Reached only when every sheet has been written; an exception from record_marks skips it.
    transaction.commit();
    return sheets.size();
}

}  // namespace mathpractice
