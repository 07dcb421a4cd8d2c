#pragma once
// Two-step questions a ○ b ○ c, drawn the same way over whole numbers and over decimals: the
// brackets under the rule, one step drawn as a single question, then the third number so that
// the other step stays exact, not negative and, with the result rule, in the range.

#include "questions/generation_options.hpp"
#include "questions/kind_rules.hpp"
#include "questions/operation.hpp"
#include "questions/question.hpp"
#include "questions/random_source.hpp"
#include "questions/whole_number.hpp"

#include <algorithm>
#include <concepts>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace mathpractice {

// Whether brackets placed so change the order in which a ○ b ○ c is worked out, and the value
// can differ: "(a + b) × c", "a - (b + c)", "a ÷ (b × c)"; not "(a × b) + c" or "a + (b + c)".
bool brackets_matter(Operation first, Operation second, Brackets brackets);

// How one two-step question a ○ b ○ c is worked out: its brackets and which step comes first
// (the inner one), the other taking the inner result.
struct TwoStepShape {
    Brackets brackets;
    bool inner_left;  // a ○ b first
    Operation inner;
    Operation outer;
};

// The brackets under the rule, uniform among no brackets and the placings that matter; nothing
// when the rule leaves none.
std::optional<TwoStepShape> draw_shape(Operation first, Operation second, BracketRule rule,
                                       RandomSource& random);

// The pairs of `operations` (each once) of which `attempt` makes a question within a few tries
// from a fixed source; throws QuestionSettingsError when the rule asks for brackets that no pair
// needs, or when no pair can be drawn (`numbers`: "整数" or "小数").
std::vector<std::pair<Operation, Operation>> drawable_pairs(
    const std::vector<Operation>& operations, BracketRule rule, bool within,
    std::string_view numbers,
    const std::function<bool(Operation, Operation, RandomSource&)>& attempt);

// A two-step question of two operations that `pick` gives one after the other, as many times as
// it takes a drawable pair of `pairs` and `attempt` to make one; nothing after most_tries.
template <typename Pick, typename Attempt>
std::optional<Question> draw_of_pairs(const std::vector<std::pair<Operation, Operation>>& pairs,
                                      Pick&& pick, Attempt&& attempt) {
    for (int t = 0; t < most_tries; ++t) {
        const Operation first = pick();
        const Operation second = pick();
        if (std::find(pairs.begin(), pairs.end(), std::pair(first, second)) == pairs.end()) {
            continue;
        }
        if (std::optional<Question> q = attempt(first, second)) return q;
    }
    return std::nullopt;
}

// Throws QuestionSettingsError when the range lo..hi holds negative numbers: no step of a
// two-step question may be negative.
void check_two_step_range(const Integer& lo, const Integer& hi);

// What a two-step draw needs of its kind of number. The third number t is drawn as a whole
// number of units (1 for whole numbers, 10^-places for decimals).
template <typename N>
concept TwoStepNumbers = requires(const N& numbers, const typename N::Value& value,
                                  const typename N::Inner& inner, const Integer& units,
                                  const TwoStepShape& shape, Operation operation,
                                  RandomSource& random) {
    // One step drawn as a single question, and its result.
    { numbers.inner(operation, random) } -> std::same_as<typename N::Inner>;
    { N::value_of(inner) } -> std::convertible_to<const typename N::Value&>;
    // The operand range, and whether results must lie in it as well.
    { numbers.lo() } -> std::convertible_to<const typename N::Value&>;
    { numbers.hi() } -> std::convertible_to<const typename N::Value&>;
    { numbers.within() } -> std::same_as<bool>;
    // value / per in units, rounded down and up.
    { numbers.units_down(value, value) } -> std::same_as<Integer>;
    { numbers.units_up(value, value) } -> std::same_as<Integer>;
    // v ÷ t: a divisor t of v (not 0) from t_lo..t_hi, or nothing.
    { numbers.divisor(value, units, units, random) } -> std::same_as<std::optional<Integer>>;
    // t ÷ v: whether v may divide at all, the cap of the quotient k in units, and t = v × k.
    { numbers.may_divide(value) } -> std::same_as<bool>;
    { numbers.quotient_cap() } -> std::same_as<std::optional<Integer>>;
    { numbers.multiple(value, units) } -> std::same_as<std::optional<Integer>>;
    // The question from its parts; nothing when the outer step breaks a rule of its own.
    {
        numbers.make(shape, inner, units, operation, operation)
        } -> std::same_as<std::optional<Question>>;
};

