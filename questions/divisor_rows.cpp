/*
 * Numbers the division questions of a divisor range without storing them. The constructor narrows
 * the divisors to those that could occur and adds up the row sizes from run into running totals;
 * unrank searches these totals for the row of an index, calls run again for the row's first
 * parameter and computes the dividend from it. Both steps rely on run giving the same answer for a
 * divisor, which holds as no method changes the rule or the ranges. why_empty puts an empty result
 * into words.
 */
#include "questions/divisor_rows.hpp"

#include "questions/integer_math.hpp"
#include "questions/question_space.hpp"

#include <algorithm>

namespace mathpractice {

void check_divisor_range(const DivisorRange& divisors) {
    // A start of at least 1 keeps zero and negative divisors out of the divisions in run.
    if (divisors.lo < 1 || divisors.lo > divisors.hi) {
        throw QuestionSettingsError(
            "除数范围须从 1 或更大的数开始，且最小除数不大于最大除数：收到 " +
            range_text(divisors.lo, divisors.hi));
    }
}

DivisorRows::DivisorRows(DivisionRule rule, bool within, const OperandRange& range,
                         const DivisorRange& divisors)
    : rule_(rule), within_(within), range_(range), divisors_(divisors) {
    check_divisor_range(divisors);
    // The divisors that can occur at all: exact needs d <= the largest dividend, a remainder
    // d below it, the table d from the factors' range.
    Integer first = std::max(Integer(2), divisors.lo);
    Integer last = std::min(divisors.hi, range.hi);
    if (rule == DivisionRule::table) {
        first = std::max({Integer(1), range.lo, divisors.lo});
    } else if (rule == DivisionRule::remainder) {
        last = std::min(divisors.hi, Integer(range.hi - 1));
    }
    first_divisor_ = first;
    // No divisor fits: ends_ stays empty and count_ zero, and unrank refuses every index.
    if (first > last) return;
    const Integer rows = last - first + 1;
    // Checked before the reserve and the loop, whose cost grows with the number of divisors.
    if (rows > max_divisor_rows) {
        throw QuestionSettingsError("除数范围太大：按这些设置有 " + to_decimal(rows) +
                                    " 个可用的除数，最多 " + std::to_string(max_divisor_rows) +
                                    " 个，请缩小除数范围");
    }
    ends_.reserve(rows.convert_to<std::size_t>());
    for (Integer d = first; d <= last; ++d) {
        // A row without questions repeats the total before it: sizes 3, 0, 2 give ends 3, 3, 5.
        count_ += run(d).second;
        ends_.push_back(count_);
    }
}

std::pair<Integer, Integer> DivisorRows::run(const Integer& d) const {
    const Integer& lo = range_.lo;
    const Integer& hi = range_.hi;
    Integer first, last;
    switch (rule_) {
        case DivisionRule::exact:  // quotients q with d × q a dividend of the range
            // For dividends 10 to 50 and d = 7 the quotients run from ceil(10 / 7) = 2 to 50 / 7 =
            // 7, the dividends from 14 to 49.
            first = ceil_div(std::max(Integer(1), lo), d);
            last = hi / d;
            if (within_) {
                first = std::max(first, lo);
                last = std::min(last, hi);
            }
            break;
        case DivisionRule::table:  // quotients of the factors' range
            first = lo;
            last = hi;
            if (within_) {
                // With factors 2 to 20 and d = 3 the product must stay within 20 too, so the
                // quotients end at 6.
                first = std::max(first, ceil_div(lo, d));
                last = std::min(last, Integer(hi / d));
            }
            break;
        case DivisionRule::remainder: {
            // The dividends n from n_lo to hi that d does not divide; below n there are
            // n - 1 - (n - 1) / d of them, so row ranks continue that numbering.
            Integer n_lo = std::max({Integer(3), lo, Integer(d + 1)});
            if (within_ && lo > 0) n_lo = std::max(n_lo, Integer(lo * d));  // quotient >= lo
            if (n_lo > hi) return {0, 0};
            // d = 3 with dividends 1 to 10: n_lo is 4, below counts 1 and 2, upto is 10 - 3 = 7,
            // so ranks 2 to 6 stand for 4, 5, 7, 8 and 10.
            const Integer below = n_lo - 1 - (n_lo - 1) / d;
            const Integer upto = hi - hi / d;
            return {below, upto - below};
        }
    }
    // Bounds that cross count as no questions; a negative size would break the rising order of
    // ends_ that the search in unrank needs.
    if (first > last) return {first, 0};
    return {first, last - first + 1};
}

MathQuestion DivisorRows::unrank(const Integer& index) const {
    if (index < 0 || index >= count_) {
        throw std::out_of_range("题目序号 " + to_decimal(index) + " 超出范围 0 到 " +
                                to_decimal(count_ - 1));
    }
    // Finds the first total above index, which passes over empty rows: with ends 3, 3, 5 index 3
    // falls in row 2 at offset 0.
    const auto row = std::upper_bound(ends_.begin(), ends_.end(), index);
    const auto i = row - ends_.begin();
    Integer divisor = first_divisor_ + i;
    const Integer offset = index - (i == 0 ? Integer(0) : ends_[static_cast<std::size_t>(i - 1)]);
    const auto [first, size] = run(divisor);
    const Integer k = first + offset;
    if (rule_ == DivisionRule::remainder) {
        // The numbers d does not divide come d - 1 to every d: the one of rank k (from 0) is
        // k / (d - 1) blocks of d further on, at place k % (d - 1) + 1 of its block.
        Integer dividend = k / (divisor - 1) * divisor + k % (divisor - 1) + 1;
        return MathQuestion(std::move(dividend), std::move(divisor), std::string(symbols::divide));
    }
    Integer dividend = divisor * k;
    return MathQuestion(std::move(dividend), std::move(divisor), std::string(symbols::divide));
}

// Meant for a count() of 0, which it does not check itself; the first cause that applies becomes
// the text.
std::string DivisorRows::why_empty() const {
    const std::string divisors = "除数范围 " + range_text(divisors_.lo, divisors_.hi);
    const std::string range = range_text(range_.lo, range_.hi);
    const char* kind = rule_ == DivisionRule::exact   ? "除法题"
                       : rule_ == DivisionRule::table ? "表内除法题"
                                                      : "有余数除法题";
    const std::string head =
        std::string("按这些设置出不了") + kind + (within_ ? "（结果在范围内）：" : "：");
    if (range_.lo > range_.hi) return head + "运算数须在 " + range + " 之间，这个范围是空的";
    switch (rule_) {
        case DivisionRule::exact:
            if (range_.hi < 1) return head + "被除数取自 " + range + "，这里没有正数";
            if (divisors_.hi < 2) return head + "整除的除数至少是 2，" + divisors + " 里没有";
            if (within_) {
                return head + "被除数和商都在 " + range + " 之间时，" + divisors +
                       " 里没有能用的除数";
            }
            return head + "被除数在 " + range_text(std::max(Integer(1), range_.lo), range_.hi) +
                   " 之间，" + divisors + " 里没有能整除它们的数";
        case DivisionRule::table:
            if (within_) {
                return head + "除数、商和被除数都在 " + range + " 之间时，" + divisors +
                       " 里没有能用的除数";
            }
            return head + divisors + " 里没有 " + range + " 之间、能作除数的数";
        case DivisionRule::remainder:
            break;
    }
    if (within_ && range_.lo > 0) {
        return head + "被除数在 " + range + " 之间且商不小于 " + to_decimal(range_.lo) + " 时，" +
               divisors + " 里没有比被除数小又不能整除它的数";
    }
    return head + "被除数在 " + range + " 之间且至少为 3，" + divisors +
           " 里没有比被除数小又不能整除它的数";
}

}  // namespace mathpractice
