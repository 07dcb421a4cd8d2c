/*
 * Passes requests for numbers, questions and whole lists on to the drawing code, adding the
 * generator's random source. Lists go through a QuestionPlan, while single draws call draw_operand
 * or draw_plain directly. The source is the only state and is held by pointer, so the const
 * methods can still advance it and the order of calls decides what each one gets.
 */
#include "questions/math_generator.hpp"

#include "questions/generation_options.hpp"
#include "questions/plain_draws.hpp"

namespace mathpractice {

// Pairs each symbol with a member function; a caller needs a generator object to invoke the entry
// it finds.
const std::array<std::pair<std::string_view, MathQuestionGenerator::OperationCall>, 4>
    MathQuestionGenerator::operator_map{{
        {symbols::add, &MathQuestionGenerator::generate_addition},
        {symbols::subtract, &MathQuestionGenerator::generate_subtraction},
        {symbols::multiply, &MathQuestionGenerator::generate_multiplication},
        {symbols::divide, &MathQuestionGenerator::generate_division},
    }};

MathQuestionGenerator::MathQuestionGenerator() : random_(&process_random_source()) {}

// The source is borrowed, not copied: it must outlive the generator, and other users of it shift
// the draws made here.
MathQuestionGenerator::MathQuestionGenerator(RandomSource& random) : random_(&random) {}

std::vector<MathQuestion> MathQuestionGenerator::generate_questions(
    const Integer& count, const std::vector<std::string>& operators, const Integer& min_val,
    const Integer& max_val, DigitLimit digits) const {
    // The empty braces stand for default options. The plan is built anew on each call, so nothing
    // carries over between lists except the position of the source.
    return QuestionPlan({}, operators, min_val, max_val, digits).draw(count, *random_);
}

Integer MathQuestionGenerator::generate_number(const Integer& min_val, const Integer& max_val,
                                               DigitLimit digits) const {
    return draw_operand(min_val, max_val, digits, *random_);
}

MathQuestion MathQuestionGenerator::generate_addition(const Integer& min_val,
                                                      const Integer& max_val,
                                                      DigitLimit digits) const {
    return draw_plain(Operation::add, min_val, max_val, digits, *random_);
}

MathQuestion MathQuestionGenerator::generate_subtraction(const Integer& min_val,
                                                         const Integer& max_val,
                                                         DigitLimit digits) const {
    return draw_plain(Operation::subtract, min_val, max_val, digits, *random_);
}

MathQuestion MathQuestionGenerator::generate_multiplication(const Integer& min_val,
                                                            const Integer& max_val,
                                                            DigitLimit digits) const {
    return draw_plain(Operation::multiply, min_val, max_val, digits, *random_);
}

MathQuestion MathQuestionGenerator::generate_division(const Integer& min_val,
                                                      const Integer& max_val,
                                                      DigitLimit digits) const {
    return draw_plain(Operation::divide, min_val, max_val, digits, *random_);
}

std::vector<MathQuestion>& MathQuestionGenerator::shuffle_questions(
    std::vector<MathQuestion>& questions) const {
    // Takes from the same source as the draws, so shuffling also changes the questions drawn
    // afterwards.
    random_->shuffle(questions);
    return questions;
}

}  // namespace mathpractice
