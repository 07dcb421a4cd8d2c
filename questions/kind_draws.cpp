/*
 * Draws lists of whole-number questions of mixed kinds: plain, blank, comparison, two-step and
 * three-step. The constructor turns the options into one question space per distinct operation,
 * then makes trial draws with a random source of its own and throws a QuestionSettingsError when a
 * chosen kind cannot be made. After that the object is only read: draw picks a kind and an
 * operation, draw_unit makes the question, and the try_ methods return nothing when one attempt
 * fails, so their callers retry. WholeSteps supplies the whole-number arithmetic and limits that
 * the two-step and three-step draws ask for. For distinct lists, unit_count has to agree with what
 * draw_unit can produce, since its counts decide when a list is refused and when a unit is closed.
 */
#include "questions/kind_draws.hpp"

#include "questions/integer_math.hpp"
#include "questions/kind_rules.hpp"
#include "questions/plan_probes.hpp"
#include "questions/three_steps.hpp"
#include "questions/too_few_questions.hpp"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace mathpractice {
namespace {

// Divisors are searched up to the square root of this bound.
const Integer divisor_search_bound = Integer(1'000'000'000'000);

// How far a compared number lies from the value: at least 3, about a tenth of the value.
Integer compare_spread(const Integer& value) {
    // The sign is dropped first so that negative values get a positive spread too. Examples: 57
    // gives 5, 20 gives 2 and so is raised to 3, and -45 gives 4.
    const Integer tenth = (value < 0 ? Integer(-value) : value) / 10;
    return tenth < 3 ? Integer(3) : tenth;
}

// A uniform divisor of v (v >= 1) from lo..hi; nothing when there is none.
std::optional<Integer> draw_divisor(const Integer& v, const Integer& lo, const Integer& hi,
                                    RandomSource& random) {
    // The bound keeps the trial division below to at most a million rounds and makes the
    // conversion to 64 bits lossless. A value of 0 or less also ends here, as the search needs a
    // positive number.
    if (v < 1 || v > divisor_search_bound) return std::nullopt;
    const auto value = v.convert_to<std::uint64_t>();
    std::vector<std::uint64_t> divisors;
    for (std::uint64_t d = 1; d * d <= value; ++d) {
        if (value % d != 0) continue;
        // Each d up to the square root brings its partner value / d, so 12 within 2..10 yields 2,
        // 6, 3, 4. For a square such as 36 both are 6, and the comparison with the last entry
        // keeps it from being listed, and so weighted, twice.
        for (const std::uint64_t x : {d, value / d}) {
            if (x >= lo && x <= hi && (divisors.empty() || divisors.back() != x)) {
                divisors.push_back(x);
            }
        }
    }
    // An empty list has to leave before the draw, which needs at least one index to choose from.
    if (divisors.empty()) return std::nullopt;
    return Integer(divisors[random.index(divisors.size())]);
}

}  // namespace

