#include "questions/exact_draws.hpp"

#include "questions/integer_math.hpp"
#include "questions/operand_ranges.hpp"
#include "questions/question_space.hpp"
#include "questions/too_few_questions.hpp"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace mathpractice {
namespace {

// Draws in a row whose result lies outside the range before the range rule gives up.
constexpr int most_range_tries = 100'000;

std::string decimal_operand(const Integer& units, int places) {
    return decimal_text(Decimal(units, places));
}

bool is_symbol(const std::string& entry) {
    return entry == symbols::add || entry == symbols::subtract || entry == symbols::multiply ||
           entry == symbols::divide;
}

// `value` over `denominator` without reducing ("8/10", mixed "1 5/10"); a whole value as a whole
// number ("1").
std::string unreduced_text(const Fraction& value, const Integer& denominator, FractionStyle style) {
    if (value.is_whole()) return to_decimal(value.numerator());
    const Integer top = value.numerator() * (denominator / value.denominator());
    if (style == FractionStyle::improper || top < denominator) {
        return to_decimal(top) + "/" + to_decimal(denominator);
    }
    return to_decimal(top / denominator) + " " + to_decimal(top % denominator) + "/" +
           to_decimal(denominator);
}

}  // namespace

void check_unreduced(const ExactNumberOptions& numbers) {
    if (numbers.unreduced && numbers.fractions != FractionKind::same &&
        numbers.fractions != FractionKind::different) {
        throw QuestionSettingsError(
            "不约分只用于同分母、异分母分数的加减法：请同时选同分母或异分母分数题");
    }
}

ExactPlan::ExactPlan(ExactNumberOptions numbers, bool unique, std::vector<std::string> operators,
                     Integer min_val, Integer max_val, DigitLimit digits, bool within)
    : numbers_(std::move(numbers)), unique_(unique), within_(within) {
    for (std::string& entry : operators) {
        if (is_symbol(entry)) operators_.push_back(std::move(entry));
    }
    if (operators_.empty()) throw NoOperatorError("至少选择一种运算类型");
    const OperandRange range = cut_by_window(min_val, max_val, digit_window(digits));
    lo_ = range.lo;
    result_lo_ = range.lo;
    hi_ = range.hi;
    const auto chosen = [this](std::string_view symbol) {
        return std::find(operators_.begin(), operators_.end(), symbol) != operators_.end();
    };
    if (numbers_.decimals != 0 && numbers_.fractions != FractionKind::none) {
        throw QuestionSettingsError("小数和分数不能同时选");
    }
    check_unreduced(numbers_);
    if (numbers_.decimals != 0) {
        if (numbers_.decimals < 1 || numbers_.decimals > 3) {
            throw QuestionSettingsError("小数位数只能是 1、2 或 3");
        }
        scale_ = power_of_ten(numbers_.decimals);
        if (lo_ > hi_) {
            throw QuestionSettingsError("无法出小数题：范围 " + to_decimal(lo_) + " 到 " +
                                        to_decimal(hi_) + " 是空的");
        }
        if (chosen(symbols::divide) && hi_ <= 0) {
            throw QuestionSettingsError("无法出小数除法题：除数须大于 0，范围 " + to_decimal(lo_) +
                                        " 到 " + to_decimal(hi_) + " 里没有");
        }
        for (const std::string& symbol : operators_) {
            if (within_ && !results_can_fit(symbol)) {
                throw QuestionSettingsError("按这些设置出不了结果在范围内的小数题（" + symbol +
                                            "）：范围是 " + to_decimal(lo_) + " 到 " +
                                            to_decimal(hi_));
            }
        }
        return;
    }
    if (numbers_.unreduced) {
        for (const std::string& symbol : operators_) {
            if (symbol != symbols::add && symbol != symbols::subtract) {
                throw QuestionSettingsError("不约分只用于分数的加减法：" + symbol +
                                            " 的答案不写成同分母的分数");
            }
        }
    }
    if (within_ && numbers_.fractions != FractionKind::mixed && !numbers_.unreduced) {
        throw QuestionSettingsError(
            "结果在范围内只用于整数、小数和带分数题：同分母、异分母分数题的运算数是真分数，"
            "不从范围里取");
    }
    const Integer& dmin = numbers_.min_denominator;
    const Integer& dmax = numbers_.max_denominator;
    if (dmin < 2 || dmax > max_denominator_limit || dmin > dmax) {
        throw QuestionSettingsError("分母范围须在 2 到 " + std::to_string(max_denominator_limit) +
                                    " 之间，且最小分母不大于最大分母：收到 " + to_decimal(dmin) +
                                    " 到 " + to_decimal(dmax));
    }
    if (numbers_.fractions == FractionKind::different && dmin == dmax) {
        throw QuestionSettingsError("异分母分数题需要至少两个不同的分母：分母范围只有 " +
                                    to_decimal(dmin));
    }
    if (numbers_.fractions == FractionKind::mixed) {
        lo_ = std::max(lo_, Integer(1));
        if (lo_ > hi_) {
            throw QuestionSettingsError("无法出带分数题：整数部分须不小于 1 且不大于最大值 " +
                                        to_decimal(hi_));
        }
        for (const std::string& symbol : operators_) {
            if (within_ && !mixed_results_can_fit(symbol)) {
                throw QuestionSettingsError("按这些设置出不了结果在范围内的带分数题（" + symbol +
                                            "）：整数部分是 " + to_decimal(lo_) + " 到 " +
                                            to_decimal(hi_) + "，分母是 " + to_decimal(dmin) +
                                            " 到 " + to_decimal(dmax));
            }
        }
    }
}

