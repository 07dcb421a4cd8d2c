#pragma once
// The general question record, beside MathQuestion: one, two or three steps of the four operations,
// with brackets where drawn, possibly one operand left blank or the result compared with a
// number, and the answer as a value and as its printed text.

#include "questions/exact_question.hpp"
#include "questions/math_question.hpp"
#include "questions/operation.hpp"
#include "questions/question_piece.hpp"
#include "questions/whole_number.hpp"
#include "questions/worked_steps.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mathpractice {

enum class QuestionKind {
    plain,       // "12 + 7 =", exactly a MathQuestion
    blank,       // "□ + 5 = 12": one operand is missing
    remainder,   // "17 ÷ 5 =", answered "3……2"
    two_step,    // "3 + 4 × 5 =", "(12 - 4) ÷ 2 ="
    three_step,  // "72 + 6 × 3 - 40 =", "(36 + 24) ÷ (7 - 2) ="
    compare,     // "35 + 8 ○ 42", answered ">", "<" or "="
    decimal,     // "0.5 + 0.25 =", answered "0.75"
    fraction,    // "1 1/2 + 3/4 =", answered "2 1/4"
    chain,       // "35 + 27 - 18 =": three numbers, + and - only
    estimate,    // "398 + 203 ≈", answered "400 + 200 = 600"
    ratio,    // "12 : 18 = （ ）:（ ）" answered "2 : 3", or "12 : 18 = （ ）" answered "2/3"
    percent,  // "0.25 = （ ）%", "3/4 = （ ）%", "40% = （ ）（填分数）"
    reduce,   // 约分 "6/8 = （ ）/4", answered "3"
    common_denominator,  // 通分 "把 2/3 和 3/4 通分", answered "8/12 和 9/12"
    units,               // 单位换算 "3 米 = （ ）厘米", answered "3 米 = 300 厘米"
    equation,            // 解方程 "3x + 5 = 26", answered "x = 7"
    simplify,  // 简便运算 "25 × 37 × 4 =", worked "25 × 4 × 37", "100 × 37", "3700"
};

// Where the brackets of a two-step question stand: none, around the first step "(a ○ b) ○ c",
// or around the second "a ○ (b ○ c)".
enum class Brackets { none, first, second };

// One number of a question: its exact value and the text it is printed as.
struct Term {
    Integer value;
    std::string text;

    bool operator==(const Term&) const = default;
};

Term term_of(Integer value);

// The remainder answer's separator: the Chinese ellipsis, U+2026 twice.
inline constexpr std::string_view remainder_separator = "\u2026\u2026";
inline constexpr std::string_view blank_box = "\u25A1";       // □
inline constexpr std::string_view compare_circle = "\u25CB";  // ○

class Question {
  public:
    // The plain kind; throws std::invalid_argument for an operator that is none of the four.
    explicit Question(const MathQuestion& plain);

    // "17 ÷ 5 =" with quotient 3 and remainder 2; std::invalid_argument unless dividend >= 0 and
    // divisor >= 1.
    static Question remainder(Integer dividend, Integer divisor);
    // `equation` with its first (blank == 0) or second (blank == 1) operand as the box.
    static Question blank(const MathQuestion& equation, std::size_t blank);
    // a ○ b ○ c by the usual order (× and ÷ first, brackets before both); throws
    // std::invalid_argument for a division that is not exact or by zero.
    static Question two_step(Integer a, Operation first, Integer b, Operation second, Integer c,
                             Brackets brackets);
    // The expression of `left` (one step) against the number `right`.
    static Question compare(const MathQuestion& left, Integer right);
    // A decimal or fraction question. Its terms carry the printed numbers with the value 0, and
    // value() and answer() are 0: the exact values are those of exact().
    static Question exact(ExactQuestion question);
    // A decimal equation with its first (blank == 0) or second (blank == 1) operand as the box:
    // "□ + 0.5 = 1.2". exact() is the whole equation.
    static Question decimal_blank(ExactQuestion equation, std::size_t blank);
    // a ○ b ○ c over decimals, given as the printed numbers and the printed value; the terms
    // carry the value 0 as those of exact() do.
    // Numbers and operations worked out in the order of `ranks` (see worked_steps.hpp), by the
    // record's rule for each step; std::invalid_argument unless there are four numbers, three
    // operations and three ranks.
    static Question three_step(std::vector<Integer> numbers, std::vector<Operation> operations,
                               std::vector<int> ranks);
    static Question decimal_two_step(std::vector<std::string> numbers, Operation first,
                                     Operation second, Brackets brackets, std::string answer_text);

    // A question whose text and dictionary entries its kind's own builder makes whole (the
    // chain, estimate, ratio, percent, reduce and common-denominator kinds); `terms` and
    // `operations` may be empty.
    static Question made(QuestionKind kind, std::vector<Term> terms,
                         std::vector<Operation> operations, Integer answer, std::string text,
                         KindFields fields);

