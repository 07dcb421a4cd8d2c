/*
 * Draws decimal questions of up to three kinds: plain, with a blank, and of two steps. The
 * constructor fixes the kinds and, for two steps, the pairs of operations that can be drawn; draw
 * then picks a kind for each question and draw_kind retries until an attempt fits. Single
 * equations come from the shared plan, and try_two_step adds a third number chosen from the range
 * that suits the outer step. Values stay exact, as fractions or as integers in units of
 * 10^-places, and become text only at the end. Settings that give no question end in a
 * QuestionSettingsError.
 */
#include "questions/decimal_kinds.hpp"

#include "questions/decimal_number.hpp"
#include "questions/kind_draws.hpp"
#include "questions/operand_ranges.hpp"

#include <algorithm>
#include <string>
#include <unordered_set>

namespace mathpractice {
namespace {

// Tries of one question before the settings count as impossible.
constexpr int most_tries = 10'000;
// Repeats in a row after which a unique search gives up.
constexpr int most_repeats = 2'000;
// Divisors up to this many are looked at one by one; larger ranges are probed at random.
constexpr std::uint64_t listed_divisors = 200'000;
// After this many misses draw_divisor gives nothing, even if a divisor exists; the caller counts
// that as one failed attempt.
constexpr int divisor_probes = 64;

// Integer division cuts toward zero, so a negative inexact quotient needs one less: -7 / 2 gives
// -3 with a remainder, hence -4. b must not be 0.
Integer floor_div(const Integer& a, const Integer& b) {
    Integer q = a / b;
    if (a % b != 0 && ((a < 0) != (b < 0))) --q;
    return q;
}

// Rounding up is rounding down with the sign turned: for 7 and 2, floor_div(-7, 2) is -4, so the
// result is 4.
Integer ceil_div(const Integer& a, const Integer& b) { return -floor_div(-a, b); }

Integer power_of_ten(int places) {
    Integer p = 1;
    for (int i = 0; i < places; ++i) p *= 10;
    return p;
}

// The value in units of 10^-places, when it has at most that many places.
std::optional<Integer> units_of(const Fraction& value, int places) {
    // 3/8 with 3 places gives 3000 / 8 = 375 units. With 2 places 300 / 8 leaves a remainder, so
    // there is no value.
    const Integer scaled = value.numerator() * power_of_ten(places);
    if (scaled % value.denominator() != 0) return std::nullopt;
    return scaled / value.denominator();
}

// The result of units_of is used untested, so max_places must be enough to write the value
// exactly.
std::string text_of(const Fraction& value, int max_places) {
    return decimal_text(Decimal(*units_of(value, max_places), max_places));
}

// A uniform divisor of w (w >= 1) from lo..hi, other than `skip`; nothing when none is found.
std::optional<Integer> draw_divisor(const Integer& w, const Integer& lo, const Integer& hi,
                                    const Integer& skip, RandomSource& random) {
    if (lo > hi) return std::nullopt;
    // In a wide range, random values are tried until one divides w. Each divisor is equally likely
    // to be hit, so the draw stays uniform. lo must be at least 1, or the remainder could divide
    // by zero.
    if (hi - lo >= listed_divisors) {
        for (int i = 0; i < divisor_probes; ++i) {
            const Integer d = random.uniform(lo, hi);
            if (d != skip && w % d == 0) return d;
        }
        return std::nullopt;
    }
    std::vector<Integer> divisors;
    for (Integer d = lo; d <= hi; ++d) {
        if (d != skip && w % d == 0) divisors.push_back(d);
    }
    if (divisors.empty()) return std::nullopt;
    return divisors[random.index(divisors.size())];
}

}  // namespace

DecimalKindDraws::DecimalKindDraws(const GenerationOptions& options,
                                   std::shared_ptr<const ExactPlan> plan)
    : options_(options), plan_(std::move(plan)), scale_(power_of_ten(options.numbers.decimals)) {
    // Repeated operators are kept here for picking; the list of distinct ones below is only for
    // finding pairs.
    for (const std::string& symbol : plan_->operators()) entries_.push_back(*operation_of(symbol));
    const bool others = options.blank || options.steps == 2;
    // Plain is added when it is asked for or when nothing else is, so kinds_ is never empty and
    // draw can pick from it.
    if (options.plain || !others) kinds_.push_back(QuestionKind::plain);
    if (options.blank) kinds_.push_back(QuestionKind::blank);
    if (options.steps == 2) kinds_.push_back(QuestionKind::two_step);
    // The rest prepares two-step questions only; the other kinds skip the refusal of a negative
    // lower bound.
    if (options.steps != 2) return;

    if (plan_->lo() < 0) {
        throw QuestionSettingsError("两步混合运算的每一步都不能为负数，范围 " +
                                    to_decimal(plan_->lo()) + " 到 " + to_decimal(plan_->hi()) +
                                    " 却含有负数");
    }
    std::vector<Operation> distinct;
    for (const Operation operation : entries_) {
        if (std::find(distinct.begin(), distinct.end(), operation) == distinct.end()) {
            distinct.push_back(operation);
        }
    }
    // The callback tries one pair on this object while it is still being built, so try_two_step
    // may use options_, plan_ and scale_, but not pairs_, which this call fills.
    pairs_ = drawable_pairs(distinct, options.brackets, options.within, "小数",
                            [this](Operation first, Operation second, RandomSource& random) {
                                return try_two_step(first, second, random).has_value();
                            });
}

// Makes one attempt. Nothing means that these draws did not fit and the caller may try again; it
// does not prove the settings impossible.
std::optional<Question> DecimalKindDraws::try_two_step(Operation first, Operation second,
                                                       RandomSource& random) const {
    const std::optional<TwoStepShape> shape = draw_shape(first, second, options_.brackets, random);
    if (!shape) return std::nullopt;
    const Brackets brackets = shape->brackets;
    const bool inner_left = shape->inner_left;
    const Operation inner_operation = shape->inner;
    const Operation outer = shape->outer;
    // The inner step is an equation of the plan, under its range rule.
    const ExactQuestion inner = plan_->draw_one(std::string(symbol_of(inner_operation)), random);
    const Fraction& v = inner.answer;
    // The inner result is an intermediate value of the question, and no step may be negative.
    if (v < Fraction(0)) return std::nullopt;

    const int places = options_.numbers.decimals;
    const bool within = options_.within;
    const Integer& lo = plan_->lo();
    const Integer& hi = plan_->hi();
    // The third number t in units of 10^-places (10^-2·places for a dividend).
    Integer t_lo = lo * scale_;
    // With a range of 1 to 10 and 2 places, t starts out between 100 and 1000 units.
    Integer t_hi = hi * scale_;
    int t_places = places;
    std::optional<Integer> t;
    // The least value the outer step may have: the lower bound under the range rule, otherwise 0.
    const Fraction bottom = within ? Fraction(lo) : Fraction(0);
    switch (outer) {
        case Operation::add:
            if (within) {
                // Rounded down so the sum stays within hi: with hi 10, v 3.456 and 2 places, 654.4
                // units allow at most 654, or 6.54. No lower limit is needed, as v is not
                // negative.
                const Fraction room = (Fraction(hi) - v) * Fraction(scale_);
                t_hi = std::min(t_hi, floor_div(room.numerator(), room.denominator()));
            }
            break;
        case Operation::subtract: {
            if (inner_left) {  // v - t
                const Fraction room = (v - bottom) * Fraction(scale_);
                t_hi = std::min(t_hi, floor_div(room.numerator(), room.denominator()));
            } else {  // t - v
                // Here t must be at least v plus the least result, so the limit is rounded up.
                const Fraction least = (v + bottom) * Fraction(scale_);
                t_lo = std::max(t_lo, ceil_div(least.numerator(), least.denominator()));
            }
            break;
        }
        case Operation::multiply:
            if (within) {
                if (v == Fraction(0)) {
                    // A product with 0 is 0, which a positive lower bound rules out. If 0 is
                    // allowed, any t in the range will do.
                    if (lo > 0) return std::nullopt;
                } else {
                    // Dividing the bounds by v gives the limits of t, rounded inwards: v = 2.5, a
                    // range of 1 to 10 and 1 place allow 4 to 40 units, or 0.4 to 4.
                    const Fraction least = Fraction(lo * scale_) / v;
                    const Fraction most = Fraction(hi * scale_) / v;
                    t_lo = std::max(t_lo, ceil_div(least.numerator(), least.denominator()));
                    t_hi = std::min(t_hi, floor_div(most.numerator(), most.denominator()));
                }
            }
            break;
        case Operation::divide:
            if (v == Fraction(0)) return std::nullopt;
            if (inner_left) {  // v ÷ t: t divides v·10^2·places, so the quotient has `places`
                // The quotient in units is w divided by t in units. With 1 place, v = 1.2 gives w
                // = 120; t = 0.8 is 8 units, and 120 / 8 = 15 units, or 1.5.
                const std::optional<Integer> w = units_of(v, 2 * places);
                if (!w) return std::nullopt;
                // The lower limit of 1 keeps out a zero divisor, and skipping scale_ keeps out
                // division by exactly 1.
                t = draw_divisor(*w, std::max(t_lo, Integer(1)), t_hi, scale_, random);
                if (!t) return std::nullopt;
            } else {  // t ÷ v: t = v × k, k of `places` places, t of at most twice as many
                // Choosing the quotient first makes the division come out even. For v = 0.5, a
                // range of 1 to 10 and 1 place, k lies between 20 and 200 units before the limit
                // on quotients.
                const Fraction least = Fraction(lo * scale_) / v;
                const Fraction most = Fraction(hi * scale_) / v;
                Integer k_lo =
                    std::max(Integer(1), ceil_div(least.numerator(), least.denominator()));
                Integer k_hi = std::min(Integer(max_quotient * scale_),
                                        floor_div(most.numerator(), most.denominator()));
                if (within) {
                    k_lo = std::max(k_lo, Integer(lo * scale_));
                    k_hi = std::min(k_hi, Integer(hi * scale_));
                }
                if (k_lo > k_hi) return std::nullopt;
                // With v = 1.2 and k = 15 at 1 place, the dividend is 1.2 × 1.5 = 1.8.
                const Fraction dividend = v * Fraction(random.uniform(k_lo, k_hi), scale_);
                t_places = 2 * places;
                t = units_of(dividend, t_places);
                // If v is itself a product, it can have so many places that the dividend needs
                // more than t_places; the attempt then fails.
                if (!t) return std::nullopt;
            }
            break;
    }
    // Division has already chosen t. The other operations draw it here, unless their limits have
    // left no value.
    if (!t) {
        if (t_lo > t_hi) return std::nullopt;
        t = random.uniform(t_lo, t_hi);
    }
    const Fraction third(*t, power_of_ten(t_places));
    const Fraction& left = inner_left ? v : third;
    const Fraction& right = inner_left ? third : v;
    const Fraction value = exact_result(left, symbol_of(outer), right);
    // The limits above do not cover every case: v - t can still exceed hi, and v ÷ t was chosen
    // for divisibility alone.
    if (value < bottom || (within && value > Fraction(hi))) return std::nullopt;
    if (outer == Operation::divide) {
        // At most `places` places and at most max_quotient, as a division of one step.
        if (!units_of(value, places) || value > Fraction(max_quotient)) return std::nullopt;
    }
    std::string t_text = text_of(third, t_places);
    // The numbers go in reading order, so the inner pair comes first or last depending on the side
    // of the inner step.
    std::vector<std::string> numbers =
        inner_left ? std::vector<std::string>{inner.num1_text, inner.num2_text, std::move(t_text)}
                   : std::vector<std::string>{std::move(t_text), inner.num1_text, inner.num2_text};
    // Products of products have the most places: three times the chosen ones.
    return Question::decimal_two_step(std::move(numbers), first, second, brackets,
                                      text_of(value, 4 * places));
}

// Blank and two-step questions are drawn again until one fits or the tries run out; a plain one
// takes the plan's first draw.
Question DecimalKindDraws::draw_kind(QuestionKind kind, RandomSource& random) const {
    switch (kind) {
        case QuestionKind::blank:
            for (int t = 0; t < most_tries; ++t) {
                const Operation operation = random.pick(entries_);
                ExactQuestion q = plan_->draw_one(std::string(symbol_of(operation)), random);
                // Place 0 hides the left number and 1 the right one. Left is the default, and
                // BlankPlace::any draws the place anew for each attempt.
                std::size_t place = options_.blank == BlankPlace::right ? 1 : 0;
                if (options_.blank == BlankPlace::any) place = random.index(2);
                // "□ × 0 = 0" has no one answer.
                const Fraction& shown = place == 0 ? q.num2 : q.num1;
                if (operation == Operation::multiply && shown == Fraction(0)) continue;
                return Question::decimal_blank(std::move(q), place);
            }
            break;
        case QuestionKind::two_step:
            for (int t = 0; t < most_tries; ++t) {
                const Operation first = random.pick(entries_);
                const Operation second = random.pick(entries_);
                // Pairs that the constructor did not list are passed over, and each of them uses
                // up a try.
                if (std::find(pairs_.begin(), pairs_.end(), std::pair(first, second)) ==
                    pairs_.end()) {
                    continue;
                }
                if (auto q = try_two_step(first, second, random)) return std::move(*q);
            }
            break;
        default: {
            const std::string& symbol = random.pick(plan_->operators());
            return Question::exact(plan_->draw_one(symbol, random));
        }
    }
    // Only an exhausted loop leads here, since the plain case returns from the switch.
    throw QuestionSettingsError(
        "按这些设置很难出" +
        std::string(kind == QuestionKind::blank ? "填空题" : "两步混合运算题") + "：试了 " +
        std::to_string(most_tries) + " 次都不符合，请放宽范围或选项");
}

// Returns exactly count questions or throws; a short list is never handed back.
std::vector<Question> DecimalKindDraws::draw(std::size_t count, RandomSource& random) const {
    std::vector<Question> questions;
    questions.reserve(count);
    std::unordered_set<std::string> texts;
    int repeats = 0;
    while (questions.size() < count) {
        Question q = draw_kind(random.pick(kinds_), random);
        // The text is recorded before q is moved into the list. Without the unique option the set
        // stays empty and repeats are kept.
        if (options_.unique && !texts.insert(q.text()).second) {
            if (++repeats == most_repeats) {
                throw QuestionSettingsError(
                    "不重复的题目不够：按这些设置只找到 " + std::to_string(questions.size()) +
                    " 道不同的题目，少于要出的 " + std::to_string(count) + " 道");
            }
            continue;
        }
        // Only repeats in a row count, so a long search goes on as long as new questions still
        // turn up.
        repeats = 0;
        questions.push_back(std::move(q));
    }
    return questions;
}

}  // namespace mathpractice
