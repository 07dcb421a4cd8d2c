/*
 * Turns a row of numbers and operations into a binary tree and reads the text, the brackets, the
 * lines of working and the value off it. The constructor checks the ranks and builds the tree
 * once; the ranks are not kept, so the tree's shape alone carries the grouping afterwards. One
 * bracket rule serves the printed text, the nesting depth and the choice of the next step, so the
 * three agree. The arithmetic is passed in as a function, such as the whole-number and decimal
 * ones further down.
 */
#include "questions/worked_steps.hpp"

#include "questions/decimal_number.hpp"
#include "questions/integer_math.hpp"
#include "questions/question.hpp"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace mathpractice {
namespace {

// × and ÷ bind before + and -.
int level(Operation operation) { return binds_first(operation) ? 1 : 0; }

// A right operand on the same level needs brackets after these: 10 - (4 + 1) is 5, but 10 - 4 + 1
// is 7.
bool takes_order_from_left(Operation operation) {
    return operation == Operation::subtract || operation == Operation::divide;
}

}  // namespace

WorkedExpression::WorkedExpression(std::vector<StepNumber> numbers,
                                   std::vector<Operation> operations,
                                   const std::vector<int>& ranks) {
    if (numbers.empty() || operations.size() + 1 != numbers.size() ||
        ranks.size() != operations.size()) {
        throw std::invalid_argument("算式的数、运算和运算顺序对不上");
    }
    // Sorted, the ranks must read 0, 1, 2, …, which rejects repeats such as {0, 0} and gaps such
    // as {0, 2}. A copy is sorted because build reads ranks by position.
    std::vector<int> sorted = ranks;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        if (sorted[i] != static_cast<int>(i)) throw std::invalid_argument("运算顺序不完整");
    }
    // Number i becomes node i and operation i node numbers.size() + i; build relies on this
    // layout.
    for (StepNumber& number : numbers) {
        Node leaf;
        leaf.number = std::move(number);
        nodes_.push_back(std::move(leaf));
    }
    for (std::size_t i = 0; i < operations.size(); ++i) {
        Node node;
        node.leaf = false;
        node.operation = operations[i];
        node.position = i;
        nodes_.push_back(std::move(node));
    }
    root_ = build(0, numbers.size() - 1, ranks);
}

// Returns the root of the stretch from number first to number last. The highest rank is worked out
// last, so it parts the stretch: 72 + 6 × 3 with ranks {1, 0} gets + on top and 6 × 3 as its right
// operand.
std::size_t WorkedExpression::build(std::size_t first, std::size_t last,
                                    const std::vector<int>& ranks) {
    if (first == last) return first;
    std::size_t top = first;  // the operation between numbers top and top + 1
    for (std::size_t i = first; i < last; ++i) {
        if (ranks[i] > ranks[top]) top = i;
    }
    const std::size_t leaves = ranks.size() + 1;
    const std::size_t left = build(first, top, ranks);
    const std::size_t right = build(top + 1, last, ranks);
    Node& node = nodes_[leaves + top];
    node.left = left;
    node.right = right;
    return leaves + top;
}

bool WorkedExpression::bracketed(const Node& parent, std::size_t child, bool right) const {
    const Node& node = nodes_[child];
    if (node.leaf) return false;
    const int inner = level(node.operation);
    const int outer = level(parent.operation);
    if (inner < outer) return true;
    return right && inner == outer && takes_order_from_left(parent.operation);
}

std::string WorkedExpression::text_of(std::size_t index) const {
    const Node& node = nodes_[index];
    if (node.leaf) return node.number.text;
    auto side = [&](std::size_t child, bool right) {
        std::string text = text_of(child);
        return bracketed(node, child, right) ? "(" + text + ")" : text;
    };
    return side(node.left, false) + " " + std::string(symbol_of(node.operation)) + " " +
           side(node.right, true);
}

std::string WorkedExpression::text() const { return text_of(root_); }

bool WorkedExpression::brackets_matter() const {
    // Only right operands matter: a left one on the same level already follows the reading order.
    // For a + (b + c) text() prints a + b + c, which no longer shows the tree's order.
    for (const Node& node : nodes_) {
        if (node.leaf) continue;
        const Node& right = nodes_[node.right];
        // Without brackets b ○ c would come after a ○ b; on one level that changes nothing for
        // "+" and "×".
        if (!right.leaf && level(right.operation) == level(node.operation) &&
            !takes_order_from_left(node.operation)) {
            return false;
        }
    }
    return true;
}

// Each bracketed operand adds one on the way down and the deepest leaf counts, so brackets side by
// side do not add up.
int WorkedExpression::depth_below(std::size_t index, int depth) const {
    const Node& node = nodes_[index];
    if (node.leaf) return depth;
    return std::max(depth_below(node.left, depth + (bracketed(node, node.left, false) ? 1 : 0)),
                    depth_below(node.right, depth + (bracketed(node, node.right, true) ? 1 : 0)));
}

