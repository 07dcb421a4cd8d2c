/*
 * Lays out the single steps whose two operands have ranges and multiples of their own, so that
 * they can be counted, listed and drawn. The constructor cuts the space into rows, each fixing one
 * operand and counting the values the other may take, with running totals that turn a rank into a
 * question. It also settles how the space is held: as a checked list when a carry rule applies to
 * few candidates, as numbered rows, or as a plain rectangle when both operands have too many
 * values. The other methods look at the list first and then at `numbered_`, and they change
 * nothing.
 */
#include "questions/sized_steps.hpp"

#include "questions/divisor_rows.hpp"
#include "questions/integer_math.hpp"
#include "questions/question_space.hpp"
#include "questions/step_candidates.hpp"

#include <algorithm>
#include <utility>

namespace mathpractice {
namespace {

// Candidates that a carry rule is checked against one by one when the plan is made.
constexpr std::size_t carry_list_size = 200'000;
// Candidates a list may look at before it gives up.
constexpr std::size_t list_budget = 4'000'000;
// Proposals in a row that a draw may reject before it gives up.
constexpr int most_rejections = 1'000'000;

// An empty range counts as 0 however far the bounds have crossed, so narrowing may overshoot
// freely. 3..5 counts as 3.
Integer values_in(const Integer& lo, const Integer& hi) {
    return lo > hi ? Integer(0) : Integer(hi - lo + 1);
}

// The units u with u × n in the range.
OperandRange units_of(const OperandRange& range, const Integer& n) {
    // Both ends round inward: for 10..25 and n = 4 the units are 3..6, meaning 12..24. A range
    // without a multiple comes out crossed, as 5..7 does with units 2..1. `n` must be positive.
    return OperandRange{ceil_div(range.lo, n), floor_div(range.hi, n)};
}

// lo..hi narrowed to the values v with k × v in low..high; k may be any sign.
void keep_product(Integer& lo, Integer& hi, const Integer& k, const Integer& low,
                  const Integer& high) {
    if (k > 0) {
        lo = std::max(lo, ceil_div(low, k));
        hi = std::min(hi, floor_div(high, k));
    } else if (k < 0) {
        // Dividing by a negative number turns the comparison round, so the bounds trade places.
        // For k = -3 and products in -10..6, v runs from -2 to 3.
        lo = std::max(lo, ceil_div(high, k));
        hi = std::min(hi, floor_div(low, k));
    } else if (low > 0 || high < 0) {
        hi = lo - 1;  // every product is 0, outside the range
    }
}

// The units u of multiple n with u × n in low..high, narrowed within lo..hi.
void keep_values(Integer& lo, Integer& hi, const Integer& n, const Integer& low,
                 const Integer& high) {
    // Unlike `keep_product`, this relies on `n` being positive, so the bounds keep their order.
    lo = std::max(lo, ceil_div(low, n));
    hi = std::min(hi, floor_div(high, n));
}

std::string operation_name(Operation operation, DivisionRule division) {
    switch (operation) {
        case Operation::add:
            return "加法";
        case Operation::subtract:
            return "减法";
        case Operation::multiply:
            return "乘法";
        case Operation::divide:
            break;
    }
    return division == DivisionRule::remainder ? "有余数除法" : "除法";
}

}  // namespace

SizedSteps::SizedSteps(Operation operation, const Integer& min_val, const Integer& max_val,
                       DigitLimit digits, const StepRules& rules, const OperandSizes& sizes)
    : operation_(operation), rules_(rules), sizes_(sizes) {
    const bool divide = operation == Operation::divide;
    if (divide && rules.division == DivisionRule::table) {
        throw QuestionSettingsError(
            "表内除法的除数和商取自最小值到最大值，不能再与第一个数、第二个数、商的范围或倍数"
            "一起选；要表内除法，请用第二个数范围和商的范围来定");
    }
    const bool remainder = divide && rules.division == DivisionRule::remainder;
    const OperandRange own = operation == Operation::add || operation == Operation::subtract
                                 ? shared_operand_range(min_val, max_val, digits)
                             : operation == Operation::multiply
                                 ? multiplication_range(min_val, max_val, digits)
                                 : division_range(min_val, max_val, digits);
    // A range given for an operand replaces the usual one as a whole, while the result range is
    // still derived from `min_val` and `max_val`.
    first_ = sizes.first ? OperandRange{sizes.first->lo, sizes.first->hi} : own;
    second_ = sizes.second ? OperandRange{sizes.second->lo, sizes.second->hi} : own;
    result_ = shared_operand_range(min_val, max_val, digits);
    if (divide) {
        // Dividends are not negative; divisors at least 2, or 1 when the second range asks.
        first_.lo = std::max(first_.lo, Integer(0));
        // Division by 1 leaves no remainder, so remainder division starts at 2 even when a second
        // range is given. The floor also keeps divisors positive, as the row arithmetic needs.
        const Integer smallest = remainder || !sizes.second ? 2 : 1;
        second_.lo = std::max(second_.lo, smallest);
        if (rules.divisors) {
            // This can only narrow the divisors further. If nothing is left, the row count is 0
            // and the space reports itself as empty.
            second_.lo = std::max(second_.lo, rules.divisors->lo);
            second_.hi = std::min(second_.hi, rules.divisors->hi);
        }
    }
    carried_ = rules.carry != CarryRule::any &&
               (operation == Operation::add || operation == Operation::subtract);
    // Checked after the operand ranges are final and before any row is built. If both ranges go
    // below 0, the error names the first operand's.
    if (carried_ && (first_.lo < 0 || second_.lo < 0)) {
        const OperandRange& negative = first_.lo < 0 ? first_ : second_;
        throw negative_operands(operation, negative.lo, negative.hi);
    }

    const OperandRange xs = units_of(first_, sizes.first_multiple);
    const OperandRange ys = units_of(second_, sizes.second_multiple);
    const Integer width = values_in(xs.lo, xs.hi);
    const Integer height = values_in(ys.lo, ys.hi);
    // Division solves for the dividend of a given divisor, and `even` gives each usable second
    // operand the same weight, so both need rows by the second operand. Otherwise the shorter side
    // makes the rows: 900 first values and 9 second values give 9 rows.
    by_second_ = divide || sizes.even || height <= width;
    const OperandRange& rows = by_second_ ? ys : xs;
    const Integer row_count = values_in(rows.lo, rows.hi);
    row_lo_ = rows.lo;
    if (row_count > max_divisor_rows) {
        // These two cannot fall back on the rectangle, since their rows must follow the second
        // operand. In the other cases the rows are the shorter side, so reaching this point means
        // both sides exceed the limit.
        if (divide || sizes.even) {
            throw QuestionSettingsError(
                std::string(divide ? "除数" : "第二个数") + "太多：按这些设置有 " +
                to_decimal(row_count) + " 个可用的" + (divide ? "除数" : "第二个数") + "，最多 " +
                std::to_string(max_divisor_rows) + " 个，请缩小第二个数范围");
        }
        numbered_ = false;  // both operands have very many values
        // Counts all pairs before the rules reject some, so it may be more than the number of
        // questions. `count()` gives it out only where nothing is rejected.
        count_ = width * height;
        return;
    }
    ends_.reserve(row_count.convert_to<std::size_t>());
    rows_.reserve(ends_.capacity());
    // `ends_[i]` is the number of candidates in rows 0 to i. Row sizes 3, 0, 2 give ends 3, 3, 5
    // and open rows 0 and 2.
    for (Integer i = 0; i < row_count; ++i) {
        rows_.push_back(row(row_lo_ + i));
        // `ends_` grows last in the loop, so its size is still this row's index here.
        if (rows_.back().size > 0) open_.push_back(ends_.size());
        count_ += rows_.back().size;
        ends_.push_back(count_);
    }
    // A carry rule leaves gaps that the row totals cannot express. Checking a small space in full
    // gives an exact count and draws without rejection.
    if (carried_ && count_ <= carry_list_size) {
        std::vector<MathQuestion> questions;
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            const Row& r = rows_[i];
            for (Integer k = 0; k < r.size; ++k) {
                MathQuestion q = make(r, k);
                if (qualifies(q)) questions.push_back(std::move(q));
            }
            // The previous end is the total before this row, so a larger total means the row kept
            // at least one question. The new end may be added only after this comparison.
            if (questions.size() > (listed_ends_.empty() ? 0 : listed_ends_.back())) {
                listed_open_.push_back(i);
            }
            listed_ends_.push_back(questions.size());
        }
        // Set even when no question qualified: an empty list is how `empty()` learns that the
        // carry rule rules everything out.
        listed_ = std::move(questions);
    }
}

