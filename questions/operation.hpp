#pragma once
// The four operations inside the core; their symbols are used only where a record is made or
// read.

#include "questions/whole_number.hpp"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace mathpractice {

// The one-character identifiers of the four operations, compared as whole texts.
namespace symbols {
inline constexpr std::string_view add = "+";
inline constexpr std::string_view subtract = "-";
inline constexpr std::string_view multiply = "\u00D7";  // ×
inline constexpr std::string_view divide = "\u00F7";    // ÷
}  // namespace symbols

enum class Operation { add, subtract, multiply, divide };

// Raised when no entry of an operator list is an operator symbol.
class NoOperatorError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

std::string_view symbol_of(Operation operation);
// The operation of a symbol, or nothing for any other text.
std::optional<Operation> operation_of(std::string_view symbol);

// The entries of `operators` that are operator symbols, in their order and with repeats; other
// entries are dropped. Throws NoOperatorError ("至少选择一种运算类型") when none is left.
// Example: chosen_operations({"+", "x", "+", "×"}) == {add, add, multiply}.
std::vector<Operation> chosen_operations(const std::vector<std::string>& operators);

}  // namespace mathpractice
