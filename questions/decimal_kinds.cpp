/*
 * Draws plain, blank and two-step decimal questions on top of an ExactPlan, which supplies every
 * single-step equation. The constructor settles which kinds are possible and, for two steps, which
 * pairs of operations can be drawn; draw() then picks a kind per question and filters repeated
 * texts. DecimalSteps adapts the plan to the shared two-step routine draw_two_step(): values are
 * exact fractions, while the third number is an integer count of small decimal units. Attempts may
 * fail and are repeated up to a limit, after which a settings problem is raised instead of looping
 * on.
 */
#include "questions/decimal_kinds.hpp"

#include "questions/decimal_number.hpp"
#include "questions/integer_math.hpp"
#include "questions/kind_rules.hpp"
#include "questions/operand_ranges.hpp"
#include "questions/too_few_questions.hpp"
#include "questions/two_steps.hpp"

#include <algorithm>
#include <string>
#include <unordered_set>

namespace mathpractice {
namespace {

// Divisors up to this many are looked at one by one; larger ranges are probed at random.
constexpr std::uint64_t listed_divisors = 200'000;
// A probed range can fail although a divisor exists; the caller then merely loses one attempt.
constexpr int divisor_probes = 64;

// The value in units of 10^-places, when it has at most that many places.
std::optional<Integer> units_of(const Fraction& value, int places) {
    // The value fits when scaling it leaves no remainder: 3/8 with three places gives 3000 / 8 =
    // 375, while with two places 300 / 8 leaves 4 and the result is nothing.
    const Integer scaled = value.numerator() * power_of_ten(places);
    if (scaled % value.denominator() != 0) return std::nullopt;
    return scaled / value.denominator();
}

// The result of units_of is dereferenced without a test, so the caller must pass a max_places
// large enough for the value.
std::string text_of(const Fraction& value, int max_places) {
    return decimal_text(Decimal(*units_of(value, max_places), max_places));
}

// A uniform divisor of w (w >= 1) from lo..hi, other than `skip`; nothing when none is found.
std::optional<Integer> draw_divisor(const Integer& w, const Integer& lo, const Integer& hi,
                                    const Integer& skip, RandomSource& random) {
    // lo must be at least 1, because each candidate is used as a modulus. For w = 12, a range of 1
    // to 6 and skip = 1, the listed divisors are 2, 3, 4 and 6, each equally likely.
    if (lo > hi) return std::nullopt;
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
    // Repeats are kept on purpose: random.pick() over entries_ then chooses an operation as often
    // as it was entered.
    for (const std::string& symbol : plan_->operators()) entries_.push_back(*operation_of(symbol));
    const bool others = options.blank || options.steps == 2;
    // Plain questions are also the fallback when neither blanks nor two steps are chosen, so
    // kinds_ is not empty and draw() can pick from it.
    if (options.plain || !others) kinds_.push_back(QuestionKind::plain);
    if (options.blank) kinds_.push_back(QuestionKind::blank);
    if (options.steps == 2) kinds_.push_back(QuestionKind::two_step);
    // pairs_ stays empty here, which is harmless to the draws because two_step is then absent from
    // kinds_ as well.
    if (options.steps != 2) return;

    check_two_step_range(plan_->lo(), plan_->hi());
    // Each pair needs probing only once, so repeated entries are dropped for the probe while
    // entries_ keeps their weight.
    std::vector<Operation> distinct;
    for (const Operation operation : entries_) {
        if (std::find(distinct.begin(), distinct.end(), operation) == distinct.end()) {
            distinct.push_back(operation);
        }
    }
    // The probe runs the same try_two_step() that later draws use, so a pair is judged by the very
    // rules it must meet. It already reads plan_ and options_, which the initialisers have set by
    // this point.
    pairs_ = drawable_pairs(distinct, options.brackets, options.within, "小数",
                            [this](Operation first, Operation second, RandomSource& random) {
                                return try_two_step(first, second, random).has_value();
                            });
}

namespace {

// Decimals of `places` places for the two-step draws: the inner step an equation of the plan,
// the third number in units of 10^-places (10^-2·places for a dividend).
class DecimalSteps {
  public:
    using Value = Fraction;
    using Inner = ExactQuestion;

