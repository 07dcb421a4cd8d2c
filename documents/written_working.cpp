/*
 * Works out column forms by replaying the pupil's method on decimal digit strings, while the
 * results themselves come from Integer arithmetic. written_working checks the operands and picks
 * the routine for the operator. written_decimal_working scales decimals to whole numbers, sends
 * them through written_working, and then puts the decimal points back by adjusting shift, places
 * and leading zeros. The routines for the single operations rely on those checks and do not repeat
 * them.
 */
#include "documents/written_working.hpp"

#include "questions/integer_math.hpp"
#include "questions/math_question.hpp"

#include <algorithm>

namespace mathpractice {
namespace {

// The digit of `number` in column `column` (0 for units), 0 beyond its first digit.
int digit_at(const std::string& number, int column) {
    // Digits are stored leftmost first but columns count from the right: in "407", column 0 is
    // index 2. The 0 beyond the first digit lets numbers of different lengths be walked together.
    const int index = static_cast<int>(number.size()) - 1 - column;
    return index < 0 ? 0 : number[static_cast<std::size_t>(index)] - '0';
}

ColumnNumber written(const Integer& value, int shift = 0) { return {to_decimal(value), shift}; }

WrittenWorking addition(const Integer& a, const Integer& b) {
    WrittenWorking working;
    working.operation = WrittenOperation::addition;
    working.top = written(a);
    working.bottom = written(b);
    working.result = written(a + b);
    const int width =
        static_cast<int>(std::max(working.top.digits.size(), working.bottom.digits.size()));
    int carry = 0;
    for (int column = 0; column < width; ++column) {
        // A carry is recorded under the column that receives it. For 58 + 67, 8 + 7 = 15 carries
        // into column 1 and 5 + 6 + 1 = 12 into column 2, one past both numbers, where the sum's
        // first digit stands.
        carry = (digit_at(working.top.digits, column) + digit_at(working.bottom.digits, column) +
                 carry) >= 10
                    ? 1
                    : 0;
        if (carry != 0) working.carries.push_back(column + 1);
    }
    return working;
}

WrittenWorking subtraction(const Integer& a, const Integer& b) {
    WrittenWorking working;
    working.operation = WrittenOperation::subtraction;
    working.top = written(a);
    working.bottom = written(b);
    working.result = written(a - b);
    // The caller has made sure that a >= b, so the upper number is at least as long as the lower
    // and its first column never has to borrow.
    const int width = static_cast<int>(working.top.digits.size());
    int borrow = 0;
    for (int column = 0; column < width; ++column) {
        // A column that has lent 1 may have to borrow in turn. For 402 - 7 the units borrow from
        // column 1, whose 0 then borrows from column 2, giving borrows {1, 2}.
        borrow = digit_at(working.top.digits, column) - borrow -
                             digit_at(working.bottom.digits, column) <
                         0
                     ? 1
                     : 0;
        if (borrow != 0) working.borrows.push_back(column + 1);
    }
    return working;
}

WrittenWorking multiplication(const Integer& a, const Integer& b) {
    WrittenWorking working;
    working.operation = WrittenOperation::multiplication;
    const std::string first = to_decimal(a);
    const std::string second = to_decimal(b);
    // Factors of equal length keep their order. written_decimal_working repeats this test to match
    // places to factors, so both must stay the same.
    const bool swap = second.size() > first.size();
    const Integer& upper = swap ? b : a;
    working.top = {swap ? second : first, 0};
    working.bottom = {swap ? first : second, 0};
    const std::string& lower = working.bottom.digits;
    for (int column = 0; column < static_cast<int>(lower.size()); ++column) {
        const int digit = digit_at(lower, column);
        if (digit != 0) working.partial_products.push_back(written(upper * digit, column));
    }
    // A single partial product would only repeat the result: 34 × 20 yields just 68 with shift 1,
    // and 680 is written directly.
    if (working.partial_products.size() < 2) working.partial_products.clear();
    working.result = written(a * b);
    return working;
}

WrittenWorking division(const Integer& a, const Integer& b) {
    WrittenWorking working;
    working.operation = WrittenOperation::division;
    working.top = written(a);
    working.bottom = written(b);
    working.result = written(a / b);
    const std::string& dividend = working.top.digits;
    const int length = static_cast<int>(dividend.size());
    Integer current = 0;
    bool started = false;
    // For 315 ÷ 6, 3 is too small, so the first step takes 30 from 31 and leaves 1 in column 1.
    // Bringing down the 5 turns that into 15 in column 0, and the second step takes 12 and leaves
    // 3.
    for (int index = 0; index < length; ++index) {
        const int column = length - 1 - index;
        current = current * 10 + (dividend[static_cast<std::size_t>(index)] - '0');
        // The quotient starts where the part taken from the left reaches the divisor (or at the
        // last digit, when the whole dividend is smaller).
        if (!started && current < b && column > 0) continue;
        const Integer digit = current / b;
        if (started) {
            // The digit is brought down to what the last step left; a 0 in the quotient takes
            // no subtraction, so the next digit is brought down as well.
            working.steps.back().remainder = written(current, column);
            if (digit == 0) continue;
        }
        // The first step is stored even when its digit is 0, as in 3 ÷ 5, so `steps` is never
        // empty when a later digit is brought down.
        started = true;
        const Integer product = digit * b;
        current -= product;
        working.steps.push_back({written(product, column), written(current, column)});
    }
    working.remainder = to_decimal(current);
    return working;
}

// The value is units / 10^places: "12.05" is 1205 with 2 places.
struct ScaledDecimal {
    Integer units;
    int places = 0;
};

// Signs, spaces, a second point and a text without digits are refused; "5." and ".5" pass.
std::optional<ScaledDecimal> read_decimal(std::string_view text) {
    ScaledDecimal value;
    bool point = false;
    int digits = 0;
    for (const char c : text) {
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            value.units = value.units * 10 + (c - '0');
            value.places += point ? 1 : 0;
            ++digits;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0) return std::nullopt;
    return value;
}

// Leaves out up to `most` zeros at the right end (the number moves left by as many columns),
// but never its last digit.
void trim_zeros(ColumnNumber& number, int most) {
    for (int i = 0; i < most && number.digits.size() > 1 && number.digits.back() == '0'; ++i) {
        number.digits.pop_back();
        // Raising the shift for each dropped digit keeps left_column the same, so carries and
        // borrows found on the full digits still name the right columns.
        ++number.shift;
    }
}

// The places of a number whose units digit stands in column `units` of the form, with a 0
// before the point where nothing else stands there ("0.5").
void place_point(ColumnNumber& number, int units) {
    // A lone 0 moves to the units column and shows no point, as when 1.5 - 1.5 leaves "0".
    if (number.digits == "0") {
        number.shift = units;
        number.places = 0;
        return;
    }
    // Digits trimmed off the right no longer count as places. The loop then pads on the left: 5
    // with 2 places becomes "005", read as 0.05.
    number.places = std::max(0, units - number.shift);
    while (static_cast<int>(number.digits.size()) <= number.places) {
        number.digits.insert(number.digits.begin(), '0');
    }
}

}  // namespace

int WrittenWorking::columns() const {
    int left = std::max({top.left_column(), bottom.left_column(), result.left_column()});
    // The divisor stands outside the digit columns, and the quotient is never longer than the
    // dividend.
    if (operation == WrittenOperation::division) left = top.left_column();
    for (const ColumnNumber& partial : partial_products)
        left = std::max(left, partial.left_column());
    for (const int column : carries) left = std::max(left, column);
    // Columns count from 0, so the leftmost index is one less than their number.
    return left + 1;
}

std::optional<WrittenWorking> written_working(const Integer& a, std::string_view symbol,
                                              const Integer& b) {
    // digit_at reads each character as a digit, so a minus sign must not reach the routines below.
    if (a < 0 || b < 0) return std::nullopt;
    std::optional<WrittenWorking> working;
    if (symbol == symbols::add) {
        working = addition(a, b);
    } else if (symbol == symbols::subtract) {
        if (a < b) return std::nullopt;
        working = subtraction(a, b);
    } else if (symbol == symbols::multiply) {
        working = multiplication(a, b);
    } else if (symbol == symbols::divide) {
        if (b == 0) return std::nullopt;
        working = division(a, b);
    } else {
        return std::nullopt;
    }
    working->operator_symbol = std::string(symbol);
    return working;
}

std::optional<WrittenWorking> written_decimal_working(std::string_view a, std::string_view symbol,
                                                      std::string_view b) {
    const std::optional<ScaledDecimal> x = read_decimal(a);
    const std::optional<ScaledDecimal> y = read_decimal(b);
    if (!x || !y) return std::nullopt;
    if (symbol == symbols::multiply) {
        // Parsed decimals are never negative, so a multiplication always has a form and needs no
        // check before it is used.
        std::optional<WrittenWorking> working = written_working(x->units, symbol, y->units);
        // The factor with more digits stands on top, as in whole-number multiplication.
        const bool swap = to_decimal(y->units).size() > to_decimal(x->units).size();
        // Places must follow their factor when the two change rows. In 0.5 × 1.25 the units are 5
        // and 125: 125 goes on top with 2 places, 5 below with 1, and 625 takes 3, giving "0.625".
        place_point(working->top, swap ? y->places : x->places);
        place_point(working->bottom, swap ? x->places : y->places);
        place_point(working->result, x->places + y->places);
        return working;
    }
    if (symbol != symbols::add && symbol != symbols::subtract) return std::nullopt;
    const int places = std::max(x->places, y->places);
    // Both numbers are brought to the same number of places, so equal columns have equal value:
    // 12.5 - 3.75 is worked as 1250 - 375.
    std::optional<WrittenWorking> working =
        written_working(x->units * power_of_ten(places - x->places), symbol,
                        y->units * power_of_ten(places - y->places));
    if (!working) return std::nullopt;
    // Only the zeros added by scaling may go, so zeros printed in the question stay. The upper
    // number of a difference keeps the added ones, since borrowing runs through those columns.
    if (symbol == symbols::add) trim_zeros(working->top, places - x->places);
    trim_zeros(working->bottom, places - y->places);
    // The limit protects zeros left of the point: 7.5 + 2.5 gives 100 with 1 place and is trimmed
    // to "10", not "1".
    trim_zeros(working->result, places);
    for (ColumnNumber* number : {&working->top, &working->bottom, &working->result}) {
        place_point(*number, places);
    }
    return working;
}

}  // namespace mathpractice