// The steps build on each other: the operations and the range come first, then the spaces, and the
// trial draws last because they already read all of these members.
KindDraws::KindDraws(const GenerationOptions& options, const std::vector<Operation>& operations,
                     const Integer& min_val, const Integer& max_val, DigitLimit digits)
    : options_(options) {
    // Repeats in operations are kept as weights: +, +, - gives distinct_ {+, -} and entries_ {0,
    // 0, 1}. The index is taken before the push, when a new operation's position is the current
    // size, which is where it will land.
    for (const Operation operation : operations) {
        const auto known = std::find(distinct_.begin(), distinct_.end(), operation);
        entries_.push_back(static_cast<std::size_t>(known - distinct_.begin()));
        if (known == distinct_.end()) distinct_.push_back(operation);
    }
    // With no other kind chosen the plain kind is added even when not asked for, so kinds_ is not
    // empty.
    const bool others = options.blank || options.steps != 1 || options.compare;
    if (options.plain || !others) kinds_.push_back(QuestionKind::plain);
    if (options.blank) kinds_.push_back(QuestionKind::blank);
    if (options.steps == 2) kinds_.push_back(QuestionKind::two_step);
    if (options.steps == 3) kinds_.push_back(QuestionKind::three_step);
    if (options.compare) kinds_.push_back(QuestionKind::compare);

    const OperandRange range = shared_operand_range(min_val, max_val, digits);
    lo_ = range.lo;
    hi_ = range.hi;
    if (options.steps != 1) check_two_step_range(lo_, hi_);
    check_sized_steps(options.sizes, options.steps);
    const StepRules rules{options.carry, options.within, options.division, options.divisors,
                          options.sizes};
    // Blanks, comparisons and inner steps need a single whole quotient, so a remainder rule
    // becomes exact division for them, while all the other rules stay the same.
    StepRules exact_rules = rules;
    if (exact_rules.division == DivisionRule::remainder) exact_rules.division = DivisionRule::exact;
    for (const Operation operation : distinct_) {
        plain_spaces_.emplace_back(operation, min_val, max_val, digits, rules);
        // A second space is built only for ÷ when the two rule sets differ. The other operations
        // store nothing, which exact_space reads as "use the plain space", so both vectors keep
        // one slot per entry of distinct_.
        if (exact_rules != rules && operation == Operation::divide) {
            exact_spaces_.emplace_back(std::in_place, operation, min_val, max_val, digits,
                                       exact_rules);
        } else {
            exact_spaces_.emplace_back(std::nullopt);
        }
    }

    // Every chosen kind must be able to make a question with every chosen operation.
    for (const QuestionKind kind : kinds_) {
        // Kinds of several steps are checked by the trial draws further down, since one
        // operation's space says nothing about a whole combination.
        if (of_steps(kind)) continue;
        for (std::size_t i = 0; i < distinct_.size(); ++i) {
            const StepSpace& space =
                kind == QuestionKind::plain ? plain_spaces_[i] : exact_space(i);
            if (space.empty()) throw QuestionSettingsError(space.why_empty());
        }
    }
    // Trial draws use their own source, so building a plan does not advance the source that the
    // lists are drawn from.
    RandomSource probe(probe_seed);
    if (options.compare) {
        for (std::size_t i = 0; i < distinct_.size(); ++i) {
            // Outcome 0 compares with a larger number, 1 with the value itself and 2 with a
            // smaller one. All three must be possible for each operation because draw_unit fixes
            // the outcome before it starts trying.
            for (int outcome = 0; outcome < 3; ++outcome) {
                bool found = false;
                for (int t = 0; t < probe_tries && !found; ++t) {
                    found = try_compare(i, outcome, probe).has_value();
                }
                if (!found) {
                    throw QuestionSettingsError(
                        "按这些设置出不了比大小题：" + std::string(symbol_of(distinct_[i])) +
                        " 的结果旁边没有可比的数（结果在范围内时，比较的数也要在范围内）");
                }
            }
        }
    }
    // Only pairs for which a trial draw succeeds are kept, and draw_unit draws its two-step
    // questions from them.
    if (options.steps == 2) {
        pairs_ = drawable_pairs(distinct_, options.brackets, options.within, "整数",
                                [this](Operation first, Operation second, RandomSource& random) {
                                    return try_two_step(first, second, random).has_value();
                                });
    }
    if (options.steps == 3) find_triples();
}

// Tries each ordered triple of distinct operations, 64 for four operations, and keeps those for
// which a question turns up within probe_tries attempts. A triple that is possible but rare can be
// missed, and is then left out of the lists as well.
void KindDraws::find_triples() {
    RandomSource probe(probe_seed);
    bool bracketable = false;
    for (const Operation first : distinct_) {
        for (const Operation second : distinct_) {
            for (const Operation third : distinct_) {
                const ThreeOperations operations{first, second, third};
                // Asks for the placings under the always rule whatever the option says. The answer
                // is used only to choose the error text below.
                bracketable =
                    bracketable || three_step_shapes(operations, BracketRule::always).size() > 0;
                for (int t = 0; t < probe_tries; ++t) {
                    if (try_three_step(operations, probe)) {
                        triples_.push_back(operations);
                        // One success is enough, and leaving the loop here keeps a triple from
                        // being stored twice.
                        break;
                    }
                }
            }
        }
    }
    // Tested before the empty list so that the user hears the more precise reason: no choice of
    // these operations lets brackets change the order.
    if (options_.brackets == BracketRule::always && !bracketable) {
        throw QuestionSettingsError(
            "按这些设置出不了总带括号的三步混合运算题：所选运算怎么组合，括号都改变不了运算"
            "顺序（例如再选上 × 或 -）");
    }
    if (triples_.empty()) {
        throw QuestionSettingsError(
            std::string("按这些设置出不了三步混合运算题：找不到每一步结果都是不为负数的整数") +
            (options_.within ? "且在范围内" : "") + "的题");
    }
}

