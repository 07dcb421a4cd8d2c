/*
 * Checks the given options against the chosen operations and number kinds and collects a Chinese
 * note for each one that would have no effect; nothing here changes the options or stops the run.
 */
#include "cli/option_notes.hpp"

namespace mathpractice::cli {

std::vector<std::string> unused_option_notes(const CliOptions& options) {
    const GenerateSettings& settings = options.section.settings;
    const GenerationOptions& chosen = options.section.options;
    std::vector<std::string> notes;
    // Either operation alone gives the carry rule something to act on, so the note appears only
    // when both are off, as with multiplication and division alone.
    if (chosen.carry != CarryRule::any && !settings.add && !settings.subtract) {
        notes.emplace_back(
            "提示：--carry 只对加法和减法起作用，所选的运算里没有加法或减法，这个选项不起作用");
    }
    if (chosen.divisors && !settings.divide) {
        notes.emplace_back(
            "提示：--divisors 只对除法起作用，所选的运算里没有除法，这个选项不起作用");
    }
    if (chosen.sizes.quotients && !settings.divide) {
        notes.emplace_back(
            "提示：--quotients 只对除法起作用，所选的运算里没有除法，这个选项不起作用");
    }
    // The denominators and the answers' form are those of fractions only.
    const bool fractions = chosen.numbers.fractions != FractionKind::none;
    // Goes by whether the option was given at all, not by its value.
    if (options.denominators_given && !fractions) {
        notes.emplace_back(
            "提示：--denominators 只对分数起作用，没有选 --fractions，这个选项不起作用");
    }
    if (chosen.numbers.answer_style == FractionStyle::improper && !fractions) {
        notes.emplace_back("提示：--improper 只对分数起作用，没有选 --fractions，这个选项不起作用");
    }
    return notes;
}

}  // namespace mathpractice::cli
