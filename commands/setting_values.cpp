/*
 * Turns the text of a sheet setting into the value or option fields it stands for, and refuses
 * other text with a SettingValueError. Named choices are looked up in small constant tables, most
 * of them through one shared template that also builds the refusal from the same table. Ranges and
 * multiples share one strict digit parser, which reports failure as an empty optional so that each
 * caller can word its own refusal. Nothing is kept between calls: results are returned or written
 * into the options passed in.
 */
#include "commands/setting_values.hpp"

#include "commands/utf8_text.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace mathpractice {
namespace {

// One accepted value of a choice: its ASCII name, its Chinese name, what it sets.
template <typename T>
struct Choice {
    // The views point at string literals in the callers' constant tables, so a row owns no text
    // and copies none.
    std::string_view name;
    std::string_view chinese;
    T value;
};

// The value whose ASCII or Chinese name is `text`; SettingValueError listing both sets of names
// otherwise.
template <typename T, std::size_t N>
T choose(std::string_view text, const std::array<Choice<T>, N>& choices) {
    // Both lists grow while the rows are scanned and are used only when no row matches, so the
    // refusal follows the table: a row added there is accepted and listed without further change.
    std::string names, chinese;
    for (const Choice<T>& choice : choices) {
        // The match is exact: case counts and spaces are not trimmed, so "Exact" is refused where
        // "exact" is accepted.
        if (text == choice.name || text == choice.chinese) return choice.value;
        names += (names.empty() ? "" : "、") + std::string(choice.name);
        chinese += (chinese.empty() ? "" : "、") + std::string(choice.chinese);
    }
    throw SettingValueError("只接受 " + names + "（或 " + chinese + "），不接受“" +
                            shortened(text) + "”");
}

}  // namespace

void set_operations(GenerateSettings& settings, std::string_view symbols) {
    // Clearing all four first makes the text the whole truth: "+×" leaves add and multiply on and
    // the other two off, whatever was ticked before. Repeated symbols change nothing.
    settings.add = settings.subtract = settings.multiply = settings.divide = false;
    // × and ÷ take more than one byte in UTF-8, so the text is compared by code point rather than
    // by char.
    for (const std::string& symbol : split_code_points(symbols)) {
        if (symbol == "+") {
            settings.add = true;
        } else if (symbol == "-") {
            settings.subtract = true;
        } else if (symbol == "×" || symbol == "*") {
            settings.multiply = true;
        } else if (symbol == "÷" || symbol == "/") {
            settings.divide = true;
        } else {
            throw SettingValueError("只接受 + - × ÷（或 * /），“" + symbol + "”不是运算符号");
        }
    }
}

std::string digits_choice(std::string_view text) {
    // Each result is also a key of its own, so a text this function returned can be passed in
    // again and comes back unchanged: "2" gives "2位数", and "2位数" gives "2位数".
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> choices{{
        {"不限制", "不限制"},
        {"none", "不限制"},
        {"1位数", "1位数"},
        {"1", "1位数"},
        {"2位数", "2位数"},
        {"2", "2位数"},
        {"3位数", "3位数"},
        {"3", "3位数"},
    }};
    const auto found = std::find_if(choices.begin(), choices.end(),
                                    [&](const auto& choice) { return choice.first == text; });
    if (found == choices.end()) {
        throw SettingValueError("只接受 不限制、1位数、2位数、3位数（或 none、1、2、3），不接受“" +
                                shortened(text) + "”");
    }
    return std::string(found->second);
}

// These rules have no Chinese names here, so the texts are compared directly instead of going
// through choose(), whose refusal lists two sets of names.
CarryRule carry_rule(std::string_view text) {
    if (text == "any") return CarryRule::any;
    if (text == "none") return CarryRule::none;
    if (text == "some") return CarryRule::some;
    throw SettingValueError("只接受 any、none、some，不接受“" + shortened(text) + "”");
}

DivisionRule division_rule(std::string_view text) {
    static constexpr std::array<Choice<DivisionRule>, 3> choices{{
        {"exact", "整除", DivisionRule::exact},
        {"table", "表内", DivisionRule::table},
        {"remainder", "有余数", DivisionRule::remainder},
    }};
    return choose(text, choices);
}

BlankPlace blank_place(std::string_view text) {
    static constexpr std::array<Choice<BlankPlace>, 3> choices{{
        {"left", "左", BlankPlace::left},
        {"right", "右", BlankPlace::right},
        {"any", "任意", BlankPlace::any},
    }};
    return choose(text, choices);
}

// The text is matched as a name, not parsed as a number: "2" and "两步" both give 2, while "02" is
// refused.
int step_count(std::string_view text) {
    static constexpr std::array<Choice<int>, 3> choices{
        {{"1", "一步", 1}, {"2", "两步", 2}, {"3", "三步", 3}}};
    return choose(text, choices);
}

BracketRule bracket_rule(std::string_view text) {
    static constexpr std::array<Choice<BracketRule>, 3> choices{{
        {"none", "不用", BracketRule::none},
        {"some", "有时", BracketRule::some},
        {"always", "总是", BracketRule::always},
    }};
    return choose(text, choices);
}