// A row stores the fixed operand as its value, and the other operand as consecutive numbers from
// `first` on, which `make` multiplies by the scale. Crossed bounds give size 0.
SizedSteps::Row SizedSteps::row(const Integer& unit) const {
    const Integer& n1 = sizes_.first_multiple;
    const Integer& n2 = sizes_.second_multiple;
    const bool within = rules_.within;
    const Integer& low = result_.lo;
    const Integer& high = result_.hi;
    if (operation_ == Operation::divide) {
        const Integer b = n2 * unit;
        // Quotients q: from the quotient range (or from 1), with the result rule in the range.
        Integer q_lo = sizes_.quotients ? sizes_.quotients->lo : Integer(1);
        // Stays unset without a quotient range and without the result rule; then the dividend
        // range alone limits the quotient.
        std::optional<Integer> q_hi;
        if (sizes_.quotients) q_hi = sizes_.quotients->hi;
        if (within) {
            q_lo = std::max(q_lo, low);
            q_hi = q_hi ? std::min(*q_hi, high) : high;
        }
        if (rules_.division == DivisionRule::exact) {
            // Dividend b × q in the first range and a multiple of n1: q a multiple of m.
            const Integer m = n1 / boost::multiprecision::gcd(n1, b);
            Integer lo = std::max(q_lo, ceil_div(first_.lo, b));
            Integer hi = floor_div(first_.hi, b);
            if (q_hi) hi = std::min(hi, *q_hi);
            // From here on the bounds count multiples of m. For b = 4, n1 = 10 and dividends
            // 0..50, m is 5 and quotients 1..12 become units 1..2; the scale 20 gives the
            // dividends 20 and 40.
            lo = ceil_div(lo, m);
            hi = floor_div(hi, m);
            return Row{lo, values_in(lo, hi), 1, b, b * m};
        }
        // With a remainder: dividends a above b, b not dividing a, a / b in the quotient range.
        Integer a_lo = std::max({first_.lo, Integer(b + 1), Integer(b * q_lo)});
        Integer a_hi = first_.hi;
        // The largest dividend with quotient q_hi has remainder b - 1: for b = 4 and q_hi = 5 that
        // is 23.
        if (q_hi) a_hi = std::min(a_hi, Integer(b * *q_hi + b - 1));
        const Integer t_lo = ceil_div(a_lo, n1);
        const Integer t_hi = floor_div(a_hi, n1);
        // a = n1 × t is a multiple of b exactly when p divides t.
        const Integer p = b / boost::multiprecision::gcd(n1, b);
        // When p is 1, b divides n1 and every multiple of n1 divides evenly, so the row is empty.
        // Its size 0 also keeps `make` from dividing by p - 1 = 0.
        if (t_lo > t_hi || p == 1) return Row{0, 0, p, b, n1};
        auto below = [&](const Integer& t) { return t - floor_div(t, p); };  // units 1..t
        // The allowed units before t_lo give the rank of the first one in the row. For p = 3 and
        // units 4..8 the rank is 2 and the size 6 - 2 = 4, standing for 4, 5, 7 and 8.
        const Integer first = below(t_lo - 1);
        return Row{first, below(t_hi) - first, p, b, n1};
    }
    // "+", "-" and "×": the row's operand is fixed, the other runs over its units.
    const Integer fixed = by_second_ ? Integer(n2 * unit) : Integer(n1 * unit);
    const Integer& n = by_second_ ? n1 : n2;
    const OperandRange others = units_of(by_second_ ? first_ : second_, n);
    Integer lo = others.lo;
    Integer hi = others.hi;
    switch (operation_) {
        case Operation::add:
            // The fixed operand is moved to the other side of the sum: with 37 fixed, results in
            // 0..100 and n = 5, the units reach 12, since 37 + 60 fits and 37 + 65 does not.
            if (within) keep_values(lo, hi, n, low - fixed, high - fixed);
            break;
        case Operation::subtract: {
            // first >= second, and with the result rule first - second in the range.
            const Integer bottom = within ? std::max(low, Integer(0)) : Integer(0);
            // The fixed operand is the one taken away in the first branch and the one taken from
            // in the second. For results in 10..50, a fixed 30 allows first operands 40..80, and a
            // fixed 80 allows second operands 30..70.
            if (by_second_) {
                lo = std::max(lo, ceil_div(fixed + bottom, n));
                if (within) hi = std::min(hi, floor_div(fixed + high, n));
            } else {
                hi = std::min(hi, floor_div(fixed - bottom, n));
                if (within) lo = std::max(lo, ceil_div(fixed - high, n));
            }
            break;
        }
        case Operation::multiply:
            // The fixed operand may be 0 or negative here, so this needs the version that handles
            // any sign.
            if (within) keep_product(lo, hi, fixed * n, low, high);
            break;
        case Operation::divide:
            break;
    }
    return Row{lo, values_in(lo, hi), 1, fixed, n};
}

