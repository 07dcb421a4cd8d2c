/*
 * Turns the options for unit conversion into ready lists of unit pairs and a range of amounts,
 * then draws questions from them. The constructor does the checking and the counting: it leaves a
 * non-empty pair list for each chosen kind, a range with at least one usable amount, and the
 * number of different questions. Drawing is const and relies on those guarantees without testing
 * them again. draw_one picks kind, pair, form and numbers in that order and hands them to
 * unit_question, while draw repeats it with or without the demand for distinct questions.
 */
#include "questions/unit_draws.hpp"

#include "questions/distinct_questions.hpp"
#include "questions/integer_math.hpp"
#include "questions/operand_ranges.hpp"
#include "questions/too_few_questions.hpp"
#include "questions/topic_draws.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

namespace mathpractice {
namespace {

// combine and split need a second number for the small unit, so they are drawn with whole amounts
// only.
constexpr UnitForm whole_forms[] = {UnitForm::to_small, UnitForm::to_large, UnitForm::combine,
                                    UnitForm::split};
constexpr UnitForm decimal_forms[] = {UnitForm::to_small, UnitForm::to_large};

// The options that 单位换算 does not follow, refused rather than left without effect.
void check_alone(const GenerationOptions& options) {
    if (options.blank || options.steps != 1 || options.compare || options.plain ||
        topics_chosen(options)) {
        throw QuestionSettingsError(
            "单位换算（--units）不能与填空、两步混合运算、比大小、基本题、连加连减、估算、比、"
            "百分数、约分或通分一起选");
    }
    // Decimals in the same numbers setting are not refused, because the constructor takes them as
    // places_.
    if (options.numbers.fractions != FractionKind::none) {
        throw QuestionSettingsError("单位换算（--units）不能与分数题（--fractions）一起选");
    }
    if (options.carry != CarryRule::any || options.division != DivisionRule::exact ||
        options.divisors || options.sizes != OperandSizes{}) {
        throw QuestionSettingsError(
            "单位换算（--units）不能与进位退位、除法、除数范围或运算数范围的设置一起选");
    }
}

// 长度 … 体积, as the refusals name a kind.
std::string_view unit_kind_text(UnitKind kind) {
    switch (kind) {
        case UnitKind::length:
            return "长度";
        case UnitKind::mass:
            return "质量";
        case UnitKind::time:
            return "时间";
        case UnitKind::money:
            return "人民币";
        case UnitKind::area:
            return "面积";
        case UnitKind::volume:
            break;
    }
    return "体积";
}

bool named(const std::vector<std::string>& names, std::string_view unit) {
    return std::find(names.begin(), names.end(), unit) != names.end();
}

// The pairs of `kind` between two named units, or all of them when no unit is named.
std::vector<UnitPair> named_pairs(UnitKind kind, const std::vector<std::string>& names) {
    if (names.empty()) return unit_pairs(kind);
    std::vector<UnitPair> pairs;
    for (const UnitPair& pair : unit_pairs(kind)) {
        // Both ends must be named: 米 and 厘米 keep one length pair, while 米 alone keeps none.
        if (named(names, pair.large) && named(names, pair.small)) pairs.push_back(pair);
    }
    return pairs;
}

// Refuses a named unit that no chosen kind has.
void check_names(const std::vector<UnitKind>& kinds, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        bool known = false;
        for (const UnitKind kind : kinds) {
            for (const UnitPair& pair : unit_pairs(kind)) {
                // Names are compared as text across the chosen kinds, so 分 is known whether time
                // or money is chosen.
                known = known || pair.large == name || pair.small == name;
            }
        }
        if (!known) {
            throw QuestionSettingsError("选中的单位换算里没有“" + name +
                                        "”这个单位（--unit-names）");
        }
    }
}

}  // namespace

