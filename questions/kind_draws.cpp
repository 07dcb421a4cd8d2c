/*
 * Turns the chosen kinds, operations and operand range into a list of questions. The constructor
 * does the checking: it builds the step spaces, refuses settings under which a kind cannot be
 * drawn, and probes which pairs of operations work in two steps. After that, draw picks a kind,
 * then an operation, and hands both to draw_unit, which makes one question or throws after a
 * bounded number of tries. Probes and real draws share the same attempt functions, so both follow
 * the same rules. Drawing changes no member; only the caller's random source moves on.
 */
#include "questions/kind_draws.hpp"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace mathpractice {
namespace {

// Tries of one two-step question or comparison before the settings count as impossible.
constexpr int most_tries = 10'000;
// Tries of each pair of operations when the plan checks which pairs can be drawn.
constexpr int probe_tries = 400;
// Repeats in a row after which a unique search gives a kind and operation up.
constexpr int most_repeats = 2'000;
// Divisors are searched up to the square root of this bound.
const Integer divisor_search_bound = Integer(1'000'000'000'000);

// How far a compared number lies from the value: at least 3, about a tenth of the value.
Integer compare_spread(const Integer& value) {
    // The sign is dropped so that the spread is positive on both sides of zero: 47 and -47 both
    // give 4, while 0 to 39 give the minimum of 3.
    const Integer tenth = (value < 0 ? Integer(-value) : value) / 10;
    return tenth < 3 ? Integer(3) : tenth;
}

// Only used in the error at the end of draw_unit. The kinds without a name of their own fall
// through to the general word.
std::string kind_name(QuestionKind kind) {
    switch (kind) {
        case QuestionKind::blank:
            return "填空题";
        case QuestionKind::two_step:
            return "两步混合运算题";
        case QuestionKind::compare:
            return "比大小题";
        case QuestionKind::plain:
        case QuestionKind::remainder:
        case QuestionKind::decimal:
        case QuestionKind::fraction:
            break;
    }
    return "题目";
}

// A uniform divisor of v (v >= 1) from lo..hi; nothing when there is none.
std::optional<Integer> draw_divisor(const Integer& v, const Integer& lo, const Integer& hi,
                                    RandomSource& random) {
    // The bound keeps the loop below to a million rounds and makes sure that v fits 64 bits and d
    // * d cannot overflow.
    if (v < 1 || v > divisor_search_bound) return std::nullopt;
    const auto value = v.convert_to<std::uint64_t>();
    std::vector<std::uint64_t> divisors;
    for (std::uint64_t d = 1; d * d <= value; ++d) {
        if (value % d != 0) continue;
        // Each d up to the root brings its partner, so 12 gives 1, 12, 2, 6, 3, 4. At a perfect
        // square both are the same number (6 and 6 for 36), and the look at back() keeps it from
        // counting twice, which would double its chance.
        for (const std::uint64_t x : {d, value / d}) {
            if (x >= lo && x <= hi && (divisors.empty() || divisors.back() != x)) {
                divisors.push_back(x);
            }
        }
    }
    if (divisors.empty()) return std::nullopt;
    return Integer(divisors[random.index(divisors.size())]);
}

}  // namespace

bool brackets_matter(Operation first, Operation second, Brackets brackets) {
    switch (brackets) {
        // A question without brackets fits every pair; draw_shape and drawable_pairs ask only
        // about the two real placings.
        case Brackets::none:
            return true;
        case Brackets::first:
            // (a ○ b) ○ c changes the order only when the second binds first and the first not.
            return !binds_first(first) && binds_first(second);
        case Brackets::second:
            // a ○ (b ○ c): without brackets b ○ c comes first only when it binds first and
            // the first does not; on one level "+" and "×" give the same value either way.
            if (binds_first(second) && !binds_first(first)) return false;
            // On one level the brackets turn the order round: 9 - (4 - 2) is 7, but 9 - 4 - 2 is
            // 3. After "+" or "×" the value would not change.
            if (binds_first(first) == binds_first(second)) {
                return first == Operation::subtract || first == Operation::divide;
            }
            // Left over is a first operation that binds first before a second that does not, as in
            // a × (b + c).
            return true;
    }
    return false;
}