int WorkedExpression::bracket_depth() const { return depth_below(root_, 0); }

// Each round turns one operation of a copy into a number, so n operations give n lines and a lone
// number none. The ranks fix only the grouping, not the order of the lines: 20 + 3 - 4 × 5 with
// ranks {0, 2, 1} gives 20 + 3 - 20, then 23 - 20, then 3.
std::vector<std::string> WorkedExpression::steps(const CombineNumbers& combine) const {
    WorkedExpression left = *this;
    std::vector<std::string> lines;
    while (!left.nodes_[left.root_].leaf) {
        // The operations whose operands are both numbers, with how deep in brackets they stand.
        std::vector<std::pair<std::size_t, int>> ready;
        auto visit = [&](auto&& self, std::size_t index, int depth) -> void {
            const Node& node = left.nodes_[index];
            if (node.leaf) return;
            if (left.nodes_[node.left].leaf && left.nodes_[node.right].leaf) {
                ready.emplace_back(index, depth);
                return;
            }
            self(self, node.left, depth + (left.bracketed(node, node.left, false) ? 1 : 0));
            self(self, node.right, depth + (left.bracketed(node, node.right, true) ? 1 : 0));
        };
        visit(visit, left.root_, 0);
        // Brackets first, then × and ÷, then the leftmost.
        const auto next = std::min_element(ready.begin(), ready.end(), [&](auto& a, auto& b) {
            const Node& x = left.nodes_[a.first];
            const Node& y = left.nodes_[b.first];
            // Depth and level are negated because the least tuple wins; position settles ties, so
            // (8 - 2) × (3 + 1) becomes 6 × (3 + 1).
            return std::tuple(-a.second, -level(x.operation), x.position) <
                   std::tuple(-b.second, -level(y.operation), y.position);
        });
        Node& node = left.nodes_[next->first];
        node.number =
            combine(node.operation, left.nodes_[node.left].number, left.nodes_[node.right].number);
        // The operands stay in nodes_ but are no longer reached. This must come before text(),
        // which would otherwise print the operation again.
        node.leaf = true;
        lines.push_back(left.text());
    }
    return lines;
}

StepNumber WorkedExpression::value_of(std::size_t index, const CombineNumbers& combine) const {
    const Node& node = nodes_[index];
    if (node.leaf) return node.number;
    return combine(node.operation, value_of(node.left, combine), value_of(node.right, combine));
}

StepNumber WorkedExpression::value(const CombineNumbers& combine) const {
    return value_of(root_, combine);
}

std::vector<int> two_step_ranks(bool left_first) {
    // Rank 1 becomes the root, so {0, 1} groups as (a ○ b) ○ c.
    return left_first ? std::vector<int>{0, 1} : std::vector<int>{1, 0};
}

StepNumber combine_whole(Operation operation, const StepNumber& a, const StepNumber& b) {
    // Only the numerators are read, so both operands must be whole.
    Integer value = apply_operation(operation, a.value.numerator(), b.value.numerator());
    std::string text = to_decimal(value);
    return StepNumber{Fraction(std::move(value)), std::move(text)};
}

StepNumber combine_decimal(Operation operation, const StepNumber& a, const StepNumber& b) {
    Fraction value;
    switch (operation) {
        case Operation::add:
            value = a.value + b.value;
            break;
        case Operation::subtract:
            value = a.value - b.value;
            break;
        case Operation::multiply:
            value = a.value * b.value;
            break;
        case Operation::divide:
            value = a.value / b.value;
            break;
    }
    // A decimal ends when its denominator divides a power of ten.
    for (int places = 0; places <= 64; ++places) {
        // The first count of places that divides evenly is the shortest: 3/2 fails at 0 places,
        // then 30 / 2 = 15 with one place gives 1.5. A quotient such as 1/3 never divides, so the
        // limit ends the search.
        const Integer scaled = value.numerator() * power_of_ten(places);
        if (scaled % value.denominator() == 0) {
            std::string text = decimal_text(Decimal(scaled / value.denominator(), places));
            return StepNumber{std::move(value), std::move(text)};
        }
    }
    throw std::invalid_argument("除不尽的小数：" + a.text + " ÷ " + b.text);
}

// Gathers the digits as one whole number and counts those after the point: "12.05" gives 1205 /
// 100. ".5" and "5." pass; a sign, a second point or a text without digits throws.
Fraction decimal_value(const std::string& text) {
    Integer units = 0;
    int places = 0;
    bool point = false;
    bool digits = false;
    for (const char c : text) {
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            units = units * 10 + (c - '0');
            places += point ? 1 : 0;
            digits = true;
        } else {
            throw std::invalid_argument("不是小数：" + text);
        }
    }
    if (!digits) throw std::invalid_argument("不是小数：" + text);
    return Fraction(units, power_of_ten(places));
}

}  // namespace mathpractice
