#pragma once
// The texts of the sheet settings that the command line and sheet files share: operations,
// digit limit, carry rule, the question kinds' choices, decimals and fractions. Each refusal says
// what is accepted, without naming where the text came from, so that each front end can put its
// option or key in front.

#include "commands/generate_command.hpp"
#include "questions/column_pairs.hpp"
#include "questions/generation_options.hpp"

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

// The question kinds' choices, each by its ASCII or its Chinese name; SettingValueError listing
// both sets of names for any other text.
DivisionRule division_rule(std::string_view text);  // exact 整除, table 表内, remainder 有余数
BlankPlace blank_place(std::string_view text);      // left 左, right 右, any 任意
int step_count(std::string_view text);              // 1 一步, 2 两步, 3 三步
BracketRule bracket_rule(std::string_view text);    // none 不用, some 有时, always 总是
RatioForm ratio_form(std::string_view text);        // simplify 化简比, value 求比值

// Decimals and fractions: places 1 1位小数, 2 2位小数, 3 3位小数; kinds same 同分母,
// different 异分母, mixed 带分数; a denominator range "2-12" (or one denominator "6") into
// `numbers`. Each throws SettingValueError for any other text.
int decimal_places(std::string_view text);
FractionKind fraction_kind(std::string_view text);
void set_denominators(ExactNumberOptions& numbers, std::string_view text);

// A divisor range "2-9" (or one divisor "7"); "" clears it. Throws SettingValueError for any
// other text.
std::optional<DivisorRange> divisor_range(std::string_view text);

// The range of an operand or of the quotients, "10-99" (or one number "7"); "" clears it.
// Throws SettingValueError for any other text.
std::optional<SizeRange> size_range(std::string_view text);

// The multiples of both operands "10", or of the first and the second "10,1" (also with "，");
// "" makes both 1. Throws SettingValueError for any other text, and for 0.
void set_multiples(OperandSizes& sizes, std::string_view text);
// The text set_multiples takes back: "" for 1 and 1, "10" for both alike, "10,1" otherwise.
std::string multiples_text(const OperandSizes& sizes);

}  // namespace mathpractice
