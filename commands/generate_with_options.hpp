#pragma once
// The generate command with the options of question lists (distinct questions, carry rules).

#include "commands/generate_command.hpp"
#include "commands/message.hpp"
#include "questions/generation_options.hpp"

namespace mathpractice {

// run_generate with options: the same checks and messages; a refusal of the options (too few
// distinct questions, a carry rule that no question meets) and every failure of the draw come
// as "生成题目失败：{description}". With default options it is run_generate itself, drawing
// from `random`. Never throws.
GenerateOutcome run_generate_with(const GenerateSettings& settings,
                                  const GenerationOptions& options, RandomSource& random);

}  // namespace mathpractice
