#pragma once
// The distinct questions of one operation that the settings allow, each with a rank, so that a
// uniform draw among them is unrank(uniform(0, count() - 1)).

#include "questions/column_pairs.hpp"
#include "questions/math_question.hpp"
#include "questions/operand_ranges.hpp"
#include "questions/whole_number.hpp"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace mathpractice {

// Raised for settings that the options of a question list cannot meet.
class QuestionSettingsError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

// The questions that the generator's operation for `symbol` can make from min_val, max_val and
// digits, with the same digit windows and fall-backs, each counted once:
// "+" and "×": every ordered pair of the operand range;
// "-": the pairs num1 >= num2;
// "÷": (divisor × quotient, divisor), divisor from max(2, lo) to hi, quotient from 1 to
// min(max_quotient, hi / divisor). A carry rule other than any narrows "+" and "-" by their
// columns; "×" and "÷" ignore it. Example: QuestionSpace("-", 1, 3, std::nullopt).count() == 6
// (1-1, 2-1, 2-2, 3-1, 3-2, 3-3).
class QuestionSpace {
  public:
    // Throws std::invalid_argument for a symbol that is no operator symbol, and
    // QuestionSettingsError for a carry rule none or some over operands that can be negative.
    QuestionSpace(std::string_view symbol, const Integer& min_val, const Integer& max_val,
                  DigitLimit digits, CarryRule carry = CarryRule::any);

    const std::string& symbol() const { return symbol_; }
    // How many distinct questions there are; 0 when the operation cannot make one.
    const Integer& count() const { return count_; }
    // The question of rank `index`, 0 <= index < count(); std::out_of_range otherwise.
    MathQuestion unrank(const Integer& index) const;
    // Why there is no question, for an error message; meaningful when count() is 0.
    std::string why_empty() const;

  private:
    struct Square {  // lo + i, lo + j for i, j in 0..side - 1
        Integer lo;
        Integer side;
    };
    struct Triangle {  // lo + i, lo + j for 0 <= j <= i < side
        Integer lo;
        Integer side;
    };
    struct Quotients {  // group q - 1 holds the divisors smallest..hi / q with quotient q
        Integer smallest_divisor;
        std::array<Integer, max_quotient> group_sizes;
    };
    using Shape = std::variant<Square, Triangle, Quotients, ColumnPairs>;

    std::string symbol_;
    CarryRule carry_;
    Integer lo_;  // the operand range (for "÷" the range after the cut, without fall-back)
    Integer hi_;
    Shape shape_;
    Integer count_;
};

}  // namespace mathpractice