std::vector<ExactQuestion> ExactPlan::draw(const Integer& count, RandomSource& random) const {
    if (count <= 0) return {};
    if (count > std::vector<ExactQuestion>().max_size()) {
        throw std::length_error("题目数量过大：" + to_decimal(count));
    }
    const auto total = count.convert_to<std::size_t>();
    std::vector<ExactQuestion> questions;
    questions.reserve(total);
    std::unordered_set<std::string> texts;
    int failed = 0;
    while (questions.size() < total) {
        ExactQuestion question = draw_one(random.pick(operators_), random);
        if (unique_ && !texts.insert(question.text()).second) {
            if (++failed == most_repeats) {
                throw QuestionSettingsError(
                    too_few_questions_text(DistinctTally::found, Integer(questions.size()), count));
            }
            continue;
        }
        failed = 0;
        questions.push_back(std::move(question));
    }
    return questions;
}

// The smallest result of each operation over operands of lo..hi (lo >= 0) against hi, and for
// "-" the largest against lo; "÷" at its smallest divisor and quotient.
bool ExactPlan::results_can_fit(const std::string& symbol) const {
    const Integer lo = lo_ * scale_;
    const Integer hi = hi_ * scale_;
    if (lo < 0) return true;  // 0 lies in the range and every operation reaches it or near it
    if (symbol == symbols::add) return 2 * lo <= hi;
    if (symbol == symbols::multiply) return lo * lo <= hi * scale_;
    if (symbol == symbols::subtract) return hi - lo >= lo;
    const Integer smallest = std::max(lo, Integer(1));
    return smallest * smallest <= hi * scale_ && smallest <= max_quotient * scale_;
}

// The results of `symbol` reach into the range at their extremes: the smallest mixed number has
// whole part lo and 1/dmax, the largest whole part hi and (dmax - 1)/dmax. Sums and products grow
// with the operands, so their smallest must not pass hi; differences and quotients reach their
// largest with the largest first and smallest second operand, which must reach the range's
// minimum (below 1 when the range starts there, unlike the whole parts).
bool ExactPlan::mixed_results_can_fit(const std::string& symbol) const {
    const Integer& dmax = numbers_.max_denominator;
    const Fraction smallest = Fraction(lo_) + Fraction(1, dmax);
    const Fraction largest = Fraction(hi_) + Fraction(dmax - 1, dmax);
    if (symbol == symbols::add) return smallest + smallest <= Fraction(hi_);
    if (symbol == symbols::multiply) return smallest * smallest <= Fraction(hi_);
    if (symbol == symbols::subtract) return largest - smallest >= Fraction(result_lo_);
    return largest / smallest >= Fraction(result_lo_);
}

ExactQuestion ExactPlan::draw_one(const std::string& symbol, RandomSource& random) const {
    for (int tries = 0;; ++tries) {
        ExactQuestion question =
            numbers_.decimals != 0 ? draw_decimal(symbol, random) : draw_fraction(symbol, random);
        question.operator_ = symbol;
        // Results in the range: drawn again until one is, which keeps the question uniform
        // among those that qualify.
        if (!within_ || (numbers_.unreduced ? question.answer <= Fraction(1)
                                            : question.answer >= Fraction(result_lo_) &&
                                                  question.answer <= Fraction(hi_))) {
            return question;
        }
        if (tries == most_range_tries) {
            throw QuestionSettingsError(std::string("按这些设置很难出结果在范围内的") +
                                        (numbers_.decimals != 0 ? "小数题（" : "带分数题（") +
                                        symbol + "）：试了 " + std::to_string(tries) +
                                        " 次都不在范围内");
        }
    }
}

