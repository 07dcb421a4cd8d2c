/*
 * Builds practice questions of several kinds and renders each as printed text, worksheet pieces,
 * worked steps and dictionary entries. A constructor or static builder fills the private fields
 * once, and the const methods derive their output from them on demand. Blank and comparison
 * questions start as plain ones and then replace the answer, while the value of the expression
 * stays in value_. Questions from made() carry their finished text and fields in made_, so the
 * output methods look there before they look at kind_. For decimals and fractions the term texts
 * hold the numbers and the Integer values stay 0.
 */
#include "questions/question.hpp"

#include "questions/integer_math.hpp"
#include "questions/worked_steps.hpp"

#include <stdexcept>
#include <utility>

namespace mathpractice {
namespace {

// Gives an owning string, which can be joined with + and stored in dictionary fields.
std::string symbol_text(Operation operation) { return std::string(symbol_of(operation)); }

// Terms of decimal questions hold the value 0, so to_dict() puts the result of texts_of() in place
// of this list for them.
std::vector<Integer> values_of(const std::vector<Term>& terms) {
    std::vector<Integer> values;
    for (const Term& term : terms) values.push_back(term.value);
    return values;
}

std::vector<std::string> texts_of(const std::vector<Term>& terms) {
    std::vector<std::string> texts;
    for (const Term& term : terms) texts.push_back(term.text);
    return texts;
}

std::vector<std::string> symbols_of(const std::vector<Operation>& operations) {
    std::vector<std::string> texts;
    for (const Operation operation : operations) texts.push_back(symbol_text(operation));
    return texts;
}

// The switch has no default, so a compiler can warn when an enumerator is added without a name
// here. The none case leaves the switch and takes the final return.
std::string_view brackets_name(Brackets brackets) {
    switch (brackets) {
        case Brackets::first:
            return "first";
        case Brackets::second:
            return "second";
        case Brackets::none:
            break;
    }
    return "none";
}

}  // namespace

Term term_of(Integer value) {
    // The text has to be made before the value is moved into the Term on the next line.
    std::string text = to_decimal(value);
    return Term{std::move(value), std::move(text)};
}

// Quotients are rounded towards negative infinity, not towards zero: -7 ÷ 2 gives -4, where
// truncation would give -3.
Integer apply_operation(Operation operation, const Integer& a, const Integer& b) {
    switch (operation) {
        case Operation::add:
            return a + b;
        case Operation::subtract:
            return a - b;
        case Operation::multiply:
            return a * b;
        case Operation::divide:
            break;
    }
    // Only the divide case breaks out of the switch to get here, so a zero b is still valid for
    // the other three operations.
    if (b == 0) throw std::invalid_argument("除数不能为 0：" + to_decimal(a) + " ÷ 0");
    return floor_div(a, b);
}

Integer two_step_value(const Integer& a, Operation first, const Integer& b, Operation second,
                       const Integer& c, Brackets brackets) {
    // For 3 + 4 × 5 without brackets the right step goes first: 4 × 5 = 20, then 3 + 20 = 23. For
    // 12 - 4 - 2 the left one does: 8, then 6. An inner quotient is floored before the outer step
    // uses it, so 7 ÷ 2 × 2 gives 3 × 2 = 6.
    if (left_step_first(first, second, brackets))
        return apply_operation(second, apply_operation(first, a, b), c);
    return apply_operation(first, a, apply_operation(second, b, c));
}

Question::Question(const MathQuestion& plain) {
    // The record holds its operator as text, which may match none of the four operations; the
    // lookup then comes back empty and the constructor throws before any field is set.
    const auto operation = operation_of(plain.operator_());
    if (!operation) throw std::invalid_argument("不是运算符号：" + plain.operator_());
    terms_ = {term_of(plain.num1()), term_of(plain.num2())};
    operations_ = {*operation};
    // The result is taken from the record and not worked out again. blank() and compare() build on
    // this constructor and later overwrite answer_ but keep value_.
    value_ = plain.answer();
    answer_ = value_;
    answer_text_ = to_decimal(answer_);
}

Question Question::remainder(Integer dividend, Integer divisor) {
    // With a dividend of at least 0 and a divisor of at least 1, truncating and floor division
    // agree, and the remainder lies in 0..divisor - 1.
    if (dividend < 0 || divisor < 1) {
        throw std::invalid_argument("有余数除法需要非负的被除数和正的除数");
    }
    Question q;
    q.kind_ = QuestionKind::remainder;
    // Quotient and remainder are computed before the operands are moved into terms_ below. 17 ÷ 5
    // gives 3 and 2, so the answer text is "3……2".
    q.value_ = dividend / divisor;
    q.remainder_ = dividend % divisor;
    // The numeric answer is the quotient alone; the remainder is found only in remainder_ and in
    // the answer text.
    q.answer_ = q.value_;
    q.answer_text_ =
        to_decimal(q.value_) + std::string(remainder_separator) + to_decimal(q.remainder_);
    q.terms_ = {term_of(std::move(dividend)), term_of(std::move(divisor))};
    q.operations_ = {Operation::divide};
    return q;
}

Question Question::blank(const MathQuestion& equation, std::size_t blank) {
    // The index is unsigned, so this one test keeps it within the two terms of a plain question.
    if (blank > 1) throw std::invalid_argument("填空只能是第一个或第二个运算数");
    Question q(equation);
    q.kind_ = QuestionKind::blank;
    q.blank_ = blank;
    // From 7 + 5 = 12 with blank 0, the answer becomes 7 and the result text "12", while value_
    // stays 12. The hidden term keeps its number in terms_, and only the rendering puts a box in
    // its place.
    q.answer_ = q.terms_[blank].value;
    q.answer_text_ = q.terms_[blank].text;
    q.result_text_ = to_decimal(q.value_);
    return q;
}

Question Question::two_step(Integer a, Operation first, Integer b, Operation second, Integer c,
                            Brackets brackets) {
    Question q;
    q.kind_ = QuestionKind::two_step;
    // Must come before the moves into terms_, which leave a, b and c unspecified.
    q.value_ = two_step_value(a, first, b, second, c, brackets);
    q.answer_ = q.value_;
    q.answer_text_ = to_decimal(q.value_);
    q.terms_ = {term_of(std::move(a)), term_of(std::move(b)), term_of(std::move(c))};
    q.operations_ = {first, second};
    q.brackets_ = brackets;
    // The ranks come from the same left_step_first() decision that two_step_value() used, so the
    // steps shown by steps() follow the order in which the value was computed.
    q.ranks_ = two_step_ranks(left_step_first(first, second, brackets));
    return q;
}

Question Question::three_step(std::vector<Integer> numbers, std::vector<Operation> operations,
                              std::vector<int> ranks) {
    // The number of ranks is not tested here; they are handed on to WorkedExpression through
    // worked().
    if (numbers.size() != 4 || operations.size() != 3) {
        throw std::invalid_argument("三步混合运算需要四个数和三个运算");
    }
    Question q;
    q.kind_ = QuestionKind::three_step;
    for (Integer& number : numbers) q.terms_.push_back(term_of(std::move(number)));
    q.operations_ = std::move(operations);
    q.ranks_ = std::move(ranks);
    // worked() reads terms_, operations_ and ranks_, so all three must be filled before this line.
    // The result is a Fraction, of which only the numerator is kept; that is the whole value when
    // the denominator is 1.
    q.value_ = q.worked().value(combine_whole).value.numerator();
    q.answer_ = q.value_;
    q.answer_text_ = to_decimal(q.value_);
    return q;
}

Question Question::compare(const MathQuestion& left, Integer right) {
    Question q(left);
    q.kind_ = QuestionKind::compare;
    // 35 + 8 against 42 compares 43 with 42 and stores 1, printed as ">". The sum itself stays in
    // value_, and `right` is moved away only after both tests.
    q.answer_ = q.value_ < right ? -1 : (q.value_ == right ? 0 : 1);
    q.answer_text_ = q.answer_ < 0 ? "<" : (q.answer_ == 0 ? "=" : ">");
    q.compared_with_ = term_of(std::move(right));
    return q;
}

Question Question::exact(ExactQuestion question) {
    const auto operation = operation_of(question.operator_);
    if (!operation) throw std::invalid_argument("不是运算符号：" + question.operator_);
    Question q;
    // A number kind other than decimal is treated as a fraction.
    q.kind_ = question.kind == NumberKind::decimal ? QuestionKind::decimal : QuestionKind::fraction;
    q.terms_ = {Term{0, question.num1_text}, Term{0, question.num2_text}};
    q.operations_ = {*operation};
    // The texts are copied out first because the whole question is moved into the shared part on
    // the next line.
    q.answer_text_ = question.answer_text;
    q.exact_.part = std::make_shared<const ExactQuestion>(std::move(question));
    return q;
}

Question Question::decimal_blank(ExactQuestion equation, std::size_t blank) {
    if (blank > 1) throw std::invalid_argument("填空只能是第一个或第二个运算数");
    // Copied before the equation is moved into exact(), since the text after the equals sign is
    // still needed below.
    const std::string result = equation.answer_text;
    Question q = exact(std::move(equation));
    q.kind_ = QuestionKind::blank;
    // Makes to_dict() give operands, answer and result as texts; the Integer fields of this
    // question are all 0.
    q.decimal_ = true;
    q.blank_ = blank;
    // From 0.7 + 0.5 = 1.2 with blank 0, the answer text becomes "0.7" and the question prints as
    // "□ + 0.5 = 1.2".
    q.answer_text_ = q.terms_[blank].text;
    q.result_text_ = result;
    return q;
}

Question Question::decimal_two_step(std::vector<std::string> numbers, Operation first,
                                    Operation second, Brackets brackets, std::string answer_text) {
    if (numbers.size() != 3) throw std::invalid_argument("两步混合运算需要三个数");
    Question q;
    q.kind_ = QuestionKind::two_step;
    // Tells worked() to read the numbers from the term texts and steps() to combine them by the
    // decimal rule.
    q.decimal_ = true;
    for (std::string& number : numbers) q.terms_.push_back(Term{0, std::move(number)});
    q.operations_ = {first, second};
    q.brackets_ = brackets;
    q.ranks_ = two_step_ranks(left_step_first(first, second, brackets));
    // The caller supplies the printed answer; it is not computed or compared with the numbers
    // here.
    q.answer_text_ = std::move(answer_text);
    return q;
}

// Builds a fresh expression on each call. It relies on ranks_, which only the two-step and
// three-step builders fill, so callers check the kind first.
WorkedExpression Question::worked() const {
    std::vector<StepNumber> numbers;
    for (const Term& term : terms_) {
        // Decimal terms hold the value 0, so their number is parsed from the text into an exact
        // Fraction; whole numbers use the stored value.
        numbers.push_back(
            StepNumber{decimal_ ? decimal_value(term.text) : Fraction(term.value), term.text});
    }
    return WorkedExpression(std::move(numbers), operations_, ranks_);
}

std::vector<std::string> Question::steps() const {
    // Comes before the kind test because a made question may be of any kind and brings its own
    // steps, possibly none.
    if (made_) return made_->fields.steps;
    if (kind_ != QuestionKind::two_step && kind_ != QuestionKind::three_step) return {};
    return worked().steps(decimal_ ? CombineNumbers(combine_decimal)
                                   : CombineNumbers(combine_whole));
}

Question Question::made(QuestionKind kind, std::vector<Term> terms,
                        std::vector<Operation> operations, Integer answer, std::string text,
                        KindFields fields) {
    Question q;
    q.kind_ = kind;
    q.terms_ = std::move(terms);
    q.operations_ = std::move(operations);
    // Copied here and moved on the next line; swapping the two would leave value_ with a
    // moved-from number.
    q.value_ = answer;
    q.answer_ = std::move(answer);
    // answer_text_ stays empty for a made question, since answer_text() reads it from these
    // fields.
    q.made_.part = std::make_shared<const MadePart>(MadePart{std::move(text), std::move(fields)});
    return q;
}

std::string Question::expression_text() const {
    // Three-step questions leave brackets_ at none; their order is held in ranks_, so the worked
    // expression writes the text with its own brackets.
    if (kind_ == QuestionKind::three_step) return worked().text();
    std::string text;
    for (std::size_t i = 0; i < terms_.size(); ++i) {
        if (i > 0) {
            text += ' ';
            // The operation printed before term i is number i - 1, so there must be one operation
            // fewer than terms.
            text += symbol_of(operations_[i - 1]);
            text += ' ';
        }
        // A bracket pair spans two neighbouring terms: 0 and 1 for first, 1 and 2 for second. "(12
        // - 4) ÷ 2" opens before term 0 and closes after term 1.
        const bool opens =
            (brackets_ == Brackets::first && i == 0) || (brackets_ == Brackets::second && i == 1);
        if (opens) text += '(';
        // An empty blank_ compares unequal to any index, so questions without a blank print all
        // their terms.
        text += blank_ == i ? std::string(blank_box) : terms_[i].text;
        const bool closes =
            (brackets_ == Brackets::first && i == 1) || (brackets_ == Brackets::second && i == 2);
        if (closes) text += ')';
    }
    return text;
}

std::string Question::text() const {
    if (made_) return made_->text;
    std::string text = expression_text();
    switch (kind_) {
        case QuestionKind::blank:
            return text + " = " + result_text_;
        // The circle takes the place of the equals sign, giving "35 + 8 ○ 42".
        case QuestionKind::compare:
            return text + " " + std::string(compare_circle) + " " + compared_with_->text;
        // The remaining kinds are listed instead of using a default, so that a compiler can point
        // out a new kind that has not been considered here.
        case QuestionKind::plain:
        case QuestionKind::remainder:
        case QuestionKind::two_step:
        case QuestionKind::three_step:
        case QuestionKind::decimal:
        case QuestionKind::fraction:
        case QuestionKind::chain:
        case QuestionKind::estimate:
        case QuestionKind::ratio:
        case QuestionKind::percent:
        case QuestionKind::reduce:
        case QuestionKind::common_denominator:
        case QuestionKind::units:
        case QuestionKind::equation:
        case QuestionKind::simplify:
            break;
    }
    return text + " =";
}

MathQuestion Question::as_plain() const {
    if (kind_ != QuestionKind::plain) throw std::logic_error("不是基本题");
    // Only the two numbers and the symbol are passed on, not the stored answer.
    return MathQuestion(terms_[0].value, terms_[1].value, symbol_text(operations_[0]));
}

std::vector<QuestionPiece> Question::pieces() const {
    if (made_) return made_->fields.pieces;
    using Piece = QuestionPiece;
    switch (kind_) {
        case QuestionKind::remainder:
            // 17 ÷ 5 becomes the text "17 ÷ 5 = ", a line sized for "3", the separator, and a line
            // sized for "2".
            return {Piece{Piece::Type::text, text() + " "},
                    Piece{Piece::Type::line, to_decimal(value_)},
                    Piece{Piece::Type::text, std::string(remainder_separator)},
                    Piece{Piece::Type::line, to_decimal(remainder_)}};
        case QuestionKind::blank: {
            // The blank kind is put together from its parts because text() already contains the
            // box character, while here the box must be a piece of its own. 7 + 5 = 12 gives box
            // "7" and " + 5 = 12" for blank 0, or "7 + ", box "5" and " = 12" for blank 1.
            const std::string rest = " " + symbol_text(operations_[0]) + " ";
            const std::string result = " = " + result_text_;
            if (*blank_ == 0) {
                return {Piece{Piece::Type::box, answer_text_},
                        Piece{Piece::Type::text, rest + terms_[1].text + result}};
            }
            return {Piece{Piece::Type::text, terms_[0].text + rest},
                    Piece{Piece::Type::box, answer_text_}, Piece{Piece::Type::text, result}};
        }
        case QuestionKind::plain:
        case QuestionKind::two_step:
        case QuestionKind::three_step:
        case QuestionKind::compare:
        case QuestionKind::decimal:
        case QuestionKind::fraction:
        case QuestionKind::chain:
        case QuestionKind::estimate:
        case QuestionKind::ratio:
        case QuestionKind::percent:
        case QuestionKind::reduce:
        case QuestionKind::common_denominator:
        case QuestionKind::units:
        case QuestionKind::equation:
        case QuestionKind::simplify:
            break;
    }
    return {Piece{Piece::Type::text, text()}};
}

std::string Question::kind_name() const {
    // The name chosen by the kind's builder takes precedence over the one derived from kind_.
    if (made_) return made_->fields.kind;
    switch (kind_) {
        case QuestionKind::blank:
            return "blank";
        case QuestionKind::remainder:
            return "remainder";
        case QuestionKind::two_step:
            return "two_step";
        case QuestionKind::three_step:
            return "three_step";
        case QuestionKind::compare:
            return "compare";
        case QuestionKind::decimal:
            return "decimal";
        case QuestionKind::fraction:
            return "fraction";
        case QuestionKind::chain:
            return "chain";
        case QuestionKind::estimate:
            return "estimate";
        case QuestionKind::ratio:
            return "ratio";
        case QuestionKind::percent:
            return "percent";
        case QuestionKind::reduce:
            return "reduce";
        case QuestionKind::common_denominator:
            return "common_denominator";
        case QuestionKind::units:
            return "units";
        case QuestionKind::equation:
            return "equation";
        case QuestionKind::simplify:
            return "simplify";
        case QuestionKind::plain:
            break;
    }
    return "plain";
}

QuestionDict Question::to_dict() const {
    if (made_) {
        // A made question may have fewer than two terms; a missing one is reported as 0, and a
        // missing operation as an empty string.
        const auto value = [this](std::size_t i) {
            return i < terms_.size() ? terms_[i].value : 0;
        };
        return QuestionDict{value(0),
                            value(1),
                            operations_.empty() ? std::string() : symbol_text(operations_[0]),
                            answer_,
                            made_->text,
                            made_->fields};
    }
    // Relies on at least two terms and one operation, which every builder except made() provides.
    // Longer expressions show only their start in these entries: (12 - 4) ÷ 2 gives 12, 4 and "-".
    // The full lists follow in the kind's fields.
    QuestionDict dict{terms_[0].value, terms_[1].value, symbol_text(operations_[0]),
                      answer_,         text(),          std::nullopt};
    // Plain questions leave the optional kind part empty.
    if (kind_ == QuestionKind::plain) return dict;

    KindFields fields;
    fields.kind = kind_name();
    fields.answer_text = answer_text_;
    fields.pieces = pieces();
    fields.steps = steps();
    // Decimals go into the JSON object as their texts, never as rounded numbers.
    const auto number = [this](const Term& term) -> KindField::Value {
        if (decimal_) return term.text;
        return term.value;
    };
    std::vector<KindField> five{{"num1", number(terms_[0])},
                                {"num2", number(terms_[1])},
                                {"operator", dict.operator_},
                                {"answer", dict.answer},
                                {"text", dict.text}};
    // Index 3 is the "answer" entry above, which holds 0 for decimals until this replaces it; keep
    // the index in step with the list.
    if (decimal_) five[3].value = answer_text_;
    switch (kind_) {
        case QuestionKind::remainder:
            fields.fields = five;
            fields.fields.push_back({"kind", fields.kind});
            fields.fields.push_back({"remainder", remainder_});
            fields.fields.push_back({"answer_text", answer_text_});
            break;
        case QuestionKind::blank: {
            fields.fields = five;
            fields.fields.push_back({"kind", fields.kind});
            fields.fields.push_back({"blank", std::string(*blank_ == 0 ? "num1" : "num2")});
            // Both branches are wrapped in the field's value type because a conditional expression
            // needs one common type for a string and an Integer.
            fields.fields.push_back(
                {"result", decimal_ ? KindField::Value(result_text_) : KindField::Value(value_)});
            break;
        }
        case QuestionKind::two_step:
            fields.fields = {{"kind", fields.kind},
                             {"numbers", values_of(terms_)},
                             {"operators", symbols_of(operations_)},
                             {"brackets", std::string(brackets_name(brackets_))},
                             {"answer", answer_},
                             {"text", dict.text}};
            // Entries 1 and 4 are "numbers" and "answer" in the list just built. Adding or
            // reordering entries there means changing these indexes too.
            if (decimal_) {
                fields.fields[1].value = texts_of(terms_);
                fields.fields[4].value = answer_text_;
            }
            break;
        case QuestionKind::three_step:
            // There is no brackets entry for this kind; the grouping is visible in "text".
            fields.fields = {{"kind", fields.kind},
                             {"numbers", values_of(terms_)},
                             {"operators", symbols_of(operations_)},
                             {"answer", answer_},
                             {"text", dict.text}};
            break;
        // The answer entry is the sign, such as ">", whereas dict.answer holds -1, 0 or 1.
        case QuestionKind::compare:
            fields.fields = {{"kind", fields.kind},
                             {"numbers", values_of(terms_)},
                             {"operators", symbols_of(operations_)},
                             {"compared_with", compared_with_->value},
                             {"answer", answer_text_},
                             {"text", dict.text}};
            break;
        case QuestionKind::decimal:
        case QuestionKind::fraction:
            // Exact values as their texts ("0.75", "2 1/4"), never as rounded numbers.
            fields.fields = {{"num1", terms_[0].text},     {"num2", terms_[1].text},
                             {"operator", dict.operator_}, {"answer", answer_text_},
                             {"text", dict.text},          {"kind", fields.kind}};
            break;
        case QuestionKind::plain:
        case QuestionKind::chain:
        case QuestionKind::estimate:
        case QuestionKind::ratio:
        case QuestionKind::percent:
        case QuestionKind::reduce:
        case QuestionKind::common_denominator:
        case QuestionKind::units:
        case QuestionKind::equation:
        case QuestionKind::simplify:
            break;  // plain has no fields; the made kinds returned above
    }
    // Moved in last, once the switch has finished reading and filling the fields.
    dict.kind = std::move(fields);
    return dict;
}

}  // namespace mathpractice
