#pragma once
// The rules a single step a ○ b follows beyond its operand range: carrying and borrowing, the
// result in the range, the division rule and the divisors' range.

#include "questions/column_pairs.hpp"
#include "questions/divisor_rows.hpp"
#include "questions/operand_sizes.hpp"
#include "questions/operation.hpp"
#include "questions/whole_number.hpp"

#include <optional>

namespace mathpractice {

struct StepRules {
    CarryRule carry = CarryRule::any;
    bool within = false;  // the result lies in the operand range as well
    DivisionRule division = DivisionRule::exact;
    std::optional<DivisorRange> divisors = std::nullopt;  // every ÷ divisor from this range
    OperandSizes sizes = {};  // operands of their own sizes; each second operand equally likely

    bool operator==(const StepRules&) const = default;
};

// Whether a ○ b carries (addition) or borrows (subtraction) as the rule asks; true for the other
// operations and for CarryRule::any. Operands must not be negative.
bool meets_carry(Operation operation, const Integer& a, const Integer& b, CarryRule rule);

// Whether the operation's candidates run over factors: "×", and "÷" from the table, whose
// divisor and quotient are the factors of a product.
inline bool product_rows(Operation operation, DivisionRule division) {
    return operation == Operation::multiply ||
           (operation == Operation::divide && division == DivisionRule::table);
}

}  // namespace mathpractice