    QuestionKind kind() const { return kind_; }
    // The numbers of the expression, left to right (two, or three for two steps).
    const std::vector<Term>& terms() const { return terms_; }
    const std::vector<Operation>& operations() const { return operations_; }
    Brackets brackets() const { return brackets_; }
    // The term that is the box, for the blank kind.
    std::optional<std::size_t> blank() const { return blank_; }
    // The number the expression is compared with, for the compare kind.
    const std::optional<Term>& compared_with() const { return compared_with_; }
    // The value of the expression: the sum, difference, product or quotient (floored), or of
    // both steps; for a remainder question the quotient.
    const Integer& value() const { return value_; }
    // Of a remainder question; 0 otherwise.
    const Integer& remainder() const { return remainder_; }
    // Its value (a blank: the missing number; a comparison: -1, 0 or 1 for <, =, >).
    const Integer& answer() const { return answer_; }
    // "19", "3……2", "7", ">", "0.75", "2 1/4".
    const std::string& answer_text() const {
        return made_ ? made_->fields.answer_text : answer_text_;
    }
    // The decimal or fraction question; nullptr for the other kinds.
    const ExactQuestion* exact() const { return exact_.part.get(); }
    // Whether the numbers are decimals, printed by their texts ("0.5").
    bool decimal_numbers() const { return decimal_; }
    // "12 + 7 =", "17 ÷ 5 =", "□ + 5 = 12", "(12 - 4) ÷ 2 =", "35 + 8 ○ 42".
    std::string text() const;
    // Of two and three steps: the lines of 脱式, one operation each, the answer last
    // ("72 + 18", "90"); empty for the other kinds.
    std::vector<std::string> steps() const;
    // The question as the worksheet shows it: texts, a box for a missing number, lines for the
    // quotient and the remainder. A plain question is its text alone.
    std::vector<QuestionPiece> pieces() const;
    // The kind's name as the JSON object and the gradebook give it: "plain", "blank",
    // "remainder", "two_step", "three_step", "compare", "decimal", "fraction", "chain", ...
    std::string kind_name() const;

    // The record of the plain kind; std::logic_error for the other kinds.
    MathQuestion as_plain() const;
    // The five entries and, for the other kinds, their own fields.
    QuestionDict to_dict() const;

    bool operator==(const Question&) const = default;

  private:
    Question() = default;
    // The numbers, operations and order of two and three steps.
    WorkedExpression worked() const;
    // The expression as printed, the box in place of the blank term.
    std::string expression_text() const;

    QuestionKind kind_ = QuestionKind::plain;
    std::vector<Term> terms_;
    std::vector<Operation> operations_;
    Brackets brackets_ = Brackets::none;
    std::vector<int> ranks_;  // of two and three steps: the order of the operations
    std::optional<std::size_t> blank_;
    std::optional<Term> compared_with_;
    Integer value_;
    Integer remainder_;
    Integer answer_;
    std::string answer_text_;  // of the kinds that are not made: a made one's is in made_
    std::string result_text_;  // of a blank question: the number after "="
    bool decimal_ = false;
    // Shared between copies, compared by content: a record never changes once made, and a
    // question kept whole beside its record stays small in lists of many questions.
    template <class T>
    struct SharedPart {
        std::shared_ptr<const T> part;
        explicit operator bool() const { return part != nullptr; }
        const T* operator->() const { return part.get(); }
        bool operator==(const SharedPart& other) const {
            return part == other.part || (part && other.part && *part == *other.part);
        }
    };
    // Of a made question: its whole text and its dictionary's entries.
    struct MadePart {
        std::string text;
        KindFields fields;
        bool operator==(const MadePart&) const = default;
    };
    SharedPart<MadePart> made_;
    SharedPart<ExactQuestion> exact_;
};

// a ○ b by the record's rule (floor division; std::invalid_argument for a divisor of 0).
Integer apply_operation(Operation operation, const Integer& a, const Integer& b);

// The value of a ○ b ○ c with the brackets given and × ÷ before + -.
Integer two_step_value(const Integer& a, Operation first, const Integer& b, Operation second,
                       const Integer& c, Brackets brackets);

// Whether the operation binds before + and -.
inline bool binds_first(Operation operation) {
    return operation == Operation::multiply || operation == Operation::divide;
}

// Whether a ○ b is worked out first in a ○ b ○ c: brackets round it, or no brackets and the
// second operation binds no tighter than the first (one level goes from left to right).
inline bool left_step_first(Operation first, Operation second, Brackets brackets) {
    return brackets == Brackets::first ||
           (brackets == Brackets::none && (binds_first(first) || !binds_first(second)));
}

}  // namespace mathpractice