    // Keeps a reference to the plan, so the plan must outlive this object; the range ends are
    // copied as fractions for exact comparison.
    DecimalSteps(const ExactPlan& plan, int places, bool within)
        : plan_(plan),
          places_(places),
          within_(within),
          scale_(power_of_ten(places)),
          lo_(plan.lo()),
          hi_(plan.hi()) {}

    // Under the plan's range rule.
    ExactQuestion inner(Operation operation, RandomSource& random) const {
        return plan_.draw_one(std::string(symbol_of(operation)), random);
    }
    static const Fraction& value_of(const ExactQuestion& inner) { return inner.answer; }
    const Fraction& lo() const { return lo_; }
    const Fraction& hi() const { return hi_; }
    bool within() const { return within_; }
    // The largest count t of 10^-places units with t × per not above value, for a positive per.
    // With one place, value 5 and per 0.3 this is floor(166.67) = 166, since 16.6 × 0.3 = 4.98
    // while 16.7 × 0.3 exceeds 5.
    Integer units_down(const Fraction& value, const Fraction& per) const {
        const Fraction units = value * Fraction(scale_) / per;
        return floor_div(units.numerator(), units.denominator());
    }
    // The matching lower limit, rounded up so that t × per does not fall below value: 167 in the
    // same example.
    Integer units_up(const Fraction& value, const Fraction& per) const {
        const Fraction units = value * Fraction(scale_) / per;
        return ceil_div(units.numerator(), units.denominator());
    }

    // t divides v·10^2·places, so the quotient has at most `places` places.
    std::optional<Integer> divisor(const Fraction& v, const Integer& t_lo, const Integer& t_hi,
                                   RandomSource& random) const {
        // Both t and the quotient count 10^-places units, so the dividend needs twice the places.
        // With one place, v = 1.2 gives w = 120; t = 8, that is 0.8, divides it with 15 left, a
        // quotient of 1.5. The skipped scale_ is the divisor 1, and the lower limit of 1 keeps out
        // zero.
        const std::optional<Integer> w = units_of(v, 2 * places_);
        if (!w) return std::nullopt;
        return draw_divisor(*w, std::max(t_lo, Integer(1)), t_hi, scale_, random);
    }
    // No value is turned away beforehand; when no divisor in the range fits, divisor() returns
    // nothing.
    static bool may_divide(const Fraction& /*v*/) { return true; }
    // The cap is in the same units as k: a limit of 20 with one place becomes 200.
    std::optional<Integer> quotient_cap() const { return Integer(max_quotient * scale_); }
    // t = v × k, k of `places` places, t of at most twice as many.
    std::optional<Integer> multiple(const Fraction& v, const Integer& k) const {
        // Builds a dividend from its quotient, so the division comes out exact. With one place, v
        // = 1.2 and k = 15 give 1.8, returned as 180 units of 0.01; make() must read it with the
        // doubled places.
        return units_of(v * Fraction(k, scale_), 2 * places_);
    }

