#pragma once
// Question lists over decimals (小数) and fractions (分数), every operation exact.
//
// Decimals with p places: operands from min..max in steps of 10^-p; "-" never goes below 0
// (the larger operand first), "×" adds the places up, and "÷" is made as whole-number division
// is: a divisor from the range, a quotient of at most p places up to 20 and with the dividend in
// the range, the dividend their product.
//
// Fractions: proper fractions in lowest terms whose denominators come from the denominator
// range; `same` gives both operands one denominator, `different` two different ones, `mixed`
// makes both operands mixed numbers whose whole parts come from min..max. "-" never goes below
// 0; every answer is in lowest terms, a mixed or whole number unless improper ones are asked for,
// or with `unreduced` over the least common denominator of the operands.

#include "questions/exact_question.hpp"
#include "questions/math_generator.hpp"
#include "questions/random_source.hpp"

#include <string>
#include <vector>

namespace mathpractice {

enum class FractionKind { none, same, different, mixed };

struct ExactNumberOptions {
    int decimals = 0;  // decimal places, 1 to 3; 0 for whole numbers
    FractionKind fractions = FractionKind::none;
    Integer min_denominator = 2;
    Integer max_denominator = 12;
    FractionStyle answer_style = FractionStyle::mixed;
    // Answers of + and - over the operands' common denominator, not reduced (grade 3's
    // "1/10 + 7/10 = 8/10"); with `within` every sum is at most 1.
    bool unreduced = false;

    bool active() const { return decimals != 0 || fractions != FractionKind::none; }
    bool operator==(const ExactNumberOptions&) const = default;
};

// Throws QuestionSettingsError when `unreduced` is asked for without same- or different-
// denominator fractions.
void check_unreduced(const ExactNumberOptions& numbers);

// The largest denominator a sheet may ask for.
inline constexpr int max_denominator_limit = 100;

// The settings of a list of decimal or fraction questions, checked once; draws any number of
// lists.
class ExactPlan {
  public:
    // Throws NoOperatorError when no entry of `operators` is an operator symbol, and a
    // QuestionSettingsError naming the setting when no question can be made: decimals and
    // fractions together, places outside 1..3, a bad denominator range, `different` with one
    // denominator, whole parts or divisors that the range cannot give, `within` for proper
    // fractions (their operands do not come from the range) unless `unreduced`, or for a
    // decimal or mixed-number operation whose results can never lie in the range; `unreduced`
    // for anything but + and - of proper fractions. Draws nothing.
    // `within`: every result of a decimal or mixed-number question lies in the range too, each
    // question uniform among those that qualify.
    ExactPlan(ExactNumberOptions numbers, bool unique, std::vector<std::string> operators,
              Integer min_val = 1, Integer max_val = 100, DigitLimit digits = std::nullopt,
              bool within = false);

    // `count` questions in drawing order (none for a count of 0 or below); each picks an entry of
    // the operators as the whole-number lists do. With `unique` no question text comes twice; a
    // bounded search that finds too few ends in a QuestionSettingsError saying how many it found.
    std::vector<ExactQuestion> draw(const Integer& count, RandomSource& random) const;

    // One question of the operator `symbol`, under the range rule.
    ExactQuestion draw_one(const std::string& symbol, RandomSource& random) const;

    // The kept operator entries, with repeats.
    const std::vector<std::string>& operators() const { return operators_; }
    // The range of the operands, in whole numbers, after the digit window.
    const Integer& lo() const { return lo_; }
    const Integer& hi() const { return hi_; }
    bool within() const { return within_; }

  private:
    ExactQuestion draw_decimal(const std::string& symbol, RandomSource& random) const;
    ExactQuestion draw_fraction(const std::string& symbol, RandomSource& random) const;
    ExactQuestion draw_fraction_once(const std::string& symbol, RandomSource& random) const;
    Fraction draw_operand(const Integer& denominator, RandomSource& random) const;
    Integer draw_denominator(RandomSource& random) const;

    // Whether the results of `symbol` can lie in the range (decimals, `within`).
    bool results_can_fit(const std::string& symbol) const;
    // The same for mixed numbers, whose whole parts come from the range.
    bool mixed_results_can_fit(const std::string& symbol) const;

    ExactNumberOptions numbers_;
    bool unique_;
    bool within_;
    std::vector<std::string> operators_;  // the kept entries, with repeats
    Integer lo_;                          // the range after the digit window
    Integer result_lo_;                   // the least result of `within`; lo_ rises to 1 for mixed
    Integer hi_;
    Integer scale_ = 1;  // 10^decimals
};

}  // namespace mathpractice
