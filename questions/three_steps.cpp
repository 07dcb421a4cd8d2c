#include "questions/three_steps.hpp"

#include "questions/worked_steps.hpp"

#include <string>

namespace mathpractice {

std::vector<std::vector<int>> three_step_shapes(const ThreeOperations& operations,
                                                BracketRule rule) {
    // The five ways of combining four numbers: ((a b) c) d, (a (b c)) d, (a b) (c d),
    // a ((b c) d), a (b (c d)).
    static const std::array<std::vector<int>, 5> all{
        {{0, 1, 2}, {1, 0, 2}, {0, 2, 1}, {2, 0, 1}, {2, 1, 0}}};
    std::vector<std::vector<int>> shapes;
    const std::vector<Operation> ops(operations.begin(), operations.end());
    for (const std::vector<int>& ranks : all) {
        std::vector<StepNumber> numbers;
        for (const char* name : {"a", "b", "c", "d"})
            numbers.push_back(StepNumber{Fraction(0), name});
        const WorkedExpression expression(std::move(numbers), ops, ranks);
        if (!expression.brackets_matter() || expression.bracket_depth() > 1) continue;
        const bool brackets = expression.bracket_depth() > 0;
        if (brackets && rule == BracketRule::none) continue;
        if (!brackets && rule == BracketRule::always) continue;
        shapes.push_back(ranks);
    }
    return shapes;
}

}  // namespace mathpractice
