#pragma once
// The settings of one section of a sheet: what the command line says for a single sheet, what a
// sheet file says per section and what the window's controls hold.

#include "commands/generate_command.hpp"
#include "questions/generation_options.hpp"

#include <cstddef>
#include <optional>
#include <string>

namespace mathpractice {

// The card beside the worksheet: a list of answers, or each answer where the worksheet has its
// question.
enum class AnswerLayout { list, sheet };

// What a sheet's pages carry beyond its sections; all off for the usual documents.
struct PageSettings {
    bool numbered = false;          // "1." … before every worksheet question
    std::optional<int> time_limit;  // minutes: "限时：5 分钟" and "用时：____" in the header
    AnswerLayout answer_layout = AnswerLayout::list;

    bool any() const { return numbered || time_limit || answer_layout != AnswerLayout::list; }
    bool operator==(const PageSettings&) const = default;
};

struct SheetSectionSettings {
    std::string heading;
    GenerateSettings settings;    // operations, digit limit, minimum, maximum, count
    GenerationOptions options;    // distinct questions, carry rule, the kinds and their numbers
    std::optional<int> columns;   // grid columns; unset, each form takes its own default
    bool vertical = false;        // written column arithmetic
    std::optional<int> per_page;  // a line-form section packed this many questions to a page
    bool working = false;         // room to work below two- and three-step questions
    // The page settings of the sheet this section stands for (the command line's one section,
    // the window's); a sheet file keeps them in its description.
    PageSettings page;
    std::size_t line = 0;  // where the section starts in its file, for messages
};

}  // namespace mathpractice
