#pragma once
// The line that follows a list whose settings allow fewer distinct questions than it holds, so
// that the same few questions over and over are explained rather than puzzling.

#include "commands/generate_command.hpp"
#include "questions/generation_options.hpp"

#include <optional>
#include <string>

namespace mathpractice {

// The advice after the count: where a list of divisions alone finds more questions, or, for
// the other operations, the wider range.
inline constexpr std::string_view few_divisions_advice = "可在 更多选项 里选 表内除法 或 除数范围";
inline constexpr std::string_view few_questions_advice = "可以放宽数的范围";

// "这组设置只能出 {n} 种不同的题目：{advice}" when the settings pass their checks, every
// question is a plain record (the kinds, decimals and fractions count their own) and the
// operations together give fewer distinct questions than the count asks for; nothing
// otherwise. The window shows it below the preview's questions, the command line on standard
// error. Never throws.
std::optional<std::string> few_questions_hint(const GenerateSettings& settings,
                                              const GenerationOptions& options);

}  // namespace mathpractice
