/*
 * Counts and numbers the questions of one operation without listing them. The constructor cuts the
 * operands to a range, picks a shape for the set of pairs and stores its exact size in count_.
 * unrank then turns a rank below that size back into one pair by arithmetic on the same shape, so
 * the two must agree on the order and the size of each part. lo_, hi_ and carry_ are kept beside
 * the shape because why_empty words its message from them.
 */
#include "questions/question_space.hpp"

#include "questions/operand_ranges.hpp"

#include <algorithm>
#include <optional>

namespace mathpractice {

namespace {

// An empty range (lo > hi) counts as 0 rather than a negative size; 3..7 gives 5.
Integer values_in(const OperandRange& range) {
    return range.lo > range.hi ? Integer(0) : Integer(range.hi - range.lo + 1);
}

std::string carry_wording(std::string_view symbol, CarryRule carry) {
    const bool add = symbol == symbols::add;
    if (carry == CarryRule::none) return add ? "不进位的加法题" : "不退位的减法题";
    return add ? "有进位的加法题" : "有退位的减法题";
}

}  // namespace

QuestionSpace::QuestionSpace(std::string_view symbol, const Integer& min_val,
                             const Integer& max_val, DigitLimit digits, CarryRule carry)
    : symbol_(symbol), carry_(carry), shape_(Square{}) {
    const bool add = symbol == symbols::add;
    const bool subtract = symbol == symbols::subtract;
    if (add || subtract) {
        const OperandRange range = shared_operand_range(min_val, max_val, digits);
        lo_ = range.lo;
        hi_ = range.hi;
        const Integer side = values_in(range);
        if (carry == CarryRule::any) {
            // Three values give 3 * 3 = 9 sums but 3 * 4 / 2 = 6 differences. One of side and side
            // + 1 is even, so the halving is exact.
            count_ = add ? Integer(side * side) : Integer(side * (side + 1) / 2);
            shape_ = add ? Shape(Square{lo_, side}) : Shape(Triangle{lo_, side});
            return;
        }
        if (lo_ < 0) {
            throw QuestionSettingsError("进位和退位只对非负数的各位有意义，而" +
                                        std::string(add ? "加法" : "减法") + "的运算数范围 " +
                                        to_decimal(lo_) + " 到 " + to_decimal(hi_) + " 含有负数");
        }
        ColumnPairs pairs(add ? ColumnOperation::add : ColumnOperation::subtract, lo_, hi_, carry);
        // The count is read first, since the move below may leave pairs without it.
        count_ = pairs.count();
        shape_ = std::move(pairs);
        return;
    }
    carry_ = CarryRule::any;  // carrying is a matter of "+" and "-" only
    if (symbol == symbols::multiply) {
        const OperandRange range = multiplication_range(min_val, max_val, digits);
        lo_ = range.lo;
        hi_ = range.hi;
        const Integer side = values_in(range);
        count_ = side * side;
        shape_ = Square{lo_, side};
        return;
    }
    if (symbol == symbols::divide) {
        // Division has no fall-back: the cut range is used even when it holds one value or none.
        const OperandRange range = division_range(min_val, max_val, digits);
        lo_ = range.lo;
        hi_ = range.hi;
        Quotients quotients{std::max(Integer(2), range.lo), {}};
        // Divisor d allows quotient q exactly when d * q <= hi, so quotient q goes with the
        // divisors smallest..hi / q: one group per quotient, whatever the width of the range.
        for (int q = 1; q <= max_quotient && quotients.smallest_divisor <= hi_; ++q) {
            const Integer largest = hi_ / q;
            // hi / q only shrinks as q grows, so no later quotient can fit either. Groups not
            // reached keep size 0 from the {} above, and unrank steps over them.
            if (largest < quotients.smallest_divisor) break;
            quotients.group_sizes[static_cast<std::size_t>(q - 1)] =
                largest - quotients.smallest_divisor + 1;
            count_ += quotients.group_sizes[static_cast<std::size_t>(q - 1)];
        }
        shape_ = std::move(quotients);
        return;
    }
    throw std::invalid_argument("不是运算符号：" + std::string(symbol));
}

MathQuestion QuestionSpace::unrank(const Integer& index) const {
    // With count_ 0 every index is refused, so the divisions by side below never meet a zero.
    if (index < 0 || index >= count_) {
        throw std::out_of_range("题目序号 " + to_decimal(index) + " 超出范围 0 到 " +
                                to_decimal(count_ - 1));
    }
    if (const auto* square = std::get_if<Square>(&shape_)) {
        return MathQuestion(square->lo + index / square->side, square->lo + index % square->side,
                            symbol_);
    }
    if (const auto* triangle = std::get_if<Triangle>(&shape_)) {
        // index = i (i + 1) / 2 + j with 0 <= j <= i.
        Integer i = (boost::multiprecision::sqrt(Integer(8 * index + 1)) - 1) / 2;
        const Integer j = index - i * (i + 1) / 2;
        return MathQuestion(triangle->lo + i, triangle->lo + j, symbol_);
    }
    if (const auto* quotients = std::get_if<Quotients>(&shape_)) {
        Integer rest = index;
        for (std::size_t group = 0; group < quotients->group_sizes.size(); ++group) {
            const Integer& size = quotients->group_sizes[group];
            // Ranks run through quotient 1 first, then 2. For the range 1..6, rank 6 passes the 5
            // divisors of quotient 1, leaves 1, and gives divisor 3, dividend 6.
            if (rest < size) {
                Integer divisor = quotients->smallest_divisor + rest;
                Integer dividend = divisor * static_cast<unsigned>(group + 1);
                return MathQuestion(std::move(dividend), std::move(divisor), symbol_);
            }
            rest -= size;
        }
    }
    auto [first, second] = std::get<ColumnPairs>(shape_).unrank(index);
    return MathQuestion(std::move(first), std::move(second), symbol_);
}

std::string QuestionSpace::why_empty() const {
    const std::string range = " 到 ";
    if (symbol_ == symbols::divide) {
        return empty_division_message(OperandRange{lo_, hi_});
    }
    if (symbol_ == symbols::multiply) {
        return "无法出乘法题：乘数范围 " + to_decimal(lo_) + range + to_decimal(hi_) + " 是空的";
    }
    return "按这些设置出不了" + carry_wording(symbol_, carry_) + "：运算数在 " + to_decimal(lo_) +
           range + to_decimal(hi_) + " 之间";
}

}  // namespace mathpractice