std::optional<TwoStepShape> draw_shape(Operation first, Operation second, BracketRule rule,
                                       RandomSource& random) {
    std::vector<Brackets> placings;
    // BracketRule::always leaves out the plain form and BracketRule::none leaves out the brackets;
    // otherwise both compete. The list stays empty only under always, for a pair such as a + b + c
    // where neither placing matters.
    if (rule != BracketRule::always) placings.push_back(Brackets::none);
    if (rule != BracketRule::none) {
        for (const Brackets b : {Brackets::first, Brackets::second}) {
            if (brackets_matter(first, second, b)) placings.push_back(b);
        }
    }
    if (placings.empty()) return std::nullopt;
    const Brackets brackets = placings[random.index(placings.size())];
    // Without brackets the left step comes first unless only the second operation binds first: a -
    // b + c starts on the left, a + b × c on the right. The inner step then takes the operation of
    // that side.
    const bool inner_left =
        brackets == Brackets::first ||
        (brackets == Brackets::none && (binds_first(first) || !binds_first(second)));
    return TwoStepShape{brackets, inner_left, inner_left ? first : second,
                        inner_left ? second : first};
}

std::vector<std::pair<Operation, Operation>> drawable_pairs(
    const std::vector<Operation>& operations, BracketRule rule, bool within,
    std::string_view numbers,
    const std::function<bool(Operation, Operation, RandomSource&)>& attempt) {
    // A fixed seed makes the same settings pass or fail the same way each time and leaves the
    // caller's source untouched.
    RandomSource probe(20'240'901);
    std::vector<std::pair<Operation, Operation>> pairs;
    bool bracketable = false;
    for (const Operation first : operations) {
        for (const Operation second : operations) {
            // Kept apart from the attempts, so that a rule no pair can meet is told from a range
            // that is too tight. Pairs are ordered: (+, -) and (-, +) are tried separately.
            bracketable = bracketable || brackets_matter(first, second, Brackets::first) ||
                          brackets_matter(first, second, Brackets::second);
            // One success is enough to keep a pair. A pair that fails all the tries is left out,
            // and draw_unit will then never use it.
            for (int t = 0; t < probe_tries; ++t) {
                if (attempt(first, second, probe)) {
                    pairs.emplace_back(first, second);
                    break;
                }
            }
        }
    }
    // Must come before the check for an empty list: when no pair can take brackets, the attempts
    // fail too, and the general message would hide the real cause.
    if (rule == BracketRule::always && !bracketable) {
        throw QuestionSettingsError(
            "按这些设置出不了总带括号的两步混合运算题：所选运算怎么组合，括号都改变不了运算"
            "顺序（例如再选上 × 或 -）");
    }
    if (pairs.empty()) {
        throw QuestionSettingsError(
            "按这些设置出不了两步混合运算题：找不到每一步结果都是不为负数的" +
            std::string(numbers) + std::string(within ? "且在范围内" : "") + "的题");
    }
    return pairs;
}

