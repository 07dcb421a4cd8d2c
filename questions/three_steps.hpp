#pragma once
// Three-step questions a ○ b ○ c ○ d of whole numbers, drawn by the rules of two steps: the
// shape (where brackets stand) uniform among those whose brackets change the order and stand at
// most one deep, then the numbers step by step in the order of working: the first step drawn as
// a single question, each further one taking a number beside what is worked out so far (see
// draw_third), or joining two single steps, "(a ○ b) ○ (c ○ d)", when they fit its rules.

#include "questions/generation_options.hpp"
#include "questions/operation.hpp"
#include "questions/question.hpp"
#include "questions/random_source.hpp"
#include "questions/two_steps.hpp"
#include "questions/whole_number.hpp"

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

namespace mathpractice {

using ThreeOperations = std::array<Operation, 3>;

// The ranks (see worked_steps.hpp) of the shapes of `operations` the rule allows: no brackets,
// and the placings whose brackets matter and stand at most one deep.
std::vector<std::vector<int>> three_step_shapes(const ThreeOperations& operations,
                                                BracketRule rule);

// What a three-step draw needs beyond TwoStepNumbers: whole numbers, the carry rule of a step
// and the rules of a ÷ between two worked-out values.
template <typename N>
concept ThreeStepNumbers = TwoStepNumbers<N> &&
    requires(const N& numbers, const Integer& value, Operation operation) {
    { numbers.keeps_carry(operation, value, value) } -> std::same_as<bool>;
};

// One attempt at a three-step question of `operations`; nothing when the draws do not fit the
// rules.
template <ThreeStepNumbers Numbers>
std::optional<Question> draw_three_step(const Numbers& numbers, const ThreeOperations& operations,
                                        BracketRule rule, RandomSource& random) {
    const std::vector<std::vector<int>> shapes = three_step_shapes(operations, rule);
    if (shapes.empty()) return std::nullopt;
    const std::vector<int>& ranks = shapes[random.index(shapes.size())];
    // Worked-out stretches of the numbers: first..last and their value.
    struct Stretch {
        std::size_t first;
        std::size_t last;
        Integer value;
    };
    std::vector<Stretch> done;
    std::vector<std::optional<Integer>> numbers_drawn(4);
    auto stretch_at = [&](std::size_t term) -> Stretch* {
        for (Stretch& s : done) {
            if (s.first <= term && term <= s.last) return &s;
        }
        return nullptr;
    };
    const Integer& lo = numbers.lo();
    const Integer& hi = numbers.hi();
    for (int rank = 0; rank < 3; ++rank) {
        const auto k =
            static_cast<std::size_t>(std::find(ranks.begin(), ranks.end(), rank) - ranks.begin());
        const Operation operation = operations[k];
        Stretch* left = stretch_at(k);
        Stretch* right = stretch_at(k + 1);
        Stretch joined;
        if (!left && !right) {  // a single step of two new numbers
            const MathQuestion single = numbers.inner(operation, random);
            if (single.answer() < 0) return std::nullopt;
            numbers_drawn[k] = single.num1();
            numbers_drawn[k + 1] = single.num2();
            joined = Stretch{k, k + 1, single.answer()};
        } else if (!left || !right) {  // one new number beside a worked-out stretch
            const Stretch& known = left ? *left : *right;
            const std::optional<Integer> t =
                draw_third(numbers, operation, left != nullptr, known.value, random);
            if (!t) return std::nullopt;
            const Integer& a = left ? known.value : *t;
            const Integer& b = left ? *t : known.value;
            if (!numbers.keeps_carry(operation, a, b)) return std::nullopt;
            numbers_drawn[left ? k + 1 : k] = *t;
            joined = Stretch{left ? known.first : k, left ? k + 1 : known.last,
                             apply_operation(operation, a, b)};
        } else {  // two worked-out stretches
            const Integer& a = left->value;
            const Integer& b = right->value;
            if (!numbers.keeps_carry(operation, a, b)) return std::nullopt;
            if (operation == Operation::divide) {
                if (!numbers.may_divide(b) || a % b != 0) return std::nullopt;
                const std::optional<Integer> cap = numbers.quotient_cap();
                if (cap && a / b > *cap) return std::nullopt;
            }
            if (operation == Operation::subtract && a < b) return std::nullopt;
            const Integer value = apply_operation(operation, a, b);
            if (numbers.within() && (value < lo || value > hi)) return std::nullopt;
            joined = Stretch{left->first, right->last, value};
        }
        std::erase_if(done, [&](const Stretch& s) {
            return s.first >= joined.first && s.last <= joined.last;
        });
        done.push_back(std::move(joined));
    }
    std::vector<Integer> terms;
    for (const std::optional<Integer>& number : numbers_drawn) terms.push_back(*number);
    return Question::three_step(
        std::move(terms), std::vector<Operation>(operations.begin(), operations.end()), ranks);
}

}  // namespace mathpractice
