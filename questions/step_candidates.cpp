/*
 * Walks the operand pairs of one single-step operation and turns those that keep the rules into
 * questions. The constructor fixes one inclusive range lo_..hi_ and refuses rule combinations the
 * walk can't handle below zero. for_each then derives tight bounds for b from each a, which leaves
 * qualifies just the carry rule to test. list collects the visited pairs through make, which knows
 * what a and b stand for in each kind of division. Nothing changes after construction, so the
 * const methods can be called in any order.
 */
#include "questions/step_candidates.hpp"

#include "questions/integer_math.hpp"

#include <algorithm>
#include <utility>

namespace mathpractice {
namespace {

// Candidates a list may look at before the space counts as large.
constexpr std::size_t list_budget = 4'000'000;

}  // namespace

// Builds the error and leaves throwing to the caller, so StepSpace can raise the same message
// before it builds divisor rows.
QuestionSettingsError negative_operands(Operation operation, const Integer& lo, const Integer& hi) {
    return QuestionSettingsError("这些设置只适用于不小于 0 的数，而" +
                                 std::string(symbol_of(operation)) + " 的运算数范围 " +
                                 range_text(lo, hi) + " 含有负数");
}

StepCandidates::StepCandidates(Operation operation, const Integer& min_val, const Integer& max_val,
                               DigitLimit digits, StepRules rules)
    : operation_(operation), rules_(rules) {
    // For table division the range bounds divisor and quotient, so it is chosen as for a product;
    // for the other divisions it bounds the dividend.
    const OperandRange range = operation == Operation::add || operation == Operation::subtract
                                   ? shared_operand_range(min_val, max_val, digits)
                               : product_rows(operation, rules.division)
                                   ? multiplication_range(min_val, max_val, digits)
                                   : division_range(min_val, max_val, digits);
    lo_ = range.lo;
    hi_ = range.hi;
    const bool carried = rules.carry != CarryRule::any &&
                         (operation == Operation::add || operation == Operation::subtract);
    const bool multiplicative = operation == Operation::multiply || operation == Operation::divide;
    // Exact division without `within` may have a negative range, since for_each starts its
    // divisors at 2 anyway. The digit loop of meets_carry and the quotient bounds of for_each rely
    // on operands from 0 up.
    if (lo_ < 0 && (carried || (rules.within && multiplicative) ||
                    (operation == Operation::divide && rules.division != DivisionRule::exact))) {
        throw negative_operands(operation, lo_, hi_);
    }
}

bool StepCandidates::qualifies(const Integer& a, const Integer& b) const {
    return meets_carry(operation_, a, b, rules_.carry);
}

MathQuestion StepCandidates::make(Integer a, Integer b) const {
    // ÷ spaces run over divisor a and quotient b (exact and table) or dividend a and divisor b
    // (remainder).
    if (operation_ == Operation::divide && rules_.division != DivisionRule::remainder) {
        // The product must be taken before a is moved away as the divisor: a = 7, b = 12 becomes
        // 84 ÷ 7.
        Integer dividend = a * b;
        return MathQuestion(std::move(dividend), std::move(a), std::string(symbols::divide));
    }
    return MathQuestion(std::move(a), std::move(b), std::string(symbol_of(operation_)));
}

template <typename Visit>
bool StepCandidates::for_each(std::size_t budget, Visit&& visit) const {
    // Each operation's candidates as rows: a from a_lo to a_hi, b from row_lo(a) to row_hi(a).
    Integer a_lo = lo_, a_hi = hi_;
    auto row = [&](const Integer& a, Integer& b_lo, Integer& b_hi) {
        b_lo = lo_;
        b_hi = hi_;
        switch (operation_) {
            case Operation::add:
                // Solves lo_ <= a + b <= hi_ for b: with 10..50 and a = 30, b runs from 10 to 20.
                if (rules_.within) {
                    b_lo = std::max(b_lo, Integer(lo_ - a));
                    b_hi = std::min(b_hi, Integer(hi_ - a));
                }
                break;
            case Operation::subtract:
                // Keeps b at most a, so no difference is negative even when the range reaches
                // below 0.
                b_hi = std::min(b_hi, a);
                if (rules_.within) {
                    b_lo = std::max(b_lo, Integer(a - hi_));
                    b_hi = std::min(b_hi, Integer(a - lo_));
                }
                break;
            case Operation::multiply:
                // Rounds inwards so that both end products stay in range: with 2..20 and a = 3, b
                // runs from 2 to 20 / 3 = 6.
                if (rules_.within && a > 0) {
                    b_lo = std::max(b_lo, ceil_div(lo_, a));
                    b_hi = std::min(b_hi, floor_div(hi_, a));
                } else if (rules_.within && lo_ > 0) {
                    b_hi = b_lo - 1;  // a product 0 lies below the range
                }
                break;
            case Operation::divide:
                // The dividend a * b needs no lower check, as b >= 1 and a starts at lo_ or above.
                // With `within`, 10..100 and a = 7, b runs from 10 to at most 14.
                if (rules_.division == DivisionRule::exact) {  // a divisor, b quotient
                    b_lo = rules_.within ? std::max(Integer(1), lo_) : Integer(1);
                    b_hi = std::min(Integer(hi_ / a), Integer(max_quotient));
                } else if (rules_.division == DivisionRule::table) {
                    // Here `within` limits the dividend a * b, since the quotient b is taken from
                    // the range already.
                    if (rules_.within) {
                        b_lo = std::max(b_lo, ceil_div(lo_, a));
                        b_hi = std::min(b_hi, floor_div(hi_, a));
                    }
                } else {  // a dividend, b divisor
                    // With `within`, 5..100 and a = 47, divisors run from 2 to 47 / 5 = 9. The
                    // quotient is at most a / 2, so it can't pass hi_.
                    b_lo = 2;
                    b_hi = a - 1;
                    // A quotient of at least lo needs a divisor of at most a / lo.
                    if (rules_.within && lo_ > 0) b_hi = std::min(b_hi, Integer(a / lo_));
                }
                break;
        }
    };
    if (rules_.within && operation_ == Operation::add) {
        // b from lo to hi with a + b in lo..hi.
        a_lo = std::max(a_lo, Integer(lo_ - hi_));
        // Beyond hi_ - lo_ even the smallest b overshoots, and such empty rows would still use up
        // budget; with 10..50, a stops at 40.
        a_hi = std::min(a_hi, Integer(hi_ - lo_));
    }
    if (rules_.within && operation_ == Operation::subtract) {
        a_lo = std::max(a_lo, Integer(2 * lo_));  // b >= lo and a - b >= lo
    }
    if (operation_ == Operation::divide) {
        // These floors keep a positive, so the divisions by a in row can't meet 0. A remainder
        // needs a >= 3, the first dividend with a divisor from 2 to a - 1.
        if (rules_.division == DivisionRule::exact) a_lo = std::max(Integer(2), lo_);
        if (rules_.division == DivisionRule::table) a_lo = std::max(Integer(1), lo_);
        if (rules_.division == DivisionRule::remainder) a_lo = std::max(Integer(3), lo_);
    }
    if (rules_.within && product_rows(operation_, rules_.division)) {
        // The smallest partner is lo_, so a larger a has no product in range: with 2..20, a stops
        // at 10. Testing lo_ > 0 also prevents a division by 0.
        if (a_lo > 0 && lo_ > 0) a_hi = std::min(a_hi, Integer(hi_ / lo_));
    }
    std::size_t visits = 0;
    Integer b_lo, b_hi;
    for (Integer a = a_lo; a <= a_hi; ++a) {
        // Charges a visit for the row itself, so long runs of empty rows exhaust the budget too.
        if (++visits > budget) return false;
        row(a, b_lo, b_hi);
        for (Integer b = b_lo; b <= b_hi; ++b) {
            if (++visits > budget) return false;
            if (operation_ == Operation::divide && rules_.division == DivisionRule::remainder) {
                if (a % b == 0) continue;
                if (rules_.within && a / b < lo_) continue;
            }
            if (!qualifies(a, b)) continue;
            // A stop asked for by the visitor still returns true; list tells it apart by its own
            // too_many flag.
            if (!visit(a, b)) return true;
        }
    }
    return true;
}

std::optional<std::vector<MathQuestion>> StepCandidates::list(std::size_t limit) const {
    std::vector<MathQuestion> questions;
    bool too_many = false;
    const bool finished =
        for_each(list_budget + 4 * limit, [&](const Integer& a, const Integer& b) {
            // It takes one question beyond the limit to stop the walk, so a space of exactly
            // `limit` questions is still listed.
            if (questions.size() == limit) {
                too_many = true;
                return false;
            }
            questions.push_back(make(a, b));
            return true;
        });
    if (!finished || too_many) return std::nullopt;
    return questions;
}

std::string StepCandidates::why_empty() const {
    const std::string range = range_text(lo_, hi_);
    std::string what;
    switch (operation_) {
        case Operation::add:
            what = "加法";
            break;
        case Operation::subtract:
            what = "减法";
            break;
        case Operation::multiply:
            what = "乘法";
            break;
        case Operation::divide:
            what = rules_.division == DivisionRule::remainder ? "有余数除法"
                   : rules_.division == DivisionRule::table   ? "表内除法"
                                                              : "除法";
            break;
    }
    std::string reasons;
    if (rules_.within) reasons += "结果在范围内、";
    if (rules_.carry == CarryRule::none) reasons += "不进位不退位、";
    if (rules_.carry == CarryRule::some) reasons += "有进位或退位、";
    // Each reason ends in "、", three bytes in UTF-8, so the last one is cut off before the closing
    // bracket.
    if (!reasons.empty()) reasons = "（" + reasons.substr(0, reasons.size() - 3) + "）";
    if (operation_ == Operation::divide && rules_.division == DivisionRule::remainder) {
        return "按这些设置出不了有余数除法题" + reasons + "：被除数须在 " + range +
               " 之间且至少为 3，除数从 2 到比被除数小 1";
    }
    return "按这些设置出不了" + what + "题" + reasons + "：运算数在 " + range + " 之间";
}

}  // namespace mathpractice