    std::optional<Question> make(const TwoStepShape& shape, const ExactQuestion& inner,
                                 const Integer& t, Operation first, Operation second) const {
        // The unit of t depends on its role: only when it is divided by the inner result does it
        // count 10^-2·places. Reading 180 with one place instead of two would turn 1.8 into 18.
        const bool dividend = shape.outer == Operation::divide && !shape.inner_left;
        const int t_places = dividend ? 2 * places_ : places_;
        const Fraction third(t, power_of_ten(t_places));
        const Fraction& v = inner.answer;
        const Fraction& left = shape.inner_left ? v : third;
        const Fraction& right = shape.inner_left ? third : v;
        const Fraction value = exact_result(left, symbol_of(shape.outer), right);
        // Without the range rule a result still may not be negative; with it, both ends of the
        // range apply.
        const Fraction bottom = within_ ? lo_ : Fraction(0);
        if (value < bottom || (within_ && value > hi_)) return std::nullopt;
        if (shape.outer == Operation::divide) {
            // At most `places` places and at most max_quotient, as a division of one step.
            if (!units_of(value, places_) || value > Fraction(max_quotient)) return std::nullopt;
        }
        std::string t_text = text_of(third, t_places);
        // The numbers are listed in written order, so the third one goes first when the inner step
        // stands on the right.
        std::vector<std::string> numbers =
            shape.inner_left
                ? std::vector<std::string>{inner.num1_text, inner.num2_text, std::move(t_text)}
                : std::vector<std::string>{std::move(t_text), inner.num1_text, inner.num2_text};
        // Products of products have the most places: three times the chosen ones.
        return Question::decimal_two_step(std::move(numbers), first, second, shape.brackets,
                                          text_of(value, 4 * places_));
    }

  private:
    const ExactPlan& plan_;
    int places_;
    bool within_;
    Integer scale_;  // 10^places
    Fraction lo_;
    Fraction hi_;
};

}  // namespace

std::optional<Question> DecimalKindDraws::try_two_step(Operation first, Operation second,
                                                       RandomSource& random) const {
    // The DecimalSteps temporary lives until this call returns, and plan_ outlives it.
    return draw_two_step(DecimalSteps(*plan_, options_.numbers.decimals, options_.within), first,
                         second, options_.brackets, random);
}

Question DecimalKindDraws::draw_kind(QuestionKind kind, RandomSource& random) const {
    switch (kind) {
        case QuestionKind::blank:
            for (int t = 0; t < most_tries; ++t) {
                const Operation operation = random.pick(entries_);
                ExactQuestion q = plan_->draw_one(std::string(symbol_of(operation)), random);
                const std::size_t place = draw_blank_place(*options_.blank, random);
                // Place 0 hides the first number, so the second stays visible. Its being zero
                // matters: □ × 0 = 0 is true for every number, and such a draw is discarded for a
                // new one.
                const Fraction& shown = place == 0 ? q.num2 : q.num1;
                if (!blank_has_one_answer(operation, shown == Fraction(0))) continue;
                return Question::decimal_blank(std::move(q), place);
            }
            break;
        case QuestionKind::two_step:
            if (auto q = draw_of_pairs(
                    pairs_, [&] { return random.pick(entries_); },
                    [&](Operation first, Operation second) {
                        return try_two_step(first, second, random);
                    })) {
                return std::move(*q);
            }
            break;
        // A plain question needs no retry here: one draw from the plan is used as it comes.
        default: {
            const std::string& symbol = random.pick(plan_->operators());
            return Question::exact(plan_->draw_one(symbol, random));
        }
    }
    // Both breaks above lead here, once the blank or two-step attempts are used up.
    throw too_hard_to_draw(kind);
}

std::vector<Question> DecimalKindDraws::draw(std::size_t count, RandomSource& random) const {
    std::vector<Question> questions;
    questions.reserve(count);
    std::unordered_set<std::string> texts;
    int repeats = 0;
    while (questions.size() < count) {
        Question q = draw_kind(random.pick(kinds_), random);
        // Without unique the condition stops before the insert and the set stays empty. All kinds
        // share one set, and a repeated text leads to a new pick of the kind, so an exhausted kind
        // does not hold up the others.
        if (options_.unique && !texts.insert(q.text()).second) {
            if (++repeats == most_repeats) {
                throw QuestionSettingsError(too_few_questions_text(
                    DistinctTally::found, Integer(questions.size()), Integer(count)));
            }
            continue;
        }
        // Only repeats in a row count towards most_repeats; each new text starts the count again.
        repeats = 0;
        questions.push_back(std::move(q));
    }
    return questions;
}

}  // namespace mathpractice
