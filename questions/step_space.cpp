/*
 * Chooses one way of holding the questions of a single step and forwards every query to it. The
 * choice is made once, during construction, from the operation, range and rules; the strategy then
 * stays in a variant, and list, empty, count, draw and why_empty visit it. Rule conflicts
 * therefore surface as exceptions from the constructor.
 */
#include "questions/step_space.hpp"

#include "questions/step_candidates.hpp"

#include <utility>

namespace mathpractice {
namespace {

// Spaces of at most this many questions are listed when the plan is made.
constexpr std::size_t listed_size = 20'000;

}  // namespace

StepSpace::StepSpace(Operation operation, const Integer& min_val, const Integer& max_val,
                     DigitLimit digits, StepRules rules)
    : operation_(operation), strategy_(strategy_for(operation, min_val, max_val, digits, rules)) {}

// The order of the tests matters: own sizes win over a divisor range, and a divisor range wins
// over the general cases below.
StepSpace::Strategy StepSpace::strategy_for(Operation operation, const Integer& min_val,
                                            const Integer& max_val, DigitLimit digits,
                                            StepRules rules) {
    if (rules.sizes.active()) {
        return SizedSteps(operation, min_val, max_val, digits, rules, rules.sizes);
    }
    if (operation == Operation::divide && rules.divisors) {
        const OperandRange range = rules.division == DivisionRule::table
                                       ? multiplication_range(min_val, max_val, digits)
                                       : division_range(min_val, max_val, digits);
        // Exact division is let through with a negative range; table and remainder division are
        // not.
        if (range.lo < 0 && rules.division != DivisionRule::exact) {
            throw negative_operands(operation, range.lo, range.hi);
        }
        DivisorRows rows(rules.division, rules.within, range, *rules.divisors);
        if (rules.sizes.even) return EvenRows(std::move(rows));
        return DivisorRowSteps(std::move(rows));
    }
    // Without `within`, all but table and remainder division can be counted by shape, the carry
    // rule included.
    if (!rules.within &&
        (operation != Operation::divide || rules.division == DivisionRule::exact)) {
        return CountedSteps(
            QuestionSpace(symbol_of(operation), min_val, max_val, digits, rules.carry));
    }
    StepCandidates candidates(operation, min_val, max_val, digits, rules);
    // The quotient would have to be at least lo() yet at most max_quotient, so every row is empty.
    // Answering here avoids a walk that could run out of budget on a wide range and end in
    // sampling.
    if (operation == Operation::divide && rules.division == DivisionRule::exact && rules.within &&
        candidates.lo() > max_quotient) {
        return ListedSteps(std::move(candidates), {});  // every quotient would lie below the range
    }
    // The list must be made before candidates is moved into the strategy. An empty list also lands
    // here, giving a space known to be empty.
    if (auto listed = candidates.list(listed_size)) {
        return ListedSteps(std::move(candidates), std::move(*listed));
    }
    return SampledSteps(std::move(candidates));
}

std::optional<std::vector<MathQuestion>> StepSpace::list(std::size_t limit) const {
    return std::visit([&](const auto& steps) { return steps.list(limit); }, strategy_);
}

bool StepSpace::empty() const {
    return std::visit([](const auto& steps) { return steps.empty(); }, strategy_);
}

std::optional<Integer> StepSpace::count() const {
    return std::visit([](const auto& steps) { return steps.count(); }, strategy_);
}

MathQuestion StepSpace::draw(RandomSource& random) const {
    return std::visit([&](const auto& steps) { return steps.draw(random); }, strategy_);
}

std::string StepSpace::why_empty() const {
    return std::visit([](const auto& steps) { return steps.why_empty(); }, strategy_);
}

}  // namespace mathpractice
