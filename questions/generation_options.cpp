/*
 * Turns question settings into a checked plan and draws question lists from it. The QuestionPlan
 * constructor refuses settings that clash, then picks one way of drawing: units first, then
 * topics, then decimals or fractions, then whole numbers. The pointer it sets is what
 * draw_questions later tests to find the matching drawer. With none set, the questions are basic
 * ones, and draw takes them from the per-operation spaces in choices_. Drawing leaves the plan
 * unchanged, so one plan can serve several lists.
 */
#include "questions/generation_options.hpp"

#include "questions/decimal_kinds.hpp"
#include "questions/distinct_indexes.hpp"
#include "questions/kind_draws.hpp"
#include "questions/plain_draws.hpp"
#include "questions/too_few_questions.hpp"
#include "questions/topic_draws.hpp"
#include "questions/unit_draws.hpp"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

namespace mathpractice {

// The base class is built before the members, so the message is composed while both numbers are
// still intact; the moves come after.
TooFewQuestionsError::TooFewQuestionsError(Integer available, Integer requested)
    : QuestionSettingsError(too_few_questions_text(DistinctTally::counted, available, requested)),
      available_(std::move(available)),
      requested_(std::move(requested)) {}

namespace {

void check_step_count(int steps) {
    if (steps < 1 || steps > 3) {
        throw QuestionSettingsError("步数只能是 1、2 或 3，不能是 " + std::to_string(steps));
    }
}

// Decimals and fractions are drawn by rules of their own; the options of whole-number questions
// that they do not follow are refused rather than left without effect.
void check_exact_options(const GenerationOptions& options) {
    // With both decimals and fractions set the messages speak of decimals; ExactPlan then refuses
    // the combination itself.
    const std::string numbers = options.numbers.decimals != 0 ? "小数题" : "分数题";
    if (options.carry != CarryRule::any) {
        throw QuestionSettingsError("进位和退位的设置只用于整数的加减法，不能用于" + numbers);
    }
    if (options.division != DivisionRule::exact) {
        throw QuestionSettingsError("表内除法和有余数除法只用于整数，不能用于" + numbers);
    }
    if (options.divisors) {
        throw QuestionSettingsError("除数范围只用于整数除法，不能用于" + numbers);
    }
    if (options.sizes != OperandSizes{}) {
        throw QuestionSettingsError(
            "第一个数、第二个数、商的范围、倍数和每个除数一样多只用于整数，不能用于" + numbers);
    }
    // Decimals may still have a blank or two steps, which DecimalKindDraws handles; fractions may
    // have neither.
    if (options.numbers.fractions != FractionKind::none &&
        (options.blank || options.steps != 1 || options.compare || options.plain)) {
        throw QuestionSettingsError("分数题不能与填空、两步混合运算或比大小一起选");
    }
    if (options.compare) throw QuestionSettingsError(numbers + "不能与比大小一起选");
    if (options.steps == 3)
        throw QuestionSettingsError("三步混合运算只用于整数，不能用于" + numbers);
    check_step_count(options.steps);
}

}  // namespace

QuestionPlan::QuestionPlan(GenerationOptions options, std::vector<std::string> operators,
                           Integer min_val, Integer max_val, DigitLimit digits)
    : options_(options),
      min_val_(std::move(min_val)),
      max_val_(std::move(max_val)),
      digits_(digits) {
    // These checks come before any branch, so a bad setting is refused whichever way of drawing is
    // chosen. check_unreduced matters here for whole numbers, for which no ExactPlan is built to
    // repeat it.
    if (options_.divisors) check_divisor_range(*options_.divisors);
    check_operand_sizes(options_.sizes, options_.divisors.has_value());
    check_unreduced(options_.numbers);
    if (!options_.unit_names.empty() && options_.units.empty()) {
        throw QuestionSettingsError("单位（--unit-names）要和单位换算（--units）一起选");
    }
    // Units take precedence over everything below. This branch returns without looking at the
    // operators, and choices_ and entries_ stay empty.
    if (!options_.units.empty()) {
        units_ = std::make_shared<const UnitDraws>(options_, min_val_, max_val_, digits_);
        return;
    }
    if (topics_chosen(options_)) {
        topics_ = std::make_shared<const TopicDraws>(options_, chosen_operations(operators),
                                                     min_val_, max_val_, digits_);
        return;
    }
    if (options_.numbers.active()) {
        check_exact_options(options_);
        exact_ = std::make_shared<const ExactPlan>(options_.numbers, options_.unique, operators,
                                                   min_val_, max_val_, digits_, options_.within);
        // exact_ has to exist first because DecimalKindDraws is built on it. Only decimals get
        // this far with a blank or two steps, as check_exact_options has refused them for
        // fractions.
        if (options_.blank || options_.steps == 2) {
            decimal_kinds_ = std::make_shared<const DecimalKindDraws>(options_, exact_);
        }
        return;
    }
    const std::vector<Operation> chosen = chosen_operations(operators);
    // The carry rule and `unique` are absent from this list because draw handles both for basic
    // questions.
    const bool kinds = options_.within || options_.division != DivisionRule::exact ||
                       options_.divisors || options_.plain || options_.blank ||
                       options_.steps != 1 || options_.compare || options_.sizes != OperandSizes{};
    if (kinds) {
        check_step_count(options_.steps);
        kinds_ = std::make_shared<const KindDraws>(options_, chosen, min_val_, max_val_, digits_);
    }
    for (const Operation operation : chosen) {
        // Repeated operators share one Choice but keep their own entries: for +, +, - choices_
        // holds two spaces and entries_ is 0, 0, 1. The repeats thus count in the pick, while
        // distinct_count_ takes each operation once.
        const auto known = std::find_if(choices_.begin(), choices_.end(),
                                        [&](const Choice& c) { return c.operation == operation; });
        if (known != choices_.end()) {
            entries_.push_back(static_cast<std::size_t>(known - choices_.begin()));
            continue;
        }
        QuestionSpace space(symbol_of(operation), min_val_, max_val_, digits_, options_.carry);
        // Skipped when kinds_ is set, since this space does not reflect the extra rules of
        // KindDraws. Under default options an empty space is let through as well, and draw goes to
        // draw_plain.
        if (!kinds && options_ != GenerationOptions{} && space.count() == 0) {
            throw QuestionSettingsError(space.why_empty());
        }
        // The count has to be read before the next line moves the space away.
        distinct_count_ += space.count();
        choices_.push_back(Choice{operation, std::move(space)});
        entries_.push_back(choices_.size() - 1);
    }
}

namespace {

std::size_t checked_count(const Integer& count) {
    // Checked while the number is still an Integer, before it is narrowed to std::size_t. Callers
    // have already returned for counts of 0 or below.
    if (count > std::vector<Question>().max_size()) {
        throw std::length_error("题目数量过大：" + to_decimal(count));
    }
    return count.convert_to<std::size_t>();
}

}  // namespace

std::vector<Question> QuestionPlan::draw_questions(const Integer& count,
                                                   RandomSource& random) const {
    if (units_) {
        if (count <= 0) return {};
        return units_->draw(checked_count(count), random);
    }
    if (topics_) {
        if (count <= 0) return {};
        return topics_->draw(checked_count(count), random);
    }
    // Must be tested before exact_, which is also set whenever decimal_kinds_ is.
    if (decimal_kinds_) {
        if (count <= 0) return {};
        return decimal_kinds_->draw(checked_count(count), random);
    }
    if (exact_) {
        std::vector<Question> questions;
        // The count goes in unchecked because ExactPlan::draw does its own tests for 0, negative
        // and oversized counts.
        std::vector<ExactQuestion> drawn = exact_->draw(count, random);
        questions.reserve(drawn.size());
        for (ExactQuestion& q : drawn) questions.push_back(Question::exact(std::move(q)));
        return questions;
    }
    if (!kinds_) {
        std::vector<Question> questions;
        for (const MathQuestion& q : draw(count, random)) questions.emplace_back(q);
        return questions;
    }
    if (count <= 0) return {};
    return kinds_->draw(checked_count(count), random);
}

std::vector<MathQuestion> QuestionPlan::draw(const Integer& count, RandomSource& random) const {
    // decimal_kinds_ needs no test of its own, as it is never set without exact_.
    if (kinds_ || exact_ || topics_ || units_) throw std::logic_error("这些设置的题目不都是基本题");
    if (count <= 0) return {};
    // Refused before anything is drawn. Below, an operation leaves `open` only after giving its
    // full count, so the total is enough to keep the pick from running dry early.
    if (options_.unique && distinct_count_ < count) {
        throw TooFewQuestionsError(distinct_count_, count);
    }
    const std::size_t total = checked_count(count);

    // With `unique`, one drawer per operation hands out its distinct questions, and an
    // operation whose questions are used up leaves the pick.
    std::vector<DistinctIndexDrawer> drawers;
    // The drawers stand in the order of choices_, so the same index k serves both. Each is given
    // the full total, since one operation may end up supplying the whole list.
    if (options_.unique) {
        drawers.reserve(choices_.size());
        for (const Choice& choice : choices_) drawers.emplace_back(choice.space.count(), total);
    }
    // A copy, because operations are struck from it during the draw while the const plan keeps
    // entries_ for the next list.
    std::vector<std::size_t> open = entries_;
    std::vector<MathQuestion> questions;
    questions.reserve(total);
    for (std::size_t i = 0; i < total; ++i) {
        const std::size_t k = random.pick(open);
        const Choice& choice = choices_[k];
        const bool ruled =
            options_.carry != CarryRule::any &&
            (choice.operation == Operation::add || choice.operation == Operation::subtract);
        if (options_.unique) {
            questions.push_back(choice.space.unrank(drawers[k].draw(random)));
            // Erases every repeat of k at once: 0, 0, 1 becomes 1 when operation 0 is used up.
            if (drawers[k].exhausted()) std::erase(open, k);
        } else if (ruled) {
            // Every index stands for one question that obeys the carry rule, so nothing is
            // rejected: a count of 12 draws from 0 to 11. Repeats are possible here.
            questions.push_back(choice.space.unrank(random.uniform(0, choice.space.count() - 1)));
        } else {
            questions.push_back(draw_plain(choice.operation, min_val_, max_val_, digits_, random));
        }
    }
    return questions;
}

std::vector<MathQuestion> generate_questions_with(const GenerationOptions& options,
                                                  RandomSource& random, const Integer& count,
                                                  const std::vector<std::string>& operators,
                                                  const Integer& min_val, const Integer& max_val,
                                                  DigitLimit digits) {
    // The plan lives for this one call. Options that need another drawer, such as units or
    // decimals, end in the std::logic_error of draw; those callers need draw_questions.
    return QuestionPlan(options, operators, min_val, max_val, digits).draw(count, random);
}

}  // namespace mathpractice
