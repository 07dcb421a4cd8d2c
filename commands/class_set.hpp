#pragma once
// Class sets: the pupils of a names file, each with a question list of their own. A single
// sheet is a class of one.

#include "commands/class_list.hpp"
#include "commands/generate_command.hpp"
#include "commands/message.hpp"
#include "documents/pdf_generator.hpp"
#include "questions/generation_options.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace mathpractice {

// The most pupils of one class set, and the most questions of all their sheets together.
inline constexpr std::size_t max_class_size = 2000;
inline constexpr std::size_t max_class_set_questions = 1000000;
// The names of read_class_list (class_list.hpp) alone. Throws NamesFileError.
std::vector<std::string> read_names_file(const std::filesystem::path& path);

// A name that the list holds more than once, with its places in the list (from 1).
struct RepeatedName {
    std::string name;
    std::vector<std::size_t> places;
};
std::vector<RepeatedName> repeated_names(const std::vector<std::string>& names);
// The names as the sheets show them: each copy of a repeated name carries its number among
// the copies, "张三（1）", "张三（2）", so that their sheets and cards can be told apart.
std::vector<std::string> distinguishable_names(const std::vector<std::string>& names);
// The warning about the repeated names, one line each; empty when there are none.
std::string repeated_names_warning(const std::vector<RepeatedName>& repeated);

// The pupils of a names file as their sheets show them, and what to tell about the file.
struct ClassNames {
    std::vector<std::string> names;    // distinguishable_names of the file's names
    std::string notice;                // repeated_names_warning; empty when no name repeats
    std::vector<std::string> numbers;  // the pupils' 学号, as in ClassList
};
// read_class_list, each copy of a repeated name numbered. Throws NamesFileError.
ClassNames read_class_names(const std::filesystem::path& path);

// The checks and the plan of a run for `pupils` pupils, from which each pupil's sheet is drawn
// when its turn comes, so that a class of any size needs the memory of one sheet.
class ClassSetPlan {
  public:
    // The generate command's checks and messages, then the bounds of a class set (at most
    // max_class_size pupils and max_class_set_questions questions in all), then the plan; a
    // refusal or failure is the message to show. Never throws.
    static std::variant<ClassSetPlan, Message> make(const GenerateSettings& settings,
                                                    const GenerationOptions& options,
                                                    std::size_t pupils,
                                                    std::string_view class_entry);

    // One pupil's sheet with the trimmed class entry. Throws what the plan's draw throws.
    Sheet draw(const std::string& name, RandomSource& random) const;

    const Integer& count() const { return count_; }
    const QuestionPlan& question_plan() const { return plan_; }

    // A plan made elsewhere, drawing `count` questions per pupil with `student_class` on each.
    ClassSetPlan(QuestionPlan plan, Integer count, std::string student_class);

  private:
    QuestionPlan plan_;
    Integer count_;
    std::string student_class_;
};

// "成功为 {n} 名学生各生成 {count} 道练习题！"
Message class_set_success(std::size_t pupils, const Integer& count);

}  // namespace mathpractice
