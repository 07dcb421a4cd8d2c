#pragma once
// Class sets: the pupils of a names file, each with a question list of their own.

#include "commands/export_command.hpp"
#include "commands/generate_command.hpp"
#include "commands/message.hpp"
#include "documents/pdf_generator.hpp"
#include "questions/generation_options.hpp"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace mathpractice {

// Raised for a names file that is missing, unreadable, not UTF-8 or without a name.
class NamesFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The names of UTF-8 text, one pupil a line, in order: each line trimmed of white space at both
// ends, blank lines skipped, a leading byte-order mark ignored. Throws NamesFileError naming the
// first line that is not UTF-8, or when no name is left.
// Example: parse_names("\xEF\xBB\xBF张三\r\n\n  李四 \n") == {"张三", "李四"}.
std::vector<std::string> parse_names(std::string_view text);

// parse_names of the file's content; NamesFileError (naming the file) when it is missing,
// unreadable or refused by parse_names.
std::vector<std::string> read_names_file(const std::filesystem::path& path);

// One sheet per name, in order, with `student_class` on each; every pupil's list is drawn
// separately from the same plan. Throws what the plan's draw throws.
std::vector<Sheet> make_class_sheets(const std::vector<std::string>& names,
                                     const std::string& student_class, const QuestionPlan& plan,
                                     const Integer& count, RandomSource& random);

// A class set drawn: a sheet per pupil, or the one refusal or failure.
struct ClassSetOutcome {
    std::optional<std::vector<Sheet>> sheets;
    Message message;
};

// The generate command for a whole class: its checks and messages (run_generate_with), then
// one list per pupil with the trimmed class entry; success is "成功为 {n} 名学生各生成 {count}
// 道练习题！". Never throws.
ClassSetOutcome run_generate_class_set(const GenerateSettings& settings,
                                       const GenerationOptions& options,
                                       const std::vector<std::string>& names,
                                       std::string_view class_entry, RandomSource& random);

// The export of one document holding every sheet, in the manner of run_export: the usual
// default file name of its kind, the dialog, the whole document in memory, the safe write, and
// the same messages. Nothing when the dialog is cancelled. Never throws.
std::optional<Message> run_class_export(DocumentKind kind, const std::vector<Sheet>& sheets,
                                        const PDFGenerator& pdf_generator, const Clock& clock,
                                        SaveDialog& dialog, int columns = 4);

}  // namespace mathpractice
