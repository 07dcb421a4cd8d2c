#include "commands/setting_values.hpp"

#include "commands/utf8_text.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace mathpractice {

void set_operations(GenerateSettings& settings, std::string_view symbols) {
    settings.add = settings.subtract = settings.multiply = settings.divide = false;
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
                                std::string(text) + "”");
    }
    return std::string(found->second);
}

CarryRule carry_rule(std::string_view text) {
    if (text == "any") return CarryRule::any;
    if (text == "none") return CarryRule::none;
    if (text == "some") return CarryRule::some;
    throw SettingValueError("只接受 any、none、some，不接受“" + std::string(text) + "”");
}

}  // namespace mathpractice