// `offset` must lie in 0..size - 1; it is not checked here.
MathQuestion SizedSteps::make(const Row& r, const Integer& offset) const {
    const std::string symbol(symbol_of(operation_));
    const Integer k = r.first + offset;
    if (operation_ == Operation::divide) {
        if (rules_.division == DivisionRule::exact)
            return MathQuestion(r.scale * k, r.value, symbol);
        // The units p does not divide come p - 1 to every p: rank k is k / (p - 1) blocks on.
        const Integer t = k / (r.skip - 1) * r.skip + k % (r.skip - 1) + 1;
        // With skip 3, k = 3 gives t = 1 × 3 + 1 + 1 = 5: ranks 0, 1, 2, 3 stand for units 1, 2,
        // 4, 5.
        return MathQuestion(r.scale * t, r.value, symbol);
    }
    if (by_second_) return MathQuestion(r.scale * k, r.value, symbol);
    return MathQuestion(r.value, r.scale * k, symbol);
}

bool SizedSteps::qualifies(const MathQuestion& q) const {
    return meets_carry(operation_, q.num1(), q.num2(), rules_.carry);
}

MathQuestion SizedSteps::rectangle_candidate(RandomSource& random) const {
    // Both operands have very many values: proposals from the whole rectangle, kept when the
    // rules allow them.
    const OperandRange xs = units_of(first_, sizes_.first_multiple);
    const OperandRange ys = units_of(second_, sizes_.second_multiple);
    // Every pair of the rectangle is proposed with the same chance, so those that pass the rules
    // below stay equally likely.
    for (int t = 0; t < most_rejections; ++t) {
        const Integer a = sizes_.first_multiple * random.uniform(xs.lo, xs.hi);
        const Integer b = sizes_.second_multiple * random.uniform(ys.lo, ys.hi);
        MathQuestion q(a, b, std::string(symbol_of(operation_)));
        if (operation_ == Operation::subtract && a < b) continue;
        if (rules_.within && (q.answer() < result_.lo || q.answer() > result_.hi)) continue;
        if (!qualifies(q)) continue;
        return q;
    }
    throw QuestionSettingsError("按这些设置很难找到" + operation_name(operation_, rules_.division) +
                                "题：试了 " + std::to_string(most_rejections) +
                                " 次都不符合，请缩小第一个数或第二个数的范围");
}

