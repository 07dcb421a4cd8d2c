#pragma once
// The single steps a ○ b whose operands have sizes of their own (OperandSizes): a from the first
// operand's range, b from the second's, each a multiple of its own number, a quotient of "÷"
// from its range, under the step rules. The questions are numbered row by row, a row per value
// of one operand (always the divisor for "÷") holding a run of values of the other, so the count
// is exact and a draw uniform; carrying and borrowing thin the rows, listed when few and drawn
// by rejection when many.

#include "questions/math_question.hpp"
#include "questions/operand_ranges.hpp"
#include "questions/operand_sizes.hpp"
#include "questions/operation.hpp"
#include "questions/random_source.hpp"
#include "questions/step_rules.hpp"
#include "questions/whole_number.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace mathpractice {

class SizedSteps {
  public:
    // The first operand from sizes.first or else the operation's own range of min_val, max_val
    // and digits (the dividend's for "÷"), the second likewise (for "÷" at least 2, at least 1
    // when sizes.second says so, and inside the divisor range of the rules). Without a quotient
    // range a quotient is any whole number from 1. Throws QuestionSettingsError for the table
    // rule, for a carry rule over operands that can be negative, and when rows numbered one
    // by one (every "÷", and under `even`) would be more than max_divisor_rows.
    SizedSteps(Operation operation, const Integer& min_val, const Integer& max_val,
               DigitLimit digits, const StepRules& rules, const OperandSizes& sizes);

    std::optional<std::vector<MathQuestion>> list(std::size_t limit) const;
    bool empty() const;
    std::optional<Integer> count() const;
    // Uniform over the questions, or with `even` uniform over the second operands that have a
    // question and then among that operand's questions. Throws QuestionSettingsError when the
    // space is empty or a rejection search finds nothing for a very long time.
    MathQuestion draw(RandomSource& random) const;
    std::string why_empty() const;

  private:
    // One row: the row's operand `value` and the units of the other operand, `size` of them
    // from `first`, or with `skip` above 1 the units that `skip` does not divide, from the one
    // of rank `first` among them; the other operand is `scale` times its unit (for exact "÷"
    // the unit is the quotient over its step, `scale` the divisor times that step).
    struct Row {
        Integer first;
        Integer size;
        Integer skip = 1;
        Integer value;
        Integer scale;
    };
    Row row(const Integer& unit) const;
    MathQuestion make(const Row& row, const Integer& offset) const;
    bool qualifies(const MathQuestion& q) const;
    // One candidate of the rows, uniform or (with `even`) row by row.
    MathQuestion candidate(RandomSource& random) const;
    // A uniform candidate of row i.
    MathQuestion candidate_in(std::size_t i, RandomSource& random) const;
    MathQuestion rectangle_candidate(RandomSource& random) const;

    Operation operation_;
    StepRules rules_;
    OperandSizes sizes_;
    OperandRange first_;   // the operands' ranges as values
    OperandRange second_;  // for "÷" the divisors
    OperandRange result_;  // the section's range, for the result rule
    bool by_second_ = true;
    bool carried_ = false;           // a carry rule thins the candidates
    bool numbered_ = true;           // rows numbered; otherwise proposals from the whole rectangle
    Integer row_lo_;                 // the first row's unit
    std::vector<Row> rows_;          // the numbered rows
    std::vector<Integer> ends_;      // ends_[i]: the candidates of rows 0..i together
    std::vector<std::size_t> open_;  // the rows that hold a candidate
    Integer count_;                  // the candidates
    std::optional<std::vector<MathQuestion>> listed_;  // every question, when carrying thins few
    std::vector<std::size_t> listed_ends_;  // under `even`: the listed questions of rows 0..i
    std::vector<std::size_t> listed_open_;  // under `even`: the rows with a listed question
};

}  // namespace mathpractice