// The argument is an index into distinct_, not an operation. The reference points into this object
// and stays valid as long as the object does.
const StepSpace& KindDraws::exact_space(std::size_t operation) const {
    return exact_spaces_[operation] ? *exact_spaces_[operation] : plain_spaces_[operation];
}

// One attempt at a comparison; nothing is returned when no number fits on the wanted side. For a
// value of 57 the spread is 5, so outcome 0 draws from 58..62 and outcome 2 from 52..56.
std::optional<Question> KindDraws::try_compare(std::size_t operation, int outcome,
                                               RandomSource& random) const {
    const MathQuestion left = exact_space(operation).draw(random);
    const Integer& value = left.answer();
    if (outcome == 1) return Question::compare(left, value);
    const Integer spread = compare_spread(value);
    Integer low = outcome == 0 ? Integer(value + 1) : Integer(value - spread);
    Integer high = outcome == 0 ? Integer(value + spread) : Integer(value - 1);
    // Without the result rule the compared number may go down to 0, or to lo_ when that is
    // negative. With lo_ = 1 and a value of 1, outcome 2 starts as -2..0 and is cut to just 0;
    // under the result rule the floor is 1 and nothing is left.
    const Integer floor = options_.within ? lo_ : std::min(lo_, Integer(0));
    low = std::max(low, floor);
    // The upper end is cut only under the result rule; otherwise a compared number may lie above
    // the operand range.
    if (options_.within) high = std::min(high, hi_);
    if (low > high) return std::nullopt;
    return Question::compare(left, random.uniform(low, high));
}

// Whole numbers for the two-step draws: the inner step from the operation's space under exact
// division, the third number from the operand range, or as a divisor from the divisor range.
class WholeSteps {
  public:
    using Value = Integer;
    using Inner = MathQuestion;

    explicit WholeSteps(const KindDraws& draws) : draws_(draws) {}

    // The operation must be one of distinct_, because the index found is used without a check.
    // Drawing from the exact space means the inner step already meets the carry and result rules.
    MathQuestion inner(Operation operation, RandomSource& random) const {
        const auto& distinct = draws_.distinct_;
        const auto index = static_cast<std::size_t>(
            std::find(distinct.begin(), distinct.end(), operation) - distinct.begin());
        return draws_.exact_space(index).draw(random);
    }
    static const Integer& value_of(const MathQuestion& inner) { return inner.answer(); }
    const Integer& lo() const { return draws_.lo_; }
    const Integer& hi() const { return draws_.hi_; }
    bool within() const { return draws_.options_.within; }
    // The greatest whole k with k * per not above value, for a positive per: 17 and 5 give 3.
    // units_up gives the least k that reaches the value, here 4.
    static Integer units_down(const Integer& value, const Integer& per) {
        return floor_div(value, per);
    }
    static Integer units_up(const Integer& value, const Integer& per) {
        return ceil_div(value, per);
    }

    // A divisor range takes the place of the operand range; the quotient lies in the range
    // under the result rule.
    std::optional<Integer> divisor(const Integer& v, const Integer& /*t_lo*/,
                                   const Integer& /*t_hi*/, RandomSource& random) const {
        // Starting at 2 keeps ÷ 1 out even when the range begins at 1. The two unnamed limits are
        // ignored, since the divisor range or the operand range decides.
        const auto& divisors = draws_.options_.divisors;
        const std::optional<Integer> t =
            divisors ? draw_divisor(v, std::max(Integer(2), divisors->lo), divisors->hi, random)
                     : draw_divisor(v, std::max(Integer(2), lo()), hi(), random);
        // Only the lower end needs a test: with t at least 2 the quotient is at most half of v, so
        // it cannot pass an upper limit that v meets. With lo = 3 and v = 12, a divisor of 6 gives
        // 2 and fails this attempt, although 4 would have passed.
        if (!t || (within() && v / *t < lo())) return std::nullopt;
        return t;
    }
    // For the case where the inner result is itself the divisor: it obeys the same limits as a
    // drawn one, at least 2 and inside the divisor range if there is one.
    bool may_divide(const Integer& v) const {
        const auto& divisors = draws_.options_.divisors;
        return v >= 2 && (!divisors || (v >= divisors->lo && v <= divisors->hi));
    }
    // A divisor range bounds the quotients itself, as in a single ÷ step.
    std::optional<Integer> quotient_cap() const {
        // This reads the option itself, not the adjusted rules of the spaces, so the cap applies
        // only to plans set to exact division.
        if (draws_.options_.division == DivisionRule::exact && !draws_.options_.divisors) {
            return Integer(max_quotient);
        }
        return std::nullopt;
    }
    // Whole numbers have a multiple for every k, so the result always holds a value.
    static std::optional<Integer> multiple(const Integer& v, const Integer& k) { return v * k; }
    bool keeps_carry(Operation operation, const Integer& a, const Integer& b) const {
        return meets_carry(operation, a, b, draws_.options_.carry);
    }