RatioForm ratio_form(std::string_view text) {
    static constexpr std::array<Choice<RatioForm>, 2> choices{{
        {"simplify", "化简比", RatioForm::simplify},
        {"value", "求比值", RatioForm::value},
    }};
    return choose(text, choices);
}

int decimal_places(std::string_view text) {
    static constexpr std::array<Choice<int>, 3> choices{{
        {"1", "1位小数", 1},
        {"2", "2位小数", 2},
        {"3", "3位小数", 3},
    }};
    return choose(text, choices);
}

FractionKind fraction_kind(std::string_view text) {
    static constexpr std::array<Choice<FractionKind>, 3> choices{{
        {"same", "同分母", FractionKind::same},
        {"different", "异分母", FractionKind::different},
        {"mixed", "带分数", FractionKind::mixed},
    }};
    return choose(text, choices);
}

namespace {

// "A-B" or "A" as two numbers of at most 9 ASCII digits; nothing for any other text.
std::optional<std::pair<Integer, Integer>> number_range(std::string_view text) {
    const auto digits = [](std::string_view part) {
        // The empty check is needed because all_of is true for an empty part; without it "2-" and
        // "-9" would pass. Nine digits cap each end at 999999999.
        return !part.empty() && part.size() <= 9 &&
               std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // Only the first dash splits the text. In "2-3-4" the upper part is "3-4", whose dash is no
    // digit, so the whole text is refused.
    const std::size_t dash = text.find('-');
    const std::string_view low = text.substr(0, dash);
    // Without a dash, substr took the whole text as the low end, and the high end repeats it: "7"
    // becomes 7 to 7.
    const std::string_view high = dash == std::string_view::npos ? low : text.substr(dash + 1);
    if (!digits(low) || !digits(high)) return std::nullopt;
    return std::pair(Integer(std::string(low)), Integer(std::string(high)));
}

}  // namespace

// Empty text is refused here, unlike in divisor_range() and size_range(), because a denominator
// range has no cleared state. `numbers` is written only after the text has parsed, so a refusal
// leaves it as it was.
void set_denominators(ExactNumberOptions& numbers, std::string_view text) {
    auto range = number_range(text);
    if (!range) {
        throw SettingValueError("需要“最小-最大”形式的分母范围，例如 2-12，不接受“" +
                                shortened(text) + "”");
    }
    numbers.min_denominator = std::move(range->first);
    numbers.max_denominator = std::move(range->second);
}

std::optional<DivisorRange> divisor_range(std::string_view text) {
    // Empty text means no range and must be caught before number_range(), which would report it as
    // malformed.
    if (text.empty()) return std::nullopt;
    auto range = number_range(text);
    if (!range) {
        throw SettingValueError("需要“最小-最大”形式的除数范围，例如 2-9，不接受“" +
                                shortened(text) + "”");
    }
    return DivisorRange{std::move(range->first), std::move(range->second)};
}

std::optional<SizeRange> size_range(std::string_view text) {
    if (text.empty()) return std::nullopt;
    auto range = number_range(text);
    if (!range) {
        throw SettingValueError("需要“最小-最大”形式的范围，例如 10-99，不接受“" + shortened(text) +
                                "”");
    }
    return SizeRange{std::move(range->first), std::move(range->second)};
}

void set_multiples(OperandSizes& sizes, std::string_view text) {
    if (text.empty()) {
        sizes.first_multiple = sizes.second_multiple = 1;
        return;
    }
    // Both views start as the whole text, so without a comma one number serves both operands: "10"
    // sets 10 and 10.
    std::string_view first = text;
    std::string_view second = text;
    for (const std::string_view comma : {std::string_view(","), std::string_view("，")}) {
        const std::size_t at = text.find(comma);
        if (at == std::string_view::npos) continue;
        first = text.substr(0, at);
        // The full-width comma is three bytes in UTF-8, so the second part starts after the
        // separator's own size, not one byte on. A further comma stays in one of the parts and
        // fails the digit check.
        second = text.substr(at + comma.size());
        break;
    }
    const auto one = number_range(first);
    const auto two = number_range(second);
    // number_range() would accept "5-10" as a range, but a multiple is a single number, so a dash
    // in either part is ruled out separately.
    const bool plain =
        first.find('-') == std::string_view::npos && second.find('-') == std::string_view::npos;
    // The optionals are tested before they are dereferenced, so this order matters. Zero is
    // refused along with malformed text, keeping both multiples at 1 or more.
    if (!plain || !one || !two || one->first < 1 || two->first < 1) {
        throw SettingValueError(
            "需要 1 或更大的整数，例如 10（两个数都是 10 的倍数）或 10,1"
            "（只有第一个数是），不接受“" +
            shortened(text) + "”");
    }
    sizes.first_multiple = one->first;
    sizes.second_multiple = two->first;
}

std::string multiples_text(const OperandSizes& sizes) {
    if (sizes.first_multiple == sizes.second_multiple) {
        // 1 and 1 is what empty text sets, so it is written back as empty. Equal multiples shorten
        // to one number: "10,10" reads back as "10", which sets the same pair.
        return sizes.first_multiple == 1 ? std::string() : to_decimal(sizes.first_multiple);
    }
    return to_decimal(sizes.first_multiple) + "," + to_decimal(sizes.second_multiple);
}

}  // namespace mathpractice
