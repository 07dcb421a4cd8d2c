#include "questions/sampled_steps.hpp"

#include "questions/question_space.hpp"

#include <algorithm>
#include <utility>

namespace mathpractice {
namespace {

// Rejected proposals in a row before a draw gives up.
constexpr int most_rejections = 1'000'000;

}  // namespace

SampledSteps::SampledSteps(StepCandidates candidates) : candidates_(std::move(candidates)) {
    const Operation operation = candidates_.operation();
    const StepRules& rules = candidates_.rules();
    const Integer& lo = candidates_.lo();
    const Integer& hi = candidates_.hi();
    if (!product_rows(operation, rules.division) || !rules.within) return;
    // Rows a in [2^k, 2^(k+1)) allow b up to hi / 2^k; blocks of those bounds cover the space
    // and at least about half of each block qualifies.
    const Integer a_first = operation == Operation::multiply ? lo : std::max(Integer(1), lo);
    const Integer a_last = std::min(hi, lo > 0 ? Integer(hi / lo) : hi);
    Integer start = a_first;
    while (start <= a_last) {
        const Integer end = std::min(start <= 0 ? Integer(0) : Integer(start * 2 - 1), a_last);
        const Integer b_last = start <= 0 ? hi : Integer(hi / start);
        Integer area = (end - start + 1) * (b_last >= lo ? Integer(b_last - lo + 1) : Integer(0));
        blocks_total_ += area;
        blocks_.push_back(Block{start, end, b_last, std::move(area)});
        start = end + 1;
    }
}

MathQuestion SampledSteps::draw(RandomSource& random) const {
    const Operation operation = candidates_.operation();
    const StepRules& rules = candidates_.rules();
    const Integer& lo = candidates_.lo();
    const Integer& hi = candidates_.hi();
    const bool factors = product_rows(operation, rules.division);
    for (int tries = 0; tries < most_rejections; ++tries) {
        Integer a, b;
        if (factors && rules.within) {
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
            b = random.uniform(lo, chosen->b_last);
            const Integer product = a * b;
            if (product > hi || product < lo) continue;
        } else if (operation == Operation::divide && rules.division == DivisionRule::exact) {
            a = random.uniform(std::max(Integer(2), lo), hi);
            b = random.uniform(rules.within ? std::max(Integer(1), lo) : Integer(1),
                               Integer(max_quotient));
            if (a * b > hi) continue;
        } else if (operation == Operation::divide && rules.division == DivisionRule::remainder) {
            // With the result rule a quotient of at least lo needs a divisor of at most hi / lo.
            const Integer largest_divisor = rules.within && lo > 0
                                                ? std::min(Integer(hi - 1), Integer(hi / lo))
                                                : Integer(hi - 1);
            a = random.uniform(std::max(Integer(3), lo), hi);
            b = random.uniform(2, largest_divisor);
            if (b >= a || a % b == 0 || (rules.within && a / b < lo)) continue;
        } else if (factors) {  // table division without the result rule
            a = random.uniform(std::max(Integer(1), lo), hi);
            b = random.uniform(lo, hi);
        } else if (rules.within && lo >= 0) {
            // The sums a + b <= hi and the differences a - b >= lo of operands from lo up form a
            // triangle of side m = hi - 2 lo + 1: rank t gives row i and place j <= i.
            const Integer side = hi - 2 * lo + 1;
            if (side <= 0) throw QuestionSettingsError(why_empty());
            const Integer t = random.uniform(0, side * (side + 1) / 2 - 1);
            const Integer i = (boost::multiprecision::sqrt(Integer(8 * t + 1)) - 1) / 2;
            const Integer j = t - i * (i + 1) / 2;
            if (operation == Operation::add) {
                a = lo + j;
                b = lo + i - j;
            } else {
                a = 2 * lo + i;
                b = lo + j;
            }
        } else {
            a = random.uniform(lo, hi);
            b = random.uniform(lo, hi);
            if (operation == Operation::subtract && a < b) continue;
            if (rules.within) {
                const Integer result =
                    operation == Operation::add ? Integer(a + b) : Integer(a - b);
                if (result < lo || result > hi) continue;
            }
        }
        if (!candidates_.qualifies(a, b)) continue;
        return candidates_.make(std::move(a), std::move(b));
    }
    throw QuestionSettingsError("按这些设置很难找到" + std::string(symbol_of(operation)) +
                                " 题：试了 " + std::to_string(most_rejections) +
                                " 次都不符合，请放宽范围或选项");
}

}  // namespace mathpractice