    // Puts the inner step and the third number t together in reading order. With 3 + 4 inside and
    // t = 2, inner_left gives 3 + 4 followed by 2, otherwise 2 comes first. The operation named
    // first is therefore the inner one only when inner_left is set.
    std::optional<Question> make(const TwoStepShape& shape, const MathQuestion& inner,
                                 const Integer& t, Operation first, Operation second) const {
        const Integer& v = inner.answer();
        const Integer& left = shape.inner_left ? v : t;
        const Integer& right = shape.inner_left ? t : v;
        // Only the outer step is tested here, with the inner result as one operand; the inner step
        // met the carry rule when it was drawn from its space.
        if (!meets_carry(shape.outer, left, right, draws_.options_.carry)) return std::nullopt;
        if (shape.inner_left) {
            return Question::two_step(inner.num1(), first, inner.num2(), second, t, shape.brackets);
        }
        return Question::two_step(t, first, inner.num1(), second, inner.num2(), shape.brackets);
    }

  private:
    // Borrowed, not owned: a WholeSteps is a temporary built for one attempt, and the KindDraws
    // must outlive it.
    const KindDraws& draws_;
};

std::optional<Question> KindDraws::try_two_step(Operation first, Operation second,
                                                RandomSource& random) const {
    return draw_two_step(WholeSteps(*this), first, second, options_.brackets, random);
}

std::optional<Question> KindDraws::try_three_step(const ThreeOperations& operations,
                                                  RandomSource& random) const {
    return draw_three_step(WholeSteps(*this), operations, options_.brackets, random);
}

// Makes one question or throws once the tries run out. For plain, blank and comparison questions
// unit.operation is an index into distinct_; the kinds of several steps ignore it and pick their
// own operations.
Question KindDraws::draw_unit(const Unit& unit, RandomSource& random) const {
    switch (unit.kind) {
        case QuestionKind::plain:
        case QuestionKind::remainder: {
            const MathQuestion q = plain_spaces_[unit.operation].draw(random);
            // Only plain questions can carry a remainder, as the other kinds draw from the exact
            // spaces.
            if (distinct_[unit.operation] == Operation::divide &&
                options_.division == DivisionRule::remainder) {
                return Question::remainder(q.num1(), q.num2());
            }
            return Question(q);
        }
        case QuestionKind::blank:
            // Question and box place are drawn afresh on each try. The operand left visible
            // matters because □ × 0 = 0 would be solved by any number; such a draw is dropped.
            for (int t = 0; t < most_tries; ++t) {
                const MathQuestion q = exact_space(unit.operation).draw(random);
                const std::size_t place = draw_blank_place(*options_.blank, random);
                const Integer& shown = place == 0 ? q.num2() : q.num1();
                if (!blank_has_one_answer(distinct_[unit.operation], shown == 0)) continue;
                return Question::blank(q, place);
            }
            break;
        case QuestionKind::compare: {
            // The outcome is chosen once, outside the loop, so each relation keeps its chance of
            // one in three. Choosing again after a failure would favour the outcomes that are
            // easier to meet.
            const int outcome = static_cast<int>(random.index(3));
            for (int t = 0; t < most_tries; ++t) {
                if (auto q = try_compare(unit.operation, outcome, random)) return std::move(*q);
            }
            break;
        }
        case QuestionKind::two_step:
            // Operations are picked through entries_, so an operator entered twice is twice as
            // likely in each position, as it is for single-step questions.
            if (auto q = draw_of_pairs(
                    pairs_, [&] { return distinct_[entries_[random.index(entries_.size())]]; },
                    [&](Operation first, Operation second) {
                        return try_two_step(first, second, random);
                    })) {
                return std::move(*q);
            }
            break;
        case QuestionKind::three_step: {
            auto pick = [&] { return distinct_[entries_[random.index(entries_.size())]]; };
            for (int t = 0; t < most_tries; ++t) {
                const ThreeOperations operations{pick(), pick(), pick()};
                // Triples that failed the trial draws are skipped at once, but each skip still
                // uses up one of the tries. A failed attempt also returns to a fresh pick, so one
                // hard triple cannot hold up the draw.
                if (std::find(triples_.begin(), triples_.end(), operations) == triples_.end()) {
                    continue;
                }
                if (auto q = try_three_step(operations, random)) return std::move(*q);
            }
            break;
        }
        case QuestionKind::decimal:
        case QuestionKind::fraction:
        case QuestionKind::chain:
        case QuestionKind::estimate:
        case QuestionKind::ratio:
        case QuestionKind::percent:
        case QuestionKind::reduce:
        case QuestionKind::common_denominator:
        case QuestionKind::units:
        case QuestionKind::equation:
        case QuestionKind::simplify:
            break;  // drawn by their own plan, never here
    }
    // Reached by the break statements above, after an allowed number of tries brought no question.
    throw too_hard_to_draw(unit.kind);
}

