/*
 * Looks up and changes marks and records in a gradebook named by its path. Each function that
 * needs the book opens it anew through existing(), so no open book is kept between calls. Where
 * there is no file, the list functions return an empty list and the others refuse.
 * gradebook_sheet_of_code and row_wrong_numbers refuse by throwing MarksRefusedError, while saving
 * and forgetting answer with a Message.
 */
#include "commands/marking.hpp"

#include "commands/forget_records.hpp"
#include "commands/sheet_reprint.hpp"
#include "commands/utf8_text.hpp"
#include "gradebook/gradebook_error.hpp"
#include "gradebook/sheet_code.hpp"

#include <system_error>

namespace mathpractice {

namespace {

constexpr const char* marks_title = "批改";
// Begins with a comma because it is appended to a finished reason.
constexpr const char* saving_ending = "，没有保存批改结果";

// Nothing for an empty path or a missing file, so that Gradebook::open is not reached for either;
// what open itself throws goes on to the caller.
std::optional<Gradebook> existing(const std::filesystem::path& gradebook) {
    std::error_code ignored;
    if (gradebook.empty() || !std::filesystem::exists(gradebook, ignored)) return std::nullopt;
    return Gradebook::open(gradebook);
}

}  // namespace

std::string set_label(const RecordedSet& set) {
    return set.class_name + " · " + set.made + " · " + std::to_string(set.sheets) + " 份" +
           (set.review ? "（错题重练）" : "");
}

std::vector<RecordedSet> gradebook_sets(const std::filesystem::path& gradebook) {
    const std::optional<Gradebook> book = existing(gradebook);
    return book ? recorded_sets(*book) : std::vector<RecordedSet>{};
}

std::vector<SetSheet> gradebook_set_sheets(const std::filesystem::path& gradebook,
                                           const RecordedSet& set) {
    const std::optional<Gradebook> book = existing(gradebook);
    return book ? set_sheets(*book, set) : std::vector<SetSheet>{};
}

std::vector<RecordedClass> gradebook_classes(const std::filesystem::path& gradebook) {
    const std::optional<Gradebook> book = existing(gradebook);
    return book ? recorded_classes(*book) : std::vector<RecordedClass>{};
}

SetSheet gradebook_sheet_of_code(const std::filesystem::path& gradebook, const std::string& typed) {
    const std::optional<std::string> code = normalized_sheet_code(typed);
    // A malformed code is refused before the gradebook is opened.
    if (!code) throw MarksRefusedError(sheet_code_refusal(typed));
    const std::optional<Gradebook> book = existing(gradebook);
    // `stored` can hold a sheet only if the book was opened, so *book below has a value.
    const std::optional<StoredSheet> stored = book ? book->find_sheet(*code) : std::nullopt;
    if (!stored) throw MarksRefusedError("成绩册里没有编号 " + *code + " 的练习题");
    return set_sheet(*book, stored->id);
}

std::vector<int> row_wrong_numbers(const std::string& text, const std::string& pupil,
                                   std::size_t questions) {
    const std::string named = "“" + shortened(pupil) + "”";
    std::vector<int> wrong;
    try {
        // The parser's own message is kept and gets the ending that says nothing was saved.
        wrong = parse_wrong_numbers(text, named + "的");
    } catch (const MarksFileError& error) {
        throw MarksRefusedError(std::string(error.what()) + saving_ending);
    }
    // Only the last number is compared, which relies on parse_wrong_numbers returning them in
    // ascending order. With 24 questions, a last number of 24 passes and 25 is refused.
    if (!wrong.empty() && static_cast<std::size_t>(wrong.back()) > questions) {
        throw MarksRefusedError(named + "的练习题只有 " + std::to_string(questions) +
                                " 道题，没有第 " + std::to_string(wrong.back()) + " 题" +
                                saving_ending);
    }
    return wrong;
}

Message save_gradebook_marks(const std::filesystem::path& gradebook,
                             const std::vector<SheetMarks>& marks, const std::string& when) {
    try {
        std::optional<Gradebook> book = existing(gradebook);
        if (!book) throw GradebookError("成绩册里还没有练习题记录");
        // The ending is handed on so that refusals raised while recording can close with the same
        // words; they reach the user through the catch below.
        const std::size_t recorded = record_sheet_marks(*book, marks, when, saving_ending);
        return {MessageKind::information, marks_title,
                "已记录 " + std::to_string(recorded) + " 份练习题的批改结果"};
    } catch (const std::exception& error) {
        return {MessageKind::error, marks_title, error.what()};
    }
}

Message forget_in_gradebook(const std::filesystem::path& gradebook, const std::string& name,
                            const std::optional<std::string>& class_name) {
    try {
        std::optional<Gradebook> book = existing(gradebook);
        // Stays empty when no class was named, and forget_records then gets the name alone.
        std::optional<std::int64_t> class_id;
        if (book && class_name) {
            class_id = book->find_class(*class_name);
            if (!class_id) throw GradebookError("成绩册里没有班级“" + *class_name + "”");
        }
        // The class lookup above is skipped without a book, so a missing file ends here even when
        // a class was named.
        if (!book) {
            return {MessageKind::error, "删除记录",
                    "成绩册里没有叫“" + shortened(name) + "”的班级或学生，什么也没有删除"};
        }
        return forget_records(*book, name, class_id);
    } catch (const GradebookError& error) {
        // Only a GradebookError becomes a message here; other exceptions go on to the caller.
        return {MessageKind::error, "删除记录", error.what()};
    }
}

}  // namespace mathpractice
