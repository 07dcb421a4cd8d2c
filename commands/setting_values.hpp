#pragma once
// The texts of the sheet settings that the command line and sheet files share: operations,
// digit limit and carry rule. Each refusal says what is accepted, without naming where the
// text came from, so that each front end can put its option or key in front.

#include "commands/generate_command.hpp"
#include "questions/column_pairs.hpp"

#include <stdexcept>
#include <string>
#include <string_view>

namespace mathpractice {

class SettingValueError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

// Ticks exactly the operations of `symbols`: any of "+ - × ÷", also "*" for × and "/" for ÷;
// "" ticks none. Throws SettingValueError for any other character.
void set_operations(GenerateSettings& settings, std::string_view symbols);

// "不限制", "1位数", "2位数", "3位数" as the drop-down list writes them, from these or "none",
// "1", "2", "3". Throws SettingValueError for any other text.
std::string digits_choice(std::string_view text);

// "any", "none" or "some". Throws SettingValueError for any other text.
CarryRule carry_rule(std::string_view text);

}  // namespace mathpractice
