#include "questions/generation_options.hpp"

#include "questions/distinct_indexes.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace mathpractice {

TooFewQuestionsError::TooFewQuestionsError(Integer available, Integer requested)
    : QuestionSettingsError("不重复的题目不够：按这些设置只有 " + to_decimal(available) +
                            " 道不同的题目，少于要出的 " + to_decimal(requested) + " 道"),
      available_(std::move(available)),
      requested_(std::move(requested)) {}

QuestionPlan::QuestionPlan(GenerationOptions options, std::vector<std::string> operators,
                           Integer min_val, Integer max_val, DigitLimit digits)
    : options_(options),
      operators_(std::move(operators)),
      min_val_(std::move(min_val)),
      max_val_(std::move(max_val)),
      digits_(digits) {
    std::vector<std::string> chosen;  // one symbol per distinct operation
    for (const auto& entry : operators_) {
        for (const auto& [symbol, operation] : MathQuestionGenerator::operator_map) {
            if (entry != symbol) continue;
            const auto known = std::find(chosen.begin(), chosen.end(), entry);
            if (known == chosen.end()) {
                spaces_.emplace_back(symbol, min_val_, max_val_, digits_, options_.carry);
                operations_.push_back(operation);
                chosen.push_back(entry);
                entries_.push_back(chosen.size() - 1);
            } else {
                entries_.push_back(static_cast<std::size_t>(known - chosen.begin()));
            }
        }
    }
    if (entries_.empty()) throw NoOperatorError("至少选择一种运算类型");
    for (const auto& space : spaces_) {
        if (options_ != GenerationOptions{} && space.count() == 0) {
            throw QuestionSettingsError(space.why_empty());
        }
        distinct_count_ += space.count();
    }
}

std::vector<MathQuestion> QuestionPlan::draw(const Integer& count, RandomSource& random) const {
    if (options_ == GenerationOptions{}) {
        return MathQuestionGenerator(random).generate_questions(count, operators_, min_val_,
                                                                max_val_, digits_);
    }
    if (count <= 0) return {};
    if (options_.unique && distinct_count_ < count) {
        throw TooFewQuestionsError(distinct_count_, count);
    }
    if (count > std::vector<MathQuestion>().max_size()) {
        throw std::length_error("题目数量过大：" + to_decimal(count));
    }
    const auto total = count.convert_to<std::size_t>();
    return options_.unique ? draw_distinct(total, random) : draw_independent(total, random);
}

std::vector<MathQuestion> QuestionPlan::draw_independent(std::size_t count,
                                                         RandomSource& random) const {
    const MathQuestionGenerator generator(random);
    std::vector<MathQuestion> questions;
    questions.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t k = random.pick(entries_);
        const QuestionSpace& space = spaces_[k];
        const bool ruled = options_.carry != CarryRule::any &&
                           (space.symbol() == symbols::add || space.symbol() == symbols::subtract);
        if (ruled) {
            questions.push_back(space.unrank(random.uniform(0, space.count() - 1)));
        } else {
            // Operations that the carry rule does not touch draw exactly as the generator does.
            questions.push_back((generator.*operations_[k])(min_val_, max_val_, digits_));
        }
    }
    return questions;
}

std::vector<MathQuestion> QuestionPlan::draw_distinct(std::size_t count,
                                                      RandomSource& random) const {
    std::vector<DistinctIndexDrawer> drawers;
    drawers.reserve(spaces_.size());
    for (const auto& space : spaces_) drawers.emplace_back(space.count(), count);
    std::vector<std::size_t> open = entries_;  // entries whose operation has questions left
    std::vector<MathQuestion> questions;
    questions.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t k = random.pick(open);
        questions.push_back(spaces_[k].unrank(drawers[k].draw(random)));
        if (drawers[k].exhausted()) std::erase(open, k);
    }
    return questions;
}

std::vector<MathQuestion> generate_questions_with(const GenerationOptions& options,
                                                  RandomSource& random, const Integer& count,
                                                  const std::vector<std::string>& operators,
                                                  const Integer& min_val, const Integer& max_val,
                                                  DigitLimit digits) {
    return QuestionPlan(options, operators, min_val, max_val, digits).draw(count, random);
}

}  // namespace mathpractice
