#pragma once
// The settings of one section of a sheet: what the command line says for a single sheet, what a
// sheet file says per section and what the window's controls hold.

#include "commands/generate_command.hpp"
#include "questions/generation_options.hpp"

#include <cstddef>
#include <optional>
#include <string>

namespace mathpractice {

struct SheetSectionSettings {
    std::string heading;
    GenerateSettings settings;   // operations, digit limit, minimum, maximum, count
    GenerationOptions options;   // distinct questions, carry rule, the kinds and their numbers
    std::optional<int> columns;  // grid columns; unset, each form takes its own default
    bool vertical = false;       // written column arithmetic
    std::size_t line = 0;        // where the section starts in its file, for messages
};

}  // namespace mathpractice
