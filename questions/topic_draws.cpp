/*
 * Turns the chosen topic options into random questions. The constructor refuses combinations that
 * do not work together, fixes the bounds for operands and results, and probes with a random source
 * of its own whether the range can yield a chain, an estimate or a whole-number ratio. After that
 * draw picks a kind for each question and draw_one makes it, mostly by rejection: numbers that
 * break a rule are drawn again, up to most_tries times. Numbers that pass go to the builders of
 * topic_questions, which compute the answer and the wording.
 */
#include "questions/topic_draws.hpp"

#include "questions/decimal_number.hpp"
#include "questions/distinct_questions.hpp"
#include "questions/kind_rules.hpp"
#include "questions/operand_ranges.hpp"
#include "questions/plan_probes.hpp"
#include "questions/too_few_questions.hpp"
#include "questions/topic_questions.hpp"

#include <algorithm>
#include <array>
#include <boost/integer/common_factor_rt.hpp>
#include <cstdint>
#include <numeric>
#include <string>
#include <utility>

namespace mathpractice {
namespace {

// An estimated operand has at least two digits and is not round already.
const Integer smallest_estimated = 10;
// The divisors of estimated divisions.
const Integer least_divisor = 2;
const Integer most_divisor = 9;
// Decimal ratios: tenths from 0.1 to 9.9; fraction ratios: proper fractions with these
// denominators.
constexpr std::int64_t most_tenths = 99;
constexpr std::int64_t least_denominator = 2;
constexpr std::int64_t most_denominator = 9;
// Denominators whose fractions are whole percents.
constexpr std::array<int, 7> percent_denominators{2, 4, 5, 10, 20, 25, 50};
// 约分: the fraction's denominator is its target's times 2 up to this.
constexpr std::int64_t most_factor = 5;

// Whether an operand of an estimate changes when it is rounded.
bool estimable(const Integer& n) {
    // The size test comes first because rounded_to_highest_place throws for negative numbers. 398
    // passes, since it rounds to 400; 400 and 7 do not.
    return n >= smallest_estimated && rounded_to_highest_place(n) != n;
}

// Every reduced proper fraction whose percent is whole, in a fixed order.
const std::vector<Fraction>& percent_fractions() {
    // Built on the first call and shared from then on, so the returned reference stays valid. The
    // seven denominators give 1 + 2 + 4 + 4 + 8 + 20 + 20 = 59 fractions.
    static const std::vector<Fraction> fractions = [] {
        std::vector<Fraction> list;
        for (const int d : percent_denominators) {
            for (int n = 1; n < d; ++n) {
                // Skips 2/4, already listed as 1/2; without this test such values would appear
                // several times and be picked more often.
                if (boost::integer::gcd(n, d) == 1) list.emplace_back(n, d);
            }
        }
        return list;
    }();
    return fractions;
}

// The options that these kinds do not follow, refused rather than left without effect.
void check_alone(const GenerationOptions& options) {
    if (options.equation && options.numbers.fractions != FractionKind::none) {
        throw QuestionSettingsError("解方程只出整数和小数的解，不能与分数题一起选");
    }
    const char* const refusal = "连加连减、估算、比和百分数不能与";
    if (options.blank || options.steps != 1 || options.compare || options.plain) {
        throw QuestionSettingsError(std::string(refusal) +
                                    "填空、两步混合运算、比大小或基本题一起选");
    }
    // 简便运算 alone goes with decimals: its decimal forms.
    const bool decimal_simplify =
        options.simplify && options.numbers.decimals > 0 &&
        options.numbers.fractions == FractionKind::none &&
        !(options.chain || options.estimate || options.ratio || options.percent || options.reduce ||
          options.common_denominator || options.equation);
    // 解方程 alone goes with decimals too: decimal solutions.
    const bool decimal_equation =
        options.equation && options.numbers.decimals > 0 &&
        options.numbers.fractions == FractionKind::none &&
        !(options.chain || options.estimate || options.ratio || options.percent || options.reduce ||
          options.common_denominator || options.simplify);
    if (options.numbers.active() && !decimal_simplify && !decimal_equation) {
        throw QuestionSettingsError(std::string(refusal) + "小数题或分数题一起选");
    }
    if (options.carry != CarryRule::any || options.division != DivisionRule::exact ||
        options.divisors) {
        throw QuestionSettingsError(std::string(refusal) + "进位退位、除法或除数范围的设置一起选");
    }
}

// The denominator range of 约分 and 通分, as fraction questions have it.
void check_denominators(const ExactNumberOptions& numbers) {
    const Integer& dmin = numbers.min_denominator;
    const Integer& dmax = numbers.max_denominator;
    // Later draws lean on these bounds: a least denominator of 2 keeps the numerator range 1 to
    // dmax - 1 non-empty, and the upper limit lets the denominators be converted to 64-bit
    // integers without loss.
    if (dmin < 2 || dmax > max_denominator_limit || dmin > dmax) {
        throw QuestionSettingsError("约分和通分的分母范围须在 2 到 " +
                                    std::to_string(max_denominator_limit) +
                                    " 之间，且最小分母不大于最大分母：收到 " + to_decimal(dmin) +
                                    " 到 " + to_decimal(dmax));
    }
}

}  // namespace

// Has to name the same eight options as the constructor's list of kinds: with none of them set
// kinds_ stays empty, and draw would have nothing to pick from.
bool topics_chosen(const GenerationOptions& options) {
    return options.chain || options.estimate || options.ratio || options.percent ||
           options.reduce || options.common_denominator || options.equation || options.simplify;
}

TopicDraws::TopicDraws(const GenerationOptions& options, const std::vector<Operation>& operations,
                       const Integer& min_val, const Integer& max_val, DigitLimit digits)
    : options_(options) {
    check_alone(options);
    // The order of these lines decides which kind an index drawn in draw stands for, so changing
    // it changes the questions that a given random sequence produces.
    if (options.chain) kinds_.push_back(QuestionKind::chain);
    if (options.estimate) kinds_.push_back(QuestionKind::estimate);
    if (options.ratio) kinds_.push_back(QuestionKind::ratio);
    if (options.percent) kinds_.push_back(QuestionKind::percent);
    if (options.reduce) kinds_.push_back(QuestionKind::reduce);
    if (options.common_denominator) kinds_.push_back(QuestionKind::common_denominator);
    if (options.equation) kinds_.push_back(QuestionKind::equation);
    if (options.simplify) kinds_.push_back(QuestionKind::simplify);
    if (options.reduce || options.common_denominator) check_denominators(options.numbers);

    const OperandRange range = shared_operand_range(min_val, max_val, digits);
    lo_ = range.lo;
    hi_ = range.hi;
    // Results are bounded by min_val and max_val rather than by lo_ and hi_. With a minimum of -20
    // and a maximum of 50, each step of a chain must lie in 0 to 50.
    value_lo_ = std::max(min_val, Integer(0));
    value_hi_ = max_val;
    const Integer chain_bound = Integer(1) << 61;
    if (std::max({abs(lo_), abs(hi_), abs(value_lo_), abs(value_hi_)}) <= chain_bound) {
        small_chain_ =
            SmallChain{lo_.convert_to<std::int64_t>(), hi_.convert_to<std::int64_t>(),
                       value_lo_.convert_to<std::int64_t>(), value_hi_.convert_to<std::int64_t>()};
    }
    RandomSource probe(probe_seed);
    // Calls attempt until it succeeds, at most probe_tries times. False therefore means that no
    // question turned up, not that none can exist.
    const auto found = [&](auto&& attempt) {
        for (int t = 0; t < probe_tries; ++t) {
            if (attempt()) return true;
        }
        return false;
    };

    if (options.chain) {
        // Repeated entries are copied with their repeats, which keeps their weight: +, +, - makes
        // each operator of a chain + two times in three.
        for (const Operation operation : operations) {
            if (operation == Operation::add || operation == Operation::subtract) {
                chain_entries_.push_back(operation);
            }
        }
        if (chain_entries_.empty()) {
            throw QuestionSettingsError("连加连减只出加法和减法：请选 + 或 -");
        }
        // The range test short-circuits the probe, so that no number is drawn from an empty range.
        if (lo_ > hi_ || !found([&] { return try_chain(probe).has_value(); })) {
            throw QuestionSettingsError(
                "按这些设置出不了连加连减题：三个数都在范围内时，每一步的结果也要在最小值到最大值"
                "之间且不是负数");
        }
    }
    if (options.estimate) {
        estimate_entries_ = operations;
        // Each operation is probed by itself because draw_one settles on one and then retries that
        // one alone; an operation without questions would otherwise fail in the middle of a list.
        for (const Operation operation : operations) {
            if (lo_ > hi_ || !found([&] { return try_estimate(operation, probe).has_value(); })) {
                throw QuestionSettingsError(
                    "按这些设置出不了估算题：" + std::string(symbol_of(operation)) +
                    " 的运算数要在范围内，至少是两位数，而且不是已经取整的数（如 398，不是 400）");
            }
        }
    }
    // With a single denominator try_common_denominator would reject every pair. No probe is needed
    // beyond this: two different denominators p and q already give 1/p and 1/q.
    if (options.common_denominator &&
        options.numbers.min_denominator == options.numbers.max_denominator) {
        throw QuestionSettingsError("通分题需要至少两个不同的分母：分母范围只有 " +
                                    to_decimal(options.numbers.min_denominator));
    }
    if (options.equation && options.numbers.decimals > 0) {
        decimal_equations_.emplace(operations, options.numbers.decimals, lo_, hi_);
    } else if (options.equation) {
        equations_.emplace(operations, lo_, hi_);
    }
    if (options.simplify) simplified_.emplace(options.numbers.decimals, lo_, hi_);
    if (options.ratio) {
        // A failed probe is no error here: draw_ratio then leaves whole numbers out and uses
        // tenths and proper fractions.
        whole_ratios_ = lo_ <= hi_ && found([&] { return try_whole_ratio(probe).has_value(); });
    }
}

// Picks the two operators independently, then rejects unless both the first step and the final
// value lie within the result bounds. For operands and results in 1 to 20, 15 + 8 = 23 is dropped
// before a third number is drawn, while 15 - 8 + 6 passes with 7 and then 13.
std::optional<Question> TopicDraws::try_chain(RandomSource& random) const {
    const Operation first = random.pick(chain_entries_);
    const Operation second = random.pick(chain_entries_);
    if (small_chain_) {
        // The same draws in machine words: three numbers of ±2^61 add up within 2^63.
        const SmallChain& r = *small_chain_;
        const auto apply = [](Operation operation, std::int64_t x, std::int64_t y) {
            return operation == Operation::add ? x + y : x - y;
        };
        const std::int64_t a = random.uniform_int64(r.lo, r.hi);
        const std::int64_t b = random.uniform_int64(r.lo, r.hi);
        const std::int64_t step = apply(first, a, b);
        if (step < r.value_lo || step > r.value_hi) return std::nullopt;
        const std::int64_t c = random.uniform_int64(r.lo, r.hi);
        const std::int64_t value = apply(second, step, c);
        if (value < r.value_lo || value > r.value_hi) return std::nullopt;
        return chain_question(a, first, b, second, c);
    }
    Integer a = random.uniform(lo_, hi_);
    Integer b = random.uniform(lo_, hi_);
    const auto fits = [this](const Integer& v) { return v >= value_lo_ && v <= value_hi_; };
    // The third number is drawn only for a first step that fits; each try still draws from the
    // whole product, so the questions that fit are equally likely.
    const Integer step = apply_operation(first, a, b);
    if (!fits(step)) return std::nullopt;
    Integer c = random.uniform(lo_, hi_);
    if (!fits(apply_operation(second, step, c))) return std::nullopt;
    return chain_question(std::move(a), first, std::move(b), second, std::move(c));
}

std::optional<Question> TopicDraws::try_estimate(Operation operation, RandomSource& random) const {
    const Integer low = std::max(lo_, smallest_estimated);
    if (low > hi_) return std::nullopt;
    Integer a = random.uniform(low, hi_);
    if (!estimable(a)) return std::nullopt;
    if (operation == Operation::divide) {
        Integer divisor = random.uniform(least_divisor, most_divisor);
        // A dividend can pass estimable and still need no rounding for its divisor: 420 rounds to
        // 400 by itself, but 420 ÷ 7 is left as 420 and therefore rejected. 423 ÷ 7 becomes 420 ÷
        // 7 and is kept.
        if (a < divisor || estimated_dividend(a, divisor) == a) return std::nullopt;
        return estimate_question(std::move(a), operation, std::move(divisor));
    }
    Integer b = random.uniform(low, hi_);
    if (!estimable(b)) return std::nullopt;
    // The rounded difference has to be above zero. 430 - 390 is rejected although it is positive,
    // as both numbers round to 400.
    if (operation == Operation::subtract &&
        rounded_to_highest_place(a) <= rounded_to_highest_place(b)) {
        return std::nullopt;
    }
    return estimate_question(std::move(a), operation, std::move(b));
}

std::optional<Question> TopicDraws::try_whole_ratio(RandomSource& random) const {
    const Integer low = std::max(lo_, Integer(1));
    if (low > hi_) return std::nullopt;
    Integer a = random.uniform(low, hi_);
    Integer b = random.uniform(low, hi_);
    // Equal terms and terms without a common factor are dropped: 12 : 18 shares 6 and passes, 7 :
    // 9 is already in simplest form.
    if (a == b || boost::integer::gcd(a, b) == 1) return std::nullopt;
    return ratio_question(*options_.ratio, Fraction(a), to_decimal(a), Fraction(b), to_decimal(b));
}

Question TopicDraws::draw_ratio(RandomSource& random) const {
    // The forms of the numbers: whole numbers from the range (when it holds a ratio), tenths
    // and proper fractions, each equally often.
    const std::size_t forms = whole_ratios_ ? 3 : 2;
    // Without whole-number ratios index(2) gives 0 or 1, and adding 1 turns that into form 1 or 2.
    // The form is drawn once, before the loop, because the forms reject at different rates and
    // redrawing it would favour those that reject less.
    const std::size_t form = random.index(forms) + (whole_ratios_ ? 0 : 1);
    for (int t = 0; t < most_tries; ++t) {
        if (form == 0) {
            if (auto q = try_whole_ratio(random)) return std::move(*q);
            continue;
        }
        if (form == 1) {
            // Values are held as counts of tenths, which keeps the tests exact. 10 and 25 pass:
            // they share 5 and just one of them, 10, is a whole number.
            const std::int64_t a = random.uniform_int64(1, most_tenths);
            const std::int64_t b = random.uniform_int64(1, most_tenths);
            // Not both whole, not equal, and sharing a factor, as "0.6 : 0.9" does.
            if (a == b || (a % 10 == 0 && b % 10 == 0) || std::gcd(a, b) == 1) continue;
            return ratio_question(*options_.ratio, Fraction(a, 10), decimal_text(Decimal(a, 1)),
                                  Fraction(b, 10), decimal_text(Decimal(b, 1)));
        }
        const std::int64_t p = random.uniform_int64(least_denominator, most_denominator);
        const std::int64_t q = random.uniform_int64(least_denominator, most_denominator);
        const std::int64_t m = random.uniform_int64(1, p - 1);
        const std::int64_t n = random.uniform_int64(1, q - 1);
        // Proper fractions in lowest terms that differ.
        if (std::gcd(m, p) != 1 || std::gcd(n, q) != 1 || (m == n && p == q)) continue;
        const Fraction left(m, p);
        const Fraction right(n, q);
        return ratio_question(*options_.ratio, left, fraction_text(left), right,
                              fraction_text(right));
    }
    throw too_hard_to_draw(QuestionKind::ratio);
}

Question TopicDraws::draw_percent(RandomSource& random) const {
    switch (random.index(3)) {
        case 0:
            return percent_question(PercentForm::decimal_to_percent, random.uniform(1, 99));
        case 1: {
            const Fraction& fraction = random.pick(percent_fractions());
            // The division leaves no remainder, because the listed denominators divide 100 and the
            // multiplication comes first: 3/20 gives 300 / 20 = 15. percent_question throws if the
            // two values disagree.
            return percent_question(PercentForm::fraction_to_percent,
                                    fraction.numerator() * 100 / fraction.denominator(), fraction);
        }
        default:
            return percent_question(PercentForm::percent_to_fraction, random.uniform(1, 99));
    }
}

// A fraction n/d over a smaller denominator: the denominator it is written over (target) from
// the denominator range, its numerator 1 .. target - 1 and the factor from 2 to most_factor,
// uniform over these triples (the numerator by rejection).
Question TopicDraws::draw_reduce(RandomSource& random) const {
    // The denominators are 100 at most (check_denominators): machine words serve.
    const auto dmax = options_.numbers.max_denominator.convert_to<std::int64_t>();
    const std::int64_t target =
        random.uniform_int64(options_.numbers.min_denominator.convert_to<std::int64_t>(), dmax);
    std::int64_t numerator = 0;
    do {
        numerator = random.uniform_int64(1, dmax - 1);
    } while (numerator >= target);
    const std::int64_t factor = random.uniform_int64(2, most_factor);
    // Target 6, numerator 5 and factor 3 ask for 15/18 over 6, answered 5. The numerator may share
    // a factor with the target, so 8/12 over 6 is possible too.
    return reduce_question(numerator * factor, target * factor, target);
}

// Two proper fractions in lowest terms with different denominators of the range, uniform over
// the ordered pairs (by rejection).
std::optional<Question> TopicDraws::try_common_denominator(RandomSource& random) const {
    // The denominators are 100 at most (check_denominators): machine words serve.
    const auto dmin = options_.numbers.min_denominator.convert_to<std::int64_t>();
    const auto dmax = options_.numbers.max_denominator.convert_to<std::int64_t>();
    const std::int64_t p = random.uniform_int64(dmin, dmax);
    const std::int64_t q = random.uniform_int64(dmin, dmax);
    // Both numerators range up to dmax - 1 and not up to p - 1 or q - 1. Every combination is thus
    // equally likely before the rejection below, which is what makes the accepted pairs uniform.
    const std::int64_t m = random.uniform_int64(1, dmax - 1);
    const std::int64_t n = random.uniform_int64(1, dmax - 1);
    if (p == q || m >= p || n >= q || std::gcd(m, p) != 1 || std::gcd(n, q) != 1) {
        return std::nullopt;
    }
    return common_denominator_question(Fraction(m, p), Fraction(n, q));
}

// Cases that retry leave the switch by break once their tries are used up and so arrive at the
// throw; the others return directly.
Question TopicDraws::draw_one(QuestionKind kind, RandomSource& random) const {
    switch (kind) {
        case QuestionKind::chain:
            for (int t = 0; t < most_tries; ++t) {
                if (auto q = try_chain(random)) return std::move(*q);
            }
            break;
        case QuestionKind::estimate: {
            // Picked outside the loop, so an operation whose numbers are often rejected keeps its
            // full share.
            const Operation operation = random.pick(estimate_entries_);
            for (int t = 0; t < most_tries; ++t) {
                if (auto q = try_estimate(operation, random)) return std::move(*q);
            }
            break;
        }
        case QuestionKind::ratio:
            return draw_ratio(random);
        case QuestionKind::reduce:
            return draw_reduce(random);
        case QuestionKind::common_denominator:
            for (int t = 0; t < most_tries; ++t) {
                if (auto q = try_common_denominator(random)) return std::move(*q);
            }
            break;
        case QuestionKind::equation:
            return decimal_equations_ ? decimal_equations_->draw(random) : equations_->draw(random);
        case QuestionKind::simplify:
            return simplified_->draw(random);
        default:
            return draw_percent(random);
    }
    throw too_hard_to_draw(kind);
}

std::vector<Question> TopicDraws::draw(std::size_t count, RandomSource& random) const {
    std::vector<Question> questions;
    questions.reserve(count);
    const auto pick_kind = [&] {
        return kinds_.size() == 1 ? kinds_.front() : kinds_[random.index(kinds_.size())];
    };
    if (!options_.unique) {
        for (std::size_t i = 0; i < count; ++i) questions.push_back(draw_one(pick_kind(), random));
        return questions;
    }
    // Each call of the lambda picks the kind afresh, so when one kind runs out of new questions
    // the others can still supply some.
    add_distinct_questions(questions, count, [&] { return draw_one(pick_kind(), random); });
    return questions;
}

}  // namespace mathpractice