MathQuestion SizedSteps::candidate_in(std::size_t i, RandomSource& random) const {
    // The row must not be empty, or the draw gets the range 0..-1 and throws `EmptyRangeError`.
    // Callers with `even` therefore choose from `open_`.
    return make(rows_[i], random.uniform(0, rows_[i].size - 1));
}

MathQuestion SizedSteps::candidate(RandomSource& random) const {
    // Picking the row first gives each non-empty row the same chance, whether it holds 2
    // candidates or 200; without `even`, larger rows come up more often.
    if (sizes_.even) return candidate_in(open_[random.index(open_.size())], random);
    const Integer index = random.uniform(0, count_ - 1);
    // Finds the first total above the index, which passes over empty rows. With ends 3, 3, 5 the
    // index 3 lands in row 2 at offset 0.
    const auto i = static_cast<std::size_t>(std::upper_bound(ends_.begin(), ends_.end(), index) -
                                            ends_.begin());
    return make(rows_[i], index - (i == 0 ? Integer(0) : ends_[i - 1]));
}

MathQuestion SizedSteps::draw(RandomSource& random) const {
    // Must come first, since the draws below need at least one candidate or listed question.
    if (empty()) throw QuestionSettingsError(why_empty());
    if (!numbered_) return rectangle_candidate(random);
    if (listed_) {
        if (!sizes_.even) return (*listed_)[random.index(listed_->size())];
        const std::size_t i = listed_open_[random.index(listed_open_.size())];
        // The questions of row i lie in the list from the end of the row before it up to its own
        // end.
        const std::size_t before = i == 0 ? 0 : listed_ends_[i - 1];
        return (*listed_)[before + random.index(listed_ends_[i] - before)];
    }
    if (!carried_) return candidate(random);
    // Under `even` the rejections stay inside the row drawn first, so that every row keeps its
    // weight whatever share of it the carry rule allows.
    for (int t = 0; t < most_rejections;) {
        const std::size_t i = sizes_.even ? open_[random.index(open_.size())] : std::size_t{0};
        // A row is given up after 1000 misses, so one in which the carry rule allows nothing
        // cannot use up the whole search. The inner loop advances `t`, so the limit of 1,000,000
        // covers up to 1000 rows. Without `even`, each try draws afresh from all rows.
        for (int in_row = 0; in_row < (sizes_.even ? 1000 : 1); ++in_row, ++t) {
            MathQuestion q = sizes_.even ? candidate_in(i, random) : candidate(random);
            if (qualifies(q)) return q;
        }
    }
    throw QuestionSettingsError("按这些设置很难找到" + operation_name(operation_, rules_.division) +
                                "题：试了 " + std::to_string(most_rejections) +
                                " 次都不符合进位或退位的要求，请放宽范围或选项");
}