UnitDraws::UnitDraws(const GenerationOptions& options, const Integer& min_val,
                     const Integer& max_val, DigitLimit digits)
    : unique_(options.unique), places_(options.numbers.decimals) {
    check_alone(options);
    // Walking the fixed table rather than options.units gives the kinds one order and drops
    // repeats, so the order of the request does not change what a seed draws. kinds_ and pairs_
    // grow together and share an index.
    for (const auto& [kind, name] : unit_kind_names) {
        if (std::find(options.units.begin(), options.units.end(), kind) != options.units.end()) {
            kinds_.push_back(kind);
            pairs_.push_back(named_pairs(kind, options.unit_names));
            // draw_one picks from this list without a test, so an empty one must stop here. Naming
            // 米 and 厘米 with both length and mass chosen is refused, since mass has no pair left.
            if (pairs_.back().empty()) {
                throw QuestionSettingsError("选中的单位（--unit-names）里没有两个能换算的" +
                                            std::string(unit_kind_text(kind)) + "单位");
            }
        }
    }
    // Needs kinds_ complete, so it comes after the loop.
    check_names(kinds_, options.unit_names);
    const OperandRange range = cut_by_window(min_val, max_val, digit_window(digits));
    if (places_ == 0) {
        lo_ = std::max(range.lo, Integer(1));
        hi_ = range.hi;
        if (lo_ > hi_) {
            throw QuestionSettingsError(
                "按这些设置出不了单位换算题：大单位的数在最小值（--min）到最大值（--max）之间，"
                "至少是 1");
        }
    } else {
        // The bounds become counts of the smallest decimal step: with 1 place, 0 to 10 turns into
        // 1 to 100, that is 0.1 to 10.0.
        const Integer scale = power_of_ten(places_);
        lo_ = std::max(Integer(range.lo * scale), Integer(1));
        hi_ = Integer(range.hi * scale);
        // A range of one whole amount, such as 10 to 10, would keep the loop in draw_one from
        // ending. Two neighbouring counts cannot both be multiples of scale, so a longer range
        // holds a decimal that is not whole.
        if (lo_ > hi_ || (lo_ % scale == 0 && lo_ == hi_)) {
            throw QuestionSettingsError(
                "按这些设置出不了单位换算题：小数的大单位数在最小值（--min）到最大值（--max）"
                "之间，大于 0 而且不是整数");
        }
    }
    // For decimals the multiples of scale are taken out: 1 to 100 with 1 place gives 100 - (10 -
    // 0) = 90 amounts.
    const Integer amounts =
        places_ == 0
            ? hi_ - lo_ + 1
            : (hi_ - lo_ + 1) - (hi_ / power_of_ten(places_) - (lo_ - 1) / power_of_ten(places_));
    for (const std::vector<UnitPair>& pairs : pairs_) {
        for (const UnitPair& pair : pairs) {
            // Two forms take one number; combine and split also take a small amount from 1 to
            // factor - 1. For 米 and 厘米 with 1 to 10 that is 20 + 2 × 10 × 99 = 2000. This must
            // follow the forms and ranges in draw_one, or the limit tested in draw is wrong.
            distinct_ += 2 * amounts;
            if (places_ == 0) distinct_ += 2 * amounts * (pair.factor - 1);
        }
    }
}

Question UnitDraws::draw_one(RandomSource& random) const {
    const std::size_t kind = kinds_.size() == 1 ? 0 : random.index(kinds_.size());
    const UnitPair& pair = random.pick(pairs_[kind]);
    if (places_ == 0) {
        const UnitForm form = whole_forms[random.index(std::size(whole_forms))];
        Integer large = random.uniform(lo_, hi_);
        if (form == UnitForm::to_small || form == UnitForm::to_large) {
            return unit_question(pair, form, Decimal(std::move(large), 0));
        }
        // The small amount stops below the factor, so minutes beside hours run from 1 to 59.
        return unit_question(pair, form, large, random.uniform(1, pair.factor - 1));
    }
    const UnitForm form = decimal_forms[random.index(std::size(decimal_forms))];
    const Integer scale = power_of_ten(places_);
    Integer units;
    // Redrawing whole values keeps the remaining amounts equally likely. 250 with 2 places is
    // accepted as 2.5, so fewer places than places_ can occur.
    do {
        units = random.uniform(lo_, hi_);
    } while (units % scale == 0);
    return unit_question(pair, form, Decimal(std::move(units), places_));
}

std::vector<Question> UnitDraws::draw(std::size_t count, RandomSource& random) const {
    std::vector<Question> questions;
    questions.reserve(count);
    if (!unique_) {
        for (std::size_t i = 0; i < count; ++i) questions.push_back(draw_one(random));
        return questions;
    }
    // Tested before drawing, since asking for more distinct questions than exist could not be met.
    if (distinct_ < Integer(count)) throw TooFewQuestionsError(distinct_, Integer(count));
    add_distinct_questions(questions, count, [&] { return draw_one(random); });
    return questions;
}

}  // namespace mathpractice
