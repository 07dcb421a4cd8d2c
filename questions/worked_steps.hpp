#pragma once
// Mixed operations worked out step by step as pupils write 脱式: one operation a line, brackets
// first, × and ÷ before + and -, otherwise from left to right; each line the expression that is
// left ("72 + 18"), the last one its value ("90").
//
// An expression is its numbers, the operations between them (operation i stands between
// numbers i and i + 1) and the order they are worked out in: ranks[i] is the place of operation
// i in that order, so the operation of the highest rank in a stretch of the expression is the
// one that combines the stretch last.

#include "questions/fraction.hpp"
#include "questions/operation.hpp"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace mathpractice {

// One number of an expression: its exact value and the text it is printed as.
struct StepNumber {
    Fraction value;
    std::string text;
};

// How two numbers combine: the value and text of a ○ b.
using CombineNumbers =
    std::function<StepNumber(Operation operation, const StepNumber& a, const StepNumber& b)>;

class WorkedExpression {
  public:
    // Throws std::invalid_argument unless there is one operation fewer than numbers and one rank
    // for every operation, the ranks 0, 1, … in some order.
    WorkedExpression(std::vector<StepNumber> numbers, std::vector<Operation> operations,
                     const std::vector<int>& ranks);

    // The expression with brackets only where the order needs them: "(12 - 4) ÷ 2".
    std::string text() const;
    // Whether every bracket the order needs also changes it: no "a + (b + c)" or
    // "a × (b ÷ c)", whose brackets a pupil could leave out for the same value.
    bool brackets_matter() const;
    // How deep brackets stand in one another: 0 without any, 1 for "(a + b) × (c - d)".
    int bracket_depth() const;
    // The lines of the working, one operation each, the value last: for "72 + 6 × 3" the lines
    // "72 + 18" and "90".
    std::vector<std::string> steps(const CombineNumbers& combine) const;
    // The value, worked out in the same order.
    StepNumber value(const CombineNumbers& combine) const;

  private:
    struct Node {
        bool leaf = true;
        StepNumber number;         // of a leaf
        Operation operation{};     // of an operation
        std::size_t position = 0;  // the operation's place in the expression
        std::size_t left = 0;      // nodes of the operation's operands
        std::size_t right = 0;
    };
    StepNumber value_of(std::size_t node, const CombineNumbers& combine) const;
    std::size_t build(std::size_t first, std::size_t last, const std::vector<int>& ranks);
    // Whether the operand `child` of `parent` stands in brackets.
    bool bracketed(const Node& parent, std::size_t child, bool right) const;
    std::string text_of(std::size_t node) const;
    // The deepest bracket below `node`, which lies `depth` brackets deep.
    int depth_below(std::size_t node, int depth) const;

    std::vector<Node> nodes_;
    std::size_t root_ = 0;
};

// The ranks of a ○ b ○ c: a ○ b first (left) or b ○ c first.
std::vector<int> two_step_ranks(bool left_first);

// Combines whole numbers by the record's rule (floor division, as the question's value).
StepNumber combine_whole(Operation operation, const StepNumber& a, const StepNumber& b);
// Combines decimals exactly, printed the school way ("1.5"); a division must end.
StepNumber combine_decimal(Operation operation, const StepNumber& a, const StepNumber& b);
// The exact value of a decimal text ("12.05"); std::invalid_argument for another text.
Fraction decimal_value(const std::string& text);

}  // namespace mathpractice
