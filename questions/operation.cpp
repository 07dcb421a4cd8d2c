/*
 * Translates between operations and their symbols through one table, and filters a list of texts
 * down to the operations it names.
 */
#include "questions/operation.hpp"

#include <array>
#include <utility>

namespace mathpractice {
namespace {

// The rows must follow the order of the Operation enumerators, because symbol_of() uses the
// enumerator's value as the index; operation_of() searches the texts instead.
constexpr std::array<std::pair<Operation, std::string_view>, 4> symbol_table{{
    {Operation::add, symbols::add},
    {Operation::subtract, symbols::subtract},
    {Operation::multiply, symbols::multiply},
    {Operation::divide, symbols::divide},
}};

}  // namespace

std::string_view symbol_of(Operation operation) {
    return symbol_table[static_cast<std::size_t>(operation)].second;
}

std::optional<Operation> operation_of(std::string_view symbol) {
    for (const auto& [operation, text] : symbol_table) {
        if (text == symbol) return operation;
    }
    return std::nullopt;
}

std::vector<Operation> chosen_operations(const std::vector<std::string>& operators) {
    std::vector<Operation> chosen;
    for (const auto& entry : operators) {
        if (const auto operation = operation_of(entry)) chosen.push_back(*operation);
    }
    if (chosen.empty()) throw NoOperatorError("至少选择一种运算类型");
    return chosen;
}

}  // namespace mathpractice