// The number of distinct questions of a single-step unit, or nothing when its space cannot be
// listed within limit. Kinds of several steps must not be passed in, since their operation is no
// index of a single space.
std::optional<Integer> KindDraws::unit_count(const Unit& unit, std::size_t limit) const {
    const StepSpace& space = unit.kind == QuestionKind::plain ? plain_spaces_[unit.operation]
                                                              : exact_space(unit.operation);
    if (unit.kind == QuestionKind::plain) {
        // The space's own count is preferred, as it avoids building a list.
        if (const auto count = space.count()) return count;
        if (const auto listed = space.list(limit)) return Integer(listed->size());
        return std::nullopt;
    }
    const auto listed = space.list(limit);
    if (!listed) return std::nullopt;
    Integer total = 0;
    for (const MathQuestion& q : *listed) {
        if (unit.kind == QuestionKind::blank) {
            const Operation operation = distinct_[unit.operation];
            // Each question counts once per box place that has one answer, by the same test as in
            // draw_unit. With either place allowed, 3 + 4 counts twice: □ + 4 = 7 and 3 + □ = 7.
            const bool left = options_.blank != BlankPlace::right &&
                              blank_has_one_answer(operation, q.num2() == 0);
            const bool right = options_.blank != BlankPlace::left &&
                               blank_has_one_answer(operation, q.num1() == 0);
            total += Integer(left) + Integer(right);
        } else {  // a comparison: the value itself and the numbers near it on both sides
            // These limits must stay in step with try_compare. A value of 57 without the result
            // rule counts 1 + 5 + 5 = 11. With a value of 1 and lo_ = 1 it is 1 + 3 + 1 = 5, as
            // the lower side stops at 0. The max with 0 keeps a side with no room from lowering
            // the total.
            const Integer& value = q.answer();
            const Integer spread = compare_spread(value);
            const Integer floor = options_.within ? lo_ : std::min(lo_, Integer(0));
            Integer above_hi = value + spread;
            if (options_.within) above_hi = std::min(above_hi, hi_);
            const Integer below_lo = std::max(Integer(value - spread), floor);
            total += 1 + std::max(Integer(0), Integer(above_hi - value)) +
                     std::max(Integer(0), Integer(value - below_lo));
        }
    }
    return total;
}