ExactQuestion ExactPlan::draw_decimal(const std::string& symbol, RandomSource& random) const {
    const int places = numbers_.decimals;
    const Integer lo = lo_ * scale_;
    const Integer hi = hi_ * scale_;
    Integer first;
    Integer second;
    int first_places = places;
    int answer_places = places;
    if (symbol == symbols::divide) {
        // divisor × quotient, both of `places` places, with the dividend inside the range.
        second = random.uniform(std::max(lo, Integer(1)), hi);
        const Integer low = std::max(Integer(1), ceil_div(lo * scale_, second));
        const Integer high =
            std::min(Integer(max_quotient * scale_), Integer(hi * scale_ / second));
        const Integer quotient = random.uniform(low, std::max(low, high));
        first = second * quotient;
        first_places = 2 * places;
    } else {
        first = random.uniform(lo, hi);
        second = random.uniform(lo, hi);
        if (symbol == symbols::subtract && first < second) std::swap(first, second);
        if (symbol == symbols::multiply) answer_places = 2 * places;
    }
    ExactQuestion question;
    question.kind = NumberKind::decimal;
    question.num1 = to_fraction(Decimal(first, first_places));
    question.num2 = to_fraction(Decimal(second, places));
    question.num1_text = decimal_operand(first, first_places);
    question.num2_text = decimal_operand(second, places);
    // The answer has at most answer_places places; the text leaves out trailing zeros.
    question.answer = exact_result(question.num1, symbol, question.num2);
    const Integer scale = power_of_ten(answer_places);
    question.answer_text = decimal_operand(
        question.answer.numerator() * scale / question.answer.denominator(), answer_places);
    return question;
}

Integer ExactPlan::draw_denominator(RandomSource& random) const {
    return random.uniform(numbers_.min_denominator, numbers_.max_denominator);
}

// A proper fraction of this denominator in lowest terms: a numerator prime to it (1 always is).
Fraction ExactPlan::draw_operand(const Integer& denominator, RandomSource& random) const {
    while (true) {
        const Integer numerator = random.uniform(1, denominator - 1);
        if (gcd(numerator, denominator) == 1) return Fraction(numerator, denominator);
    }
}

// "a - a" and "a ÷ a" teach nothing, yet with few proper fractions in lowest terms per
// denominator (only 1/2 for 2, 1/3 and 2/3 for 3) they would be a third of such questions. They
// are drawn again whenever the range has two different operands to offer, which keeps the draw
// uniform over the others.
ExactQuestion ExactPlan::draw_fraction(const std::string& symbol, RandomSource& random) const {
    const bool against_itself = symbol == symbols::subtract || symbol == symbols::divide;
    const bool two_values = numbers_.max_denominator >= 3 ||
                            numbers_.fractions == FractionKind::different ||
                            (numbers_.fractions == FractionKind::mixed && hi_ > lo_);
    while (true) {
        ExactQuestion question = draw_fraction_once(symbol, random);
        if (!against_itself || !two_values || question.num1 != question.num2) return question;
    }
}

ExactQuestion ExactPlan::draw_fraction_once(const std::string& symbol, RandomSource& random) const {
    ExactQuestion question;
    question.kind = NumberKind::fraction;
    const Integer first_denominator = draw_denominator(random);
    Integer second_denominator = first_denominator;
    if (numbers_.fractions == FractionKind::different) {
        // Uniform over the other denominators of the range.
        second_denominator = random.uniform(numbers_.min_denominator, numbers_.max_denominator - 1);
        if (second_denominator >= first_denominator) ++second_denominator;
    } else if (numbers_.fractions == FractionKind::mixed) {
        second_denominator = draw_denominator(random);
    }
    question.num1 = draw_operand(first_denominator, random);
    question.num2 = draw_operand(second_denominator, random);
    if (numbers_.fractions == FractionKind::mixed) {
        question.num1 = question.num1 + Fraction(random.uniform(lo_, hi_));
        question.num2 = question.num2 + Fraction(random.uniform(lo_, hi_));
    }
    if (symbol == symbols::subtract && question.num1 < question.num2) {
        std::swap(question.num1, question.num2);
    }
    question.num1_text = fraction_text(question.num1);
    question.num2_text = fraction_text(question.num2);
    question.answer = exact_result(question.num1, symbol, question.num2);
    question.answer_text =
        numbers_.unreduced
            ? unreduced_text(question.answer,
                             lcm(question.num1.denominator(), question.num2.denominator()),
                             numbers_.answer_style)
            : fraction_text(question.answer, numbers_.answer_style);
    return question;
}

}  // namespace mathpractice