// The order of the steps matters: the range, the distinct operations and the spaces must be ready
// before the probes, because try_compare and try_two_step read them.
KindDraws::KindDraws(const GenerationOptions& options, const std::vector<Operation>& operations,
                     const Integer& min_val, const Integer& max_val, DigitLimit digits)
    : options_(options) {
    // For +, -, + distinct_ becomes +, - and entries_ becomes 0, 1, 0, so a uniform pick from
    // entries_ takes + twice as often. For a new operation the index is taken before the push and
    // equals the place it is about to get.
    for (const Operation operation : operations) {
        const auto known = std::find(distinct_.begin(), distinct_.end(), operation);
        entries_.push_back(static_cast<std::size_t>(known - distinct_.begin()));
        if (known == distinct_.end()) distinct_.push_back(operation);
    }
    // Plain questions also step in when no other kind is chosen, so kinds_ is never empty and a
    // pick from it is always possible.
    const bool others = options.blank || options.steps == 2 || options.compare;
    if (options.plain || !others) kinds_.push_back(QuestionKind::plain);
    if (options.blank) kinds_.push_back(QuestionKind::blank);
    if (options.steps == 2) kinds_.push_back(QuestionKind::two_step);
    if (options.compare) kinds_.push_back(QuestionKind::compare);

    const OperandRange range = shared_operand_range(min_val, max_val, digits);
    lo_ = range.lo;
    hi_ = range.hi;
    // The bounds in try_two_step rely on lo_ being 0 or more, for example when they round a
    // division up.
    if (options.steps == 2 && lo_ < 0) {
        throw QuestionSettingsError("两步混合运算的每一步都不能为负数，范围 " + to_decimal(lo_) +
                                    " 到 " + to_decimal(hi_) + " 却含有负数");
    }
    const StepRules rules{options.carry, options.within, options.division, options.divisors};
    StepRules exact_rules = rules;
    // Blanks, comparisons and two-step questions need a single whole result, so the remainder rule
    // is replaced by exact division for them.
    if (exact_rules.division == DivisionRule::remainder) exact_rules.division = DivisionRule::exact;
    for (const Operation operation : distinct_) {
        plain_spaces_.emplace_back(operation, min_val, max_val, digits, rules);
        // A second space is built only where it would differ from the plain one. The other
        // operations get an empty entry, which keeps the indexes in line with distinct_ and sends
        // exact_space to the plain space.
        if (exact_rules != rules && operation == Operation::divide) {
            exact_spaces_.emplace_back(std::in_place, operation, min_val, max_val, digits,
                                       exact_rules);
        } else {
            exact_spaces_.emplace_back(std::nullopt);
        }
    }

    // Every chosen kind must be able to make a question with every chosen operation.
    for (const QuestionKind kind : kinds_) {
        // Two-step questions are judged by pairs further down, where one drawable pair is enough.
        if (kind == QuestionKind::two_step) continue;
        for (std::size_t i = 0; i < distinct_.size(); ++i) {
            const StepSpace& space =
                kind == QuestionKind::plain ? plain_spaces_[i] : exact_space(i);
            if (space.empty()) throw QuestionSettingsError(space.why_empty());
        }
    }
    RandomSource probe(20'240'901);
    if (options.compare) {
        for (std::size_t i = 0; i < distinct_.size(); ++i) {
            // All three outcomes must work for each operation, because draw_unit settles on an
            // outcome first and does not switch to another when it fails.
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
    // Comes last, since the attempt reads the members set above; it does not need pairs_, which is
    // only now being filled.
    if (options.steps == 2) {
        pairs_ = drawable_pairs(distinct_, options.brackets, options.within, "整数",
                                [this](Operation first, Operation second, RandomSource& random) {
                                    return try_two_step(first, second, random).has_value();
                                });
    }
}

const StepSpace& KindDraws::exact_space(std::size_t operation) const {
    return exact_spaces_[operation] ? *exact_spaces_[operation] : plain_spaces_[operation];
}

// Draws the left side, then a number near its value on the side that the outcome asks for. With
// the value 47 the spread is 4, so above means 48 to 51 and below means 43 to 46.
std::optional<Question> KindDraws::try_compare(std::size_t operation, int outcome,
                                               RandomSource& random) const {
    const MathQuestion left = exact_space(operation).draw(random);
    const Integer& value = left.answer();
    if (outcome == 1) return Question::compare(left, value);
    const Integer spread = compare_spread(value);
    Integer low = outcome == 0 ? Integer(value + 1) : Integer(value - spread);
    Integer high = outcome == 0 ? Integer(value + spread) : Integer(value - 1);
    // Without the result rule the number may leave the range, but it goes below zero only if the
    // range does. For the value 2 in 1 to 10, below gives 0 to 1, and with the result rule just 1.
    const Integer floor = options_.within ? lo_ : std::min(lo_, Integer(0));
    low = std::max(low, floor);
    if (options_.within) high = std::min(high, hi_);
    // Happens at the edges, for example below a value of 0 when the floor is 0, or above hi_ under
    // the result rule. The caller tries again with another left side.
    if (low > high) return std::nullopt;
    return Question::compare(left, random.uniform(low, high));
}

// Draws the inner step first, then a third number t that suits its result v, and at last puts the
// three numbers back in reading order. Both operations must come from distinct_, or the index of
// the inner one would point past the spaces.
std::optional<Question> KindDraws::try_two_step(Operation first, Operation second,
                                                RandomSource& random) const {
    const std::optional<TwoStepShape> shape = draw_shape(first, second, options_.brackets, random);
    if (!shape) return std::nullopt;
    const Brackets brackets = shape->brackets;
    const bool inner_left = shape->inner_left;
    const Operation inner_operation = shape->inner;
    const Operation outer = shape->outer;
    const auto index = static_cast<std::size_t>(
        std::find(distinct_.begin(), distinct_.end(), inner_operation) - distinct_.begin());
    const MathQuestion inner = exact_space(index).draw(random);
    const Integer& v = inner.answer();
    // The cases below take v as 0 or more; their rounding and their bounds would be wrong for a
    // negative one.
    if (v < 0) return std::nullopt;

    // The range of the third number t, so that the outer step stays whole, not negative and,
    // with the result rule, in the range.
    Integer t_lo = lo_, t_hi = hi_;
    // Set at once by the division cases, which cannot use every number between two bounds. The
    // other cases only narrow t_lo and t_hi and leave the draw to the end.
    std::optional<Integer> t;
    switch (outer) {
        case Operation::add:
            if (options_.within) t_hi = std::min(t_hi, Integer(hi_ - v));
            break;
        case Operation::subtract:
            // For v = 12 and a range of 5 to 20 under the result rule, v - t needs t from 5 to 7,
            // and t - v needs t from 17 to 20. Without that rule it is enough that the difference
            // is not negative.
            if (inner_left) {
                t_hi = std::min(t_hi, options_.within ? Integer(v - lo_) : v);
            } else {
                t_lo = std::max(t_lo, options_.within ? Integer(v + lo_) : v);
            }
            break;
        case Operation::multiply:
            if (options_.within) {
                // Zero is split off because the bounds divide by v. The product is then 0 whatever
                // t is, which fits only a range that starts at 0.
                if (v == 0) {
                    if (lo_ > 0) return std::nullopt;
                } else {
                    t_lo = std::max(t_lo, Integer((lo_ + v - 1) / v));
                    // Rounding down keeps the product in the range: v = 7 with hi_ = 100 allows t
                    // up to 14, as 7 × 14 = 98.
                    t_hi = std::min(t_hi, Integer(hi_ / v));
                }
            }
            break;
        case Operation::divide:
            if (inner_left) {  // v ÷ t; a divisor range takes the place of the range
                // Zero has every number as a divisor, so there is no finite list to choose from.
                // Divisors start at 2 in both searches below, which rules out ÷ 1.
                if (v == 0) return std::nullopt;
                const auto& divisors = options_.divisors;
                t = divisors
                        ? draw_divisor(v, std::max(Integer(2), divisors->lo), divisors->hi, random)
                        : draw_divisor(v, std::max(Integer(2), lo_), hi_, random);
                // The quotient is tested only once t is known to exist. With v = 12 and lo_ = 5,
                // the divisor 6 fails under the result rule because it leaves 2.
                if (!t || (options_.within && v / *t < lo_)) return std::nullopt;
            } else {  // t ÷ v: t = v × k
                // Here v itself is the divisor, so the minimum of 2 and the divisor range apply to
                // the inner result.
                if (v < 2) return std::nullopt;
                if (options_.divisors && (v < options_.divisors->lo || v > options_.divisors->hi))
                    return std::nullopt;
                // Drawing the quotient k instead of t makes the division come out even. For v = 4
                // and a range of 10 to 30, k runs from 3 to 7, so t is one of 12, 16, 20, 24, 28.
                // The result rule also lifts k itself to lo_, which would leave nothing in this
                // example.
                Integer k_lo = std::max(Integer(1), Integer((lo_ + v - 1) / v));
                if (options_.within) k_lo = std::max(k_lo, lo_);
                Integer k_hi = hi_ / v;
                // A divisor range bounds the quotients itself, as in a single ÷ step.
                if (options_.division == DivisionRule::exact && !options_.divisors)
                    k_hi = std::min(k_hi, Integer(max_quotient));
                if (k_lo > k_hi) return std::nullopt;
                t = v * random.uniform(k_lo, k_hi);
            }
            break;
    }
    if (!t) {
        if (t_lo > t_hi) return std::nullopt;
        t = random.uniform(t_lo, t_hi);
    }
    // The carry rule looks at the operands in written order, so the sides are restored first. The
    // inner step met the rule in its own space; the outer one is checked here and the whole
    // attempt dropped if it fails.
    const Integer& left = inner_left ? v : *t;
    const Integer& right = inner_left ? *t : v;
    if (!meets_carry(outer, left, right, options_.carry)) return std::nullopt;
    // The inner numbers stand first or last depending on the side worked out first, while first
    // and second keep their places in the text.
    if (inner_left) {
        return Question::two_step(inner.num1(), first, inner.num2(), second, *t, brackets);
    }
    return Question::two_step(*t, first, inner.num1(), second, inner.num2(), brackets);
}

Question KindDraws::draw_unit(const Unit& unit, RandomSource& random) const {
    switch (unit.kind) {
        case QuestionKind::plain:
        case QuestionKind::remainder: {
            const MathQuestion q = plain_spaces_[unit.operation].draw(random);
            // Under the remainder rule only ÷ becomes a remainder question; the other operations
            // stay plain.
            if (distinct_[unit.operation] == Operation::divide &&
                options_.division == DivisionRule::remainder) {
                return Question::remainder(q.num1(), q.num2());
            }
            return Question(q);
        }
        case QuestionKind::blank:
            for (int t = 0; t < most_tries; ++t) {
                const MathQuestion q = exact_space(unit.operation).draw(random);
                std::size_t place = options_.blank == BlankPlace::right ? 1 : 0;
                // Place 0 hides the first number and place 1 the second, so the number still shown
                // is the other one. 0 × 5 is fine with the 0 hidden, but is drawn anew with the 5
                // hidden.
                if (options_.blank == BlankPlace::any) place = random.index(2);
                // "□ × 0 = 0" has no one answer.
                const Integer& shown = place == 0 ? q.num2() : q.num1();
                if (distinct_[unit.operation] == Operation::multiply && shown == 0) continue;
                return Question::blank(q, place);
            }
            break;
        case QuestionKind::compare: {
            // Chosen once, outside the loop. Choosing it again on each try would favour the
            // outcomes that succeed more easily.
            const int outcome = static_cast<int>(random.index(3));
            for (int t = 0; t < most_tries; ++t) {
                if (auto q = try_compare(unit.operation, outcome, random)) return std::move(*q);
            }
            break;
        }
        case QuestionKind::two_step:
            for (int t = 0; t < most_tries; ++t) {
                // Both picks go through entries_, so repeated operations keep their weight: with
                // +, -, + the pair (+, +) is picked four times as often as (-, -). Pairs that
                // failed the probe are then skipped, at the cost of a try.
                const Operation first = distinct_[entries_[random.index(entries_.size())]];
                const Operation second = distinct_[entries_[random.index(entries_.size())]];
                if (std::find(pairs_.begin(), pairs_.end(), std::pair(first, second)) ==
                    pairs_.end()) {
                    continue;
                }
                if (auto q = try_two_step(first, second, random)) return std::move(*q);
            }
            break;
        case QuestionKind::decimal:
        case QuestionKind::fraction:
            break;  // drawn by their own plan, never here
    }
    throw QuestionSettingsError("按这些设置很难出" + kind_name(unit.kind) + "：试了 " +
                                std::to_string(most_tries) + " 次都不符合，请放宽范围或选项");
}

std::optional<Integer> KindDraws::unit_count(const Unit& unit, std::size_t limit) const {
    const StepSpace& space = unit.kind == QuestionKind::plain ? plain_spaces_[unit.operation]
                                                              : exact_space(unit.operation);
    if (unit.kind == QuestionKind::plain) {
        // The space's own count is preferred; listing is the fallback and gives up beyond the
        // limit.
        if (const auto count = space.count()) return count;
        if (const auto listed = space.list(limit)) return Integer(listed->size());
        return std::nullopt;
    }
    // Blanks and comparisons need the questions themselves, because how many texts each one gives
    // depends on its numbers.
    const auto listed = space.list(limit);
    if (!listed) return std::nullopt;
    Integer total = 0;
    for (const MathQuestion& q : *listed) {
        if (unit.kind == QuestionKind::blank) {
            // Must follow the same zero rule as draw_unit, or the total would not match what can
            // be drawn. With either place allowed, 3 × 4 counts as two questions and 0 × 5 as one.
            const bool multiply = distinct_[unit.operation] == Operation::multiply;
            const bool left = options_.blank != BlankPlace::right && !(multiply && q.num2() == 0);
            const bool right = options_.blank != BlankPlace::left && !(multiply && q.num1() == 0);
            total += Integer(left) + Integer(right);
        } else {  // a comparison: the value itself and the numbers near it on both sides
            // Repeats the bounds of try_compare and has to change together with them. The value 47
            // gives 1 + 4 + 4 = 9 questions when no limit cuts in; the zeros in the sum cover a
            // side that has no number at all.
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
        // With a single kind no random number is used up.
        return kinds.size() == 1 ? kinds.front() : kinds[random.index(kinds.size())];
    };
    if (!options_.unique) {
        for (std::size_t i = 0; i < count; ++i) {
            const QuestionKind kind = pick_kind(kinds_);
            // The 0 is only a filler for two steps, as draw_unit picks both operations itself.
            const std::size_t operation =
                kind == QuestionKind::two_step ? 0 : entries_[random.index(entries_.size())];
            questions.push_back(draw_unit(Unit{kind, operation}, random));
        }
        return questions;
    }

    // Distinct texts. Each kind with each operation is a unit; the single-step ones are counted
    // exactly (or found to be many) before any draw.
    struct Open {
        Unit unit;
        std::optional<Integer> size;  // exact number of distinct questions, when known
        Integer drawn = 0;
        int repeats = 0;
    };
    std::vector<Open> units;
    Integer total = 0;
    bool counted = true;
    for (const QuestionKind kind : kinds_) {
        // Two-step questions form one unit for all their pairs, and its size is left unknown.
        const std::size_t operations = kind == QuestionKind::two_step ? 1 : distinct_.size();
        for (std::size_t i = 0; i < operations; ++i) {
            Open open{Unit{kind, i}, std::nullopt};
            // The limit grows with the request, so for 20 questions at most 56 are listed. A unit
            // that goes beyond it is taken as uncounted.
            if (kind != QuestionKind::two_step) open.size = unit_count(open.unit, 2 * count + 16);
            if (open.size) {
                total += *open.size;
            } else {
                counted = false;
            }
            units.push_back(std::move(open));
        }
    }
    // One uncounted unit is enough to skip this check; a shortage then shows only when the loop
    // below runs out of units.
    if (counted && total < count) throw TooFewQuestionsError(total, count);

    std::unordered_set<std::string> seen;
    seen.reserve(count);
    while (questions.size() < count) {
        // The kinds that still have an open unit, then the entries of that kind still open.
        std::vector<QuestionKind> kinds;
        // Built anew each round, because a unit may have been closed in the last one. A kind with
        // no open unit drops out and the others share its picks.
        for (const QuestionKind kind : kinds_) {
            if (std::any_of(units.begin(), units.end(),
                            [&](const Open& u) { return u.unit.kind == kind; })) {
                kinds.push_back(kind);
            }
        }
        if (kinds.empty()) {
            throw QuestionSettingsError(
                "不重复的题目不够：按这些设置只找到 " + std::to_string(questions.size()) +
                " 道不同的题目，少于要出的 " + std::to_string(count) + " 道");
        }
        const QuestionKind kind = pick_kind(kinds);
        std::vector<std::size_t> open_entries;
        // Going through entries_ and not distinct_ keeps the weights of repeated operations. The
        // list cannot be empty, since the kind was chosen for having an open unit.
        for (const std::size_t entry : entries_) {
            const std::size_t operation = kind == QuestionKind::two_step ? 0 : entry;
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
        // The texts are shared by all units, so the same text from two of them is taken once.
        if (seen.insert(q.text()).second) {
            questions.push_back(std::move(q));
            ++unit->drawn;
            unit->repeats = 0;
        } else {
            ++unit->repeats;
        }
        const bool used_up = unit->size && unit->drawn >= *unit->size;
        // A counted unit's draws are uniform, so its repeats only grow long when few questions
        // are left; an uncounted one gives up after a long run of repeats.
        const int patience = unit->size ? most_repeats * 50 : most_repeats;
        // Closing units is what ends the search when too few questions exist. The erase makes the
        // iterator invalid, so it must stay the last use of unit in the round.
        if (used_up || unit->repeats > patience) units.erase(unit);
    }
    return questions;
}

}  // namespace mathpractice