// The number t (in units) that one more step `outer` takes beside the value v worked out so far
// (v ○ t when inner_left, t ○ v otherwise), so that the step stays exact, not negative and, with
// the result rule, in the range; nothing when there is none.
template <TwoStepNumbers Numbers>
std::optional<Integer> draw_third(const Numbers& numbers, Operation outer, bool inner_left,
                                  const typename Numbers::Value& v, RandomSource& random) {
    using Value = typename Numbers::Value;
    const Value zero(0);
    const Value one(1);
    const bool within = numbers.within();
    const Value& lo = numbers.lo();
    const Value& hi = numbers.hi();
    const Value bottom = within ? lo : zero;
    // The range of the third number t, so that the outer step stays exact, not negative and,
    // with the result rule, in the range.
    Integer t_lo = numbers.units_down(lo, one);
    Integer t_hi = numbers.units_down(hi, one);
    std::optional<Integer> t;
    switch (outer) {
        case Operation::add:
            if (within) t_hi = std::min(t_hi, numbers.units_down(hi - v, one));
            break;
        case Operation::subtract:
            if (inner_left) {  // v - t
                t_hi = std::min(t_hi, numbers.units_down(v - bottom, one));
            } else {  // t - v
                t_lo = std::max(t_lo, numbers.units_up(v + bottom, one));
            }
            break;
        case Operation::multiply:
            if (within) {
                if (v == zero) {
                    if (lo > zero) return std::nullopt;
                } else {
                    t_lo = std::max(t_lo, numbers.units_up(lo, v));
                    t_hi = std::min(t_hi, numbers.units_down(hi, v));
                }
            }
            break;
        case Operation::divide:
            if (v == zero) return std::nullopt;
            if (inner_left) {  // v ÷ t
                t = numbers.divisor(v, t_lo, t_hi, random);
                if (!t) return std::nullopt;
            } else {  // t ÷ v: t = v × k, k at least one unit
                if (!numbers.may_divide(v)) return std::nullopt;
                Integer k_lo = std::max(Integer(1), numbers.units_up(lo, v));
                Integer k_hi = numbers.units_down(hi, v);
                if (const std::optional<Integer> cap = numbers.quotient_cap()) {
                    k_hi = std::min(k_hi, *cap);
                }
                if (within) {
                    k_lo = std::max(k_lo, t_lo);
                    k_hi = std::min(k_hi, t_hi);
                }
                if (k_lo > k_hi) return std::nullopt;
                t = numbers.multiple(v, random.uniform(k_lo, k_hi));
                if (!t) return std::nullopt;
            }
            break;
    }
    if (!t) {
        if (t_lo > t_hi) return std::nullopt;
        t = random.uniform(t_lo, t_hi);
    }
    return t;
}

// One attempt at a two-step question of `first` then `second`; nothing when the draws do not fit
// the rules.
template <TwoStepNumbers Numbers>
std::optional<Question> draw_two_step(const Numbers& numbers, Operation first, Operation second,
                                      BracketRule rule, RandomSource& random) {
    using Value = typename Numbers::Value;
    const std::optional<TwoStepShape> shape = draw_shape(first, second, rule, random);
    if (!shape) return std::nullopt;
    const typename Numbers::Inner inner = numbers.inner(shape->inner, random);
    const Value& v = Numbers::value_of(inner);
    if (v < Value(0)) return std::nullopt;

    const std::optional<Integer> t =
        draw_third(numbers, shape->outer, shape->inner_left, v, random);
    if (!t) return std::nullopt;
    return numbers.make(*shape, inner, *t, first, second);
}

}  // namespace mathpractice
