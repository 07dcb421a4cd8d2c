#include "questions/step_space.hpp"

#include "questions/integer_math.hpp"
#include "questions/question_space.hpp"

#include <algorithm>
#include <utility>

namespace mathpractice {
namespace {

// Candidates a list may look at before the space counts as large.
constexpr std::size_t list_budget = 4'000'000;
// Spaces of at most this many questions are listed when the plan is made.
constexpr std::size_t listed_size = 20'000;
// Rejected proposals in a row before a large space's draw gives up.
constexpr int most_rejections = 1'000'000;

std::string range_text(const Integer& lo, const Integer& hi) {
    return to_decimal(lo) + " 到 " + to_decimal(hi);
}

QuestionSettingsError negative_operands(Operation operation, const Integer& lo, const Integer& hi) {
    return QuestionSettingsError("这些设置只适用于不小于 0 的数，而" +
                                 std::string(symbol_of(operation)) + " 的运算数范围 " +
                                 range_text(lo, hi) + " 含有负数");
}

// Every question of a space numbered 0..count - 1, when there are at most `limit`.
template <typename Numbered>
std::optional<std::vector<MathQuestion>> list_numbered(const Numbered& space, std::size_t limit) {
    if (space.count() > limit) return std::nullopt;
    std::vector<MathQuestion> questions;
    for (Integer i = 0; i < space.count(); ++i) questions.push_back(space.unrank(i));
    return questions;
}

}  // namespace

bool meets_carry(Operation operation, const Integer& a, const Integer& b, CarryRule rule) {
    if (rule == CarryRule::any) return true;
    if (operation != Operation::add && operation != Operation::subtract) return true;
    Integer x = a, y = b;
    int carry = 0;
    bool any = false;
    while (x > 0 || y > 0) {
        const int dx = static_cast<int>(x % 10), dy = static_cast<int>(y % 10);
        x /= 10;
        y /= 10;
        carry = operation == Operation::add ? (dx + dy + carry >= 10) : (dx - dy - carry < 0);
        any = any || carry != 0;
    }
    return rule == CarryRule::some ? any : !any;
}

StepSpace::StepSpace(Operation operation, const Integer& min_val, const Integer& max_val,
                     DigitLimit digits, StepRules rules)
    : operation_(operation), rules_(rules) {
    if (operation == Operation::divide && rules.divisors) {
        const OperandRange range = rules.division == DivisionRule::table
                                       ? multiplication_range(min_val, max_val, digits)
                                       : division_range(min_val, max_val, digits);
        lo_ = range.lo;
        hi_ = range.hi;
        if (lo_ < 0 && rules.division != DivisionRule::exact) {
            throw negative_operands(operation, lo_, hi_);
        }
        rows_.emplace(rules.division, rules.within, range, *rules.divisors);
        return;
    }
    if (!rules.within &&
        (operation != Operation::divide || rules.division == DivisionRule::exact)) {
        counted_.emplace(symbol_of(operation), min_val, max_val, digits, rules.carry);
        return;
    }
    if (operation == Operation::add || operation == Operation::subtract) {
        const OperandRange range = shared_operand_range(min_val, max_val, digits);
        lo_ = range.lo;
        hi_ = range.hi;
    } else if (operation == Operation::multiply ||
               (operation == Operation::divide && rules.division == DivisionRule::table)) {
        const OperandRange range = multiplication_range(min_val, max_val, digits);
        lo_ = range.lo;
        hi_ = range.hi;
    } else {
        const OperandRange range = division_range(min_val, max_val, digits);
        lo_ = range.lo;
        hi_ = range.hi;
    }
    const bool carried = rules.carry != CarryRule::any &&
                         (operation == Operation::add || operation == Operation::subtract);
    const bool multiplicative = operation == Operation::multiply || operation == Operation::divide;
    if (lo_ < 0 && (carried || (rules.within && multiplicative) ||
                    (operation == Operation::divide && rules.division != DivisionRule::exact))) {
        throw negative_operands(operation, lo_, hi_);
    }
    if (operation == Operation::divide && rules.division == DivisionRule::exact && rules.within &&
        lo_ > max_quotient) {
        small_.emplace();  // every quotient would lie below the range
        return;
    }
    small_ = list(listed_size);
    const bool product_rows =
        operation == Operation::multiply ||
        (operation == Operation::divide && rules.division == DivisionRule::table);
    if (small_ || !product_rows || !rules.within) return;
    // Rows a in [2^k, 2^(k+1)) allow b up to hi / 2^k; blocks of those bounds cover the space
    // and at least about half of each block qualifies.
    const Integer a_first = operation == Operation::multiply ? lo_ : std::max(Integer(1), lo_);
    const Integer a_last = std::min(hi_, lo_ > 0 ? Integer(hi_ / lo_) : hi_);
    Integer start = a_first;
    while (start <= a_last) {
        const Integer end = std::min(start <= 0 ? Integer(0) : Integer(start * 2 - 1), a_last);
        const Integer b_last = start <= 0 ? hi_ : Integer(hi_ / start);
        Integer area = (end - start + 1) * (b_last >= lo_ ? Integer(b_last - lo_ + 1) : Integer(0));
        blocks_total_ += area;
        blocks_.push_back(Block{start, end, b_last, std::move(area)});
        start = end + 1;
    }
}

bool StepSpace::qualifies(const Integer& a, const Integer& b) const {
    return meets_carry(operation_, a, b, rules_.carry);
}

MathQuestion StepSpace::make(Integer a, Integer b) const {
    // ÷ spaces run over divisor a and quotient b (exact and table) or dividend a and divisor b
    // (remainder).
    if (operation_ == Operation::divide && rules_.division != DivisionRule::remainder) {
        Integer dividend = a * b;
        return MathQuestion(std::move(dividend), std::move(a), std::string(symbols::divide));
    }
    return MathQuestion(std::move(a), std::move(b), std::string(symbol_of(operation_)));
}

template <typename Visit>
bool StepSpace::for_each(std::size_t budget, Visit&& visit) const {
    // Each operation's candidates as rows: a from a_lo to a_hi, b from row_lo(a) to row_hi(a).
    Integer a_lo = lo_, a_hi = hi_;
    auto row = [&](const Integer& a, Integer& b_lo, Integer& b_hi) {
        b_lo = lo_;
        b_hi = hi_;
        switch (operation_) {
            case Operation::add:
                if (rules_.within) {
                    b_lo = std::max(b_lo, Integer(lo_ - a));
                    b_hi = std::min(b_hi, Integer(hi_ - a));
                }
                break;
            case Operation::subtract:
                b_hi = std::min(b_hi, a);
                if (rules_.within) {
                    b_lo = std::max(b_lo, Integer(a - hi_));
                    b_hi = std::min(b_hi, Integer(a - lo_));
                }
                break;
            case Operation::multiply:
                if (rules_.within && a > 0) {
                    b_lo = std::max(b_lo, ceil_div(lo_, a));
                    b_hi = std::min(b_hi, floor_div(hi_, a));
                } else if (rules_.within && lo_ > 0) {
                    b_hi = b_lo - 1;  // a product 0 lies below the range
                }
                break;
            case Operation::divide:
                if (rules_.division == DivisionRule::exact) {  // a divisor, b quotient
                    b_lo = rules_.within ? std::max(Integer(1), lo_) : Integer(1);
                    b_hi = std::min(Integer(hi_ / a), Integer(max_quotient));
                } else if (rules_.division == DivisionRule::table) {
                    if (rules_.within) {
                        b_lo = std::max(b_lo, ceil_div(lo_, a));
                        b_hi = std::min(b_hi, floor_div(hi_, a));
                    }
                } else {  // a dividend, b divisor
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
        a_hi = std::min(a_hi, Integer(hi_ - lo_));
    }
    if (rules_.within && operation_ == Operation::subtract) {
        a_lo = std::max(a_lo, Integer(2 * lo_));  // b >= lo and a - b >= lo
    }
    if (operation_ == Operation::divide) {
        if (rules_.division == DivisionRule::exact) a_lo = std::max(Integer(2), lo_);
        if (rules_.division == DivisionRule::table) a_lo = std::max(Integer(1), lo_);
        if (rules_.division == DivisionRule::remainder) a_lo = std::max(Integer(3), lo_);
    }
    if (rules_.within &&
        (operation_ == Operation::multiply ||
         (operation_ == Operation::divide && rules_.division == DivisionRule::table))) {
        if (a_lo > 0 && lo_ > 0) a_hi = std::min(a_hi, Integer(hi_ / lo_));
    }
    std::size_t visits = 0;
    Integer b_lo, b_hi;
    for (Integer a = a_lo; a <= a_hi; ++a) {
        if (++visits > budget) return false;
        row(a, b_lo, b_hi);
        for (Integer b = b_lo; b <= b_hi; ++b) {
            if (++visits > budget) return false;
            if (operation_ == Operation::divide && rules_.division == DivisionRule::remainder) {
                if (a % b == 0) continue;
                if (rules_.within && a / b < lo_) continue;
            }
            if (!qualifies(a, b)) continue;
            if (!visit(a, b)) return true;
        }
    }
    return true;
}

bool StepSpace::empty() const {
    if (counted_) return counted_->count() == 0;
    if (rows_) return rows_->count() == 0;
    return small_ && small_->empty();
}

std::optional<std::vector<MathQuestion>> StepSpace::list(std::size_t limit) const {
    if (counted_) return list_numbered(*counted_, limit);
    if (rows_) return list_numbered(*rows_, limit);
    std::vector<MathQuestion> questions;
    bool too_many = false;
    const bool finished =
        for_each(list_budget + 4 * limit, [&](const Integer& a, const Integer& b) {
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

std::optional<Integer> StepSpace::count() const {
    if (counted_) return counted_->count();
    if (rows_) return rows_->count();
    if (small_) return Integer(small_->size());
    return std::nullopt;
}

MathQuestion StepSpace::draw(RandomSource& random) const {
    if (counted_) {
        if (counted_->count() == 0) throw QuestionSettingsError(counted_->why_empty());
        return counted_->unrank(random.uniform(0, counted_->count() - 1));
    }
    if (rows_) {
        if (rows_->count() == 0) throw QuestionSettingsError(rows_->why_empty());
        return rows_->unrank(random.uniform(0, rows_->count() - 1));
    }
    if (small_) {
        if (small_->empty()) throw QuestionSettingsError(why_empty());
        return (*small_)[random.index(small_->size())];
    }
    // A large space: uniform proposals over a superset, kept when they qualify, so the kept ones
    // are uniform over the space.
    const bool product_rows =
        operation_ == Operation::multiply ||
        (operation_ == Operation::divide && rules_.division == DivisionRule::table);
    for (int tries = 0; tries < most_rejections; ++tries) {
        Integer a, b;
        if (product_rows && rules_.within) {
            Integer pick = random.uniform(0, blocks_total_ - 1);
            const Block* chosen = &blocks_.back();
            for (const Block& block : blocks_) {
                if (pick < block.area) {
                    chosen = &block;
                    break;
                }
                pick -= block.area;
            }
            a = random.uniform(chosen->a_first, chosen->a_last);
            b = random.uniform(lo_, chosen->b_last);
            const Integer product = a * b;
            if (product > hi_ || product < lo_) continue;
        } else if (operation_ == Operation::divide && rules_.division == DivisionRule::exact) {
            a = random.uniform(std::max(Integer(2), lo_), hi_);
            b = random.uniform(rules_.within ? std::max(Integer(1), lo_) : Integer(1),
                               Integer(max_quotient));
            if (a * b > hi_) continue;
        } else if (operation_ == Operation::divide && rules_.division == DivisionRule::remainder) {
            // With the result rule a quotient of at least lo needs a divisor of at most hi / lo.
            const Integer largest_divisor = rules_.within && lo_ > 0
                                                ? std::min(Integer(hi_ - 1), Integer(hi_ / lo_))
                                                : Integer(hi_ - 1);
            a = random.uniform(std::max(Integer(3), lo_), hi_);
            b = random.uniform(2, largest_divisor);
            if (b >= a || a % b == 0 || (rules_.within && a / b < lo_)) continue;
        } else if (product_rows) {  // table division without the result rule
            a = random.uniform(std::max(Integer(1), lo_), hi_);
            b = random.uniform(lo_, hi_);
        } else if (rules_.within && lo_ >= 0) {
            // The sums a + b <= hi and the differences a - b >= lo of operands from lo up form a
            // triangle of side m = hi - 2 lo + 1: rank t gives row i and place j <= i.
            const Integer side = hi_ - 2 * lo_ + 1;
            if (side <= 0) throw QuestionSettingsError(why_empty());
            const Integer t = random.uniform(0, side * (side + 1) / 2 - 1);
            const Integer i = (boost::multiprecision::sqrt(Integer(8 * t + 1)) - 1) / 2;
            const Integer j = t - i * (i + 1) / 2;
            if (operation_ == Operation::add) {
                a = lo_ + j;
                b = lo_ + i - j;
            } else {
                a = 2 * lo_ + i;
                b = lo_ + j;
            }
        } else {
            a = random.uniform(lo_, hi_);
            b = random.uniform(lo_, hi_);
            if (operation_ == Operation::subtract && a < b) continue;
            if (rules_.within) {
                const Integer result =
                    operation_ == Operation::add ? Integer(a + b) : Integer(a - b);
                if (result < lo_ || result > hi_) continue;
            }
        }
        if (!qualifies(a, b)) continue;
        return make(std::move(a), std::move(b));
    }
    throw QuestionSettingsError("按这些设置很难找到" + std::string(symbol_of(operation_)) +
                                " 题：试了 " + std::to_string(most_rejections) +
                                " 次都不符合，请放宽范围或选项");
}

std::string StepSpace::why_empty() const {
    if (counted_) return counted_->why_empty();
    if (rows_) return rows_->why_empty();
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
    if (!reasons.empty()) reasons = "（" + reasons.substr(0, reasons.size() - 3) + "）";
    if (operation_ == Operation::divide && rules_.division == DivisionRule::remainder) {
        return "按这些设置出不了有余数除法题" + reasons + "：被除数须在 " + range +
               " 之间且至少为 3，除数从 2 到比被除数小 1";
    }
    return "按这些设置出不了" + what + "题" + reasons + "：运算数在 " + range + " 之间";
}

}  // namespace mathpractice