std::vector<Question> KindDraws::draw(std::size_t count, RandomSource& random) const {
    std::vector<Question> questions;
    questions.reserve(count);
    auto pick_kind = [&](const std::vector<QuestionKind>& kinds) {
        return kinds.size() == 1 ? kinds.front() : kinds[random.index(kinds.size())];
    };
    // Without the distinct rule each question is independent: a uniform kind, then an operation by
    // entry weight. Kinds of several steps pass 0 as a placeholder.
    if (!options_.unique) {
        for (std::size_t i = 0; i < count; ++i) {
            const QuestionKind kind = pick_kind(kinds_);
            const std::size_t operation =
                of_steps(kind) ? 0 : entries_[random.index(entries_.size())];
            questions.push_back(draw_unit(Unit{kind, operation}, random));
        }
        return questions;
    }

    // Distinct texts. Each kind with each operation is a unit; the single-step ones are counted
    // exactly (or found to be many) before any draw.
    struct Open {
        Unit unit;
        std::optional<Integer> size;  // exact number of distinct questions, when known
        // Counts accepted questions only, so that it can be compared with size.
        Integer drawn = 0;
        // The length of the current run of repeats, set back to 0 by each new text.
        int repeats = 0;
    };
    std::vector<Open> units;
    Integer total = 0;
    bool counted = true;
    for (const QuestionKind kind : kinds_) {
        // Kinds of several steps form one unit for all operations together, because their
        // questions mix operations.
        const std::size_t operations = of_steps(kind) ? 1 : distinct_.size();
        for (std::size_t i = 0; i < operations; ++i) {
            Open open{Unit{kind, i}, std::nullopt};
            // The limit grows with the request, for example 36 for 10 questions. A unit too large
            // to list within it stays uncounted.
            if (!of_steps(kind)) open.size = unit_count(open.unit, 2 * count + 16);
            if (open.size) {
                total += *open.size;
            } else {
                counted = false;
            }
            units.push_back(std::move(open));
        }
    }
    // The total is the full supply only if every unit was counted; with an uncounted one, a
    // shortage can show only while drawing.
    if (counted && total < count) throw TooFewQuestionsError(total, count);

    // The texts are shared by all units, so a text made by one unit also blocks the same text from
    // another.
    std::unordered_set<std::string> seen;
    seen.reserve(count);
    while (questions.size() < count) {
        // The kinds that still have an open unit, then the entries of that kind still open.
        std::vector<QuestionKind> kinds;
        for (const QuestionKind kind : kinds_) {
            if (std::any_of(units.begin(), units.end(),
                            [&](const Open& u) { return u.unit.kind == kind; })) {
                kinds.push_back(kind);
            }
        }
        // Reached when all units were closed before the list was full. The questions found so far
        // are given up, and the error reports how many there were.
        if (kinds.empty()) {
            throw QuestionSettingsError(too_few_questions_text(
                DistinctTally::found, Integer(questions.size()), Integer(count)));
        }
        // The kind is picked before the operation, so a kind keeps its equal share however many of
        // its operations are still open.
        const QuestionKind kind = pick_kind(kinds);
        // Repeated entries stay repeated, which preserves the weights: entries 0, 0, 1 give + two
        // chances in three, and once + is closed only 1 is left. The list is not empty, since the
        // chosen kind has an open unit and each operation has an entry.
        std::vector<std::size_t> open_entries;
        for (const std::size_t entry : entries_) {
            const std::size_t operation = of_steps(kind) ? 0 : entry;
            if (std::any_of(units.begin(), units.end(), [&](const Open& u) {
                    return u.unit.kind == kind && u.unit.operation == operation;
                })) {
                open_entries.push_back(operation);
            }
        }
        const std::size_t operation = open_entries[random.index(open_entries.size())];
        const auto unit = std::find_if(units.begin(), units.end(), [&](const Open& u) {
            return u.unit.kind == kind && u.unit.operation == operation;
        });
        Question q = draw_unit(unit->unit, random);
        // The text is taken before the question is moved into the list. A repeat is dropped, and
        // the next round picks kind and operation anew.
        if (seen.insert(q.text()).second) {
            questions.push_back(std::move(q));
            ++unit->drawn;
            unit->repeats = 0;
        } else {
            ++unit->repeats;
        }
        // Closing a counted unit as soon as its last question is drawn saves the long run of
        // repeats it would otherwise cost.
        const bool used_up = unit->size && unit->drawn >= *unit->size;
        // A counted unit's draws are uniform, so its repeats only grow long when few questions
        // are left; an uncounted one gives up after a long run of repeats.
        const int patience = unit->size ? most_repeats * 50 : most_repeats;
        // Erasing invalidates the iterator, so this has to be its last use in the round.
        if (used_up || unit->repeats > patience) units.erase(unit);
    }
    return questions;
}

}  // namespace mathpractice