bool SizedSteps::empty() const {
    if (listed_) return listed_->empty();
    // With a carry rule and no list this counts candidates before the rule, so a space that is not
    // empty here can still make `draw` give up.
    return count_ == 0;
}

std::optional<Integer> SizedSteps::count() const {
    if (listed_) return Integer(listed_->size());
    if (carried_) return std::nullopt;
    if (!numbered_) {
        // Subtraction and the result rule reject some pairs of the rectangle, so its area is the
        // exact count only without them.
        const bool rectangle = !rules_.within && operation_ != Operation::subtract;
        return rectangle ? std::optional(count_) : std::nullopt;
    }
    return count_;
}

std::optional<std::vector<MathQuestion>> SizedSteps::list(std::size_t limit) const {
    if (listed_) {
        if (listed_->size() > limit) return std::nullopt;
        return listed_;
    }
    // Without a carry rule the total is exact and settles the matter before any question is built.
    if (!numbered_ || (!carried_ && count_ > limit)) return std::nullopt;
    std::vector<MathQuestion> questions;
    std::size_t visits = 0;
    for (const Row& r : rows_) {
        for (Integer k = 0; k < r.size; ++k) {
            // Rejected candidates count as visits too, which bounds the time when a carry rule
            // lets few of them through.
            if (++visits > list_budget + 4 * limit) return std::nullopt;
            MathQuestion q = make(r, k);
            if (!qualifies(q)) continue;
            // Tested before adding, so a space of exactly `limit` questions is still returned and
            // one more makes the result empty.
            if (questions.size() == limit) return std::nullopt;
            questions.push_back(std::move(q));
        }
    }
    return questions;
}

std::string SizedSteps::why_empty() const {
    const bool divide = operation_ == Operation::divide;
    auto part = [](const char* name, const OperandRange& range, const Integer& multiple) {
        std::string text = std::string(name) + "在 " + range_text(range.lo, range.hi) + " 之间";
        if (multiple != 1) text += "且是 " + to_decimal(multiple) + " 的倍数";
        return text;
    };
    // The ranges named are those left after the constructor's narrowing: a divisor range given as
    // 0..5 for exact division appears as 1..5.
    std::string text =
        "按这些设置出不了" + operation_name(operation_, rules_.division) + "题：" +
        part(divide ? "第一个数（被除数）" : "第一个数", first_, sizes_.first_multiple) + "，" +
        part(divide ? "第二个数（除数）" : "第二个数", second_, sizes_.second_multiple);
    if (divide && sizes_.quotients) {
        text += "，商在 " + range_text(sizes_.quotients->lo, sizes_.quotients->hi) + " 之间";
    }
    // `row` starts quotients at 1 when no range is given for them, so the message names that bound
    // only in this case.
    if (divide && !sizes_.quotients && rules_.division == DivisionRule::exact) {
        text += "，商至少是 1";
    }
    if (operation_ == Operation::subtract) text += "，第一个数不小于第二个数";
    if (rules_.within) text += "，结果在 " + range_text(result_.lo, result_.hi) + " 之间";
    if (rules_.carry == CarryRule::none && carried_) text += "，不进位不退位";
    if (rules_.carry == CarryRule::some && carried_) text += "，有进位或退位";
    return text;
}

}  // namespace mathpractice
