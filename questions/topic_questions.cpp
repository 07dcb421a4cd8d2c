#include "questions/topic_questions.hpp"

#include "questions/decimal_number.hpp"
#include "questions/integer_math.hpp"

#include <stdexcept>
#include <utility>
#include <vector>

namespace mathpractice {
namespace {

using Piece = QuestionPiece;

std::string symbol_text(Operation operation) { return std::string(symbol_of(operation)); }

int digit_count(const Integer& n) { return static_cast<int>(to_decimal(n).size()); }

// The nearest multiple of `step` to n (n >= 0), halves going up.
Integer nearest_multiple(const Integer& n, const Integer& step) {
    return (n + step / 2) / step * step;
}

KindFields fields_of(std::string kind, std::string answer_text, const std::string& text,
                     std::vector<KindField> middle) {
    KindFields fields;
    fields.kind = std::move(kind);
    fields.answer_text = std::move(answer_text);
    fields.pieces = {Piece{Piece::Type::text, text}};
    fields.fields.reserve(middle.size() + 3);
    fields.fields.push_back({"kind", fields.kind});
    for (KindField& field : middle) fields.fields.push_back(std::move(field));
    fields.fields.push_back({"answer_text", fields.answer_text});
    fields.fields.push_back({"text", text});
    return fields;
}

}  // namespace

Question chain_question(Integer a, Operation first, Integer b, Operation second, Integer c) {
    for (const Operation operation : {first, second}) {
        if (operation != Operation::add && operation != Operation::subtract) {
            throw std::invalid_argument("连加连减只用 + 和 -");
        }
    }
    const Integer value = apply_operation(second, apply_operation(first, a, b), c);
    const std::string text = to_decimal(a) + " " + symbol_text(first) + " " + to_decimal(b) + " " +
                             symbol_text(second) + " " + to_decimal(c) + " =";
    KindFields fields =
        fields_of("chain", to_decimal(value), text,
                  {{"numbers", std::vector<Integer>{a, b, c}},
                   {"operators", std::vector<std::string>{symbol_text(first), symbol_text(second)}},
                   {"answer", value}});
    return Question::made(QuestionKind::chain,
                          {term_of(std::move(a)), term_of(std::move(b)), term_of(std::move(c))},
                          {first, second}, value, text, std::move(fields));
}

Integer rounded_to_highest_place(const Integer& n) {
    if (n < 0) throw std::invalid_argument("估算的数不能是负数：" + to_decimal(n));
    if (n < 10) return n;
    return nearest_multiple(n, power_of_ten(digit_count(n) - 1));
}

Integer estimated_dividend(const Integer& dividend, const Integer& divisor) {
    if (divisor < 1 || dividend < divisor) {
        throw std::invalid_argument("估算除法需要不小于除数的被除数：" + to_decimal(dividend) +
                                    " ÷ " + to_decimal(divisor));
    }
    const Integer place = power_of_ten(digit_count(dividend / divisor) - 1);
    return nearest_multiple(dividend, divisor * place);
}

Question estimate_question(Integer a, Operation operation, Integer b) {
    const Integer ra =
        operation == Operation::divide ? estimated_dividend(a, b) : rounded_to_highest_place(a);
    const Integer rb = operation == Operation::divide ? b : rounded_to_highest_place(b);
    const Integer value = apply_operation(operation, ra, rb);
    if (value < 0) {
        throw std::invalid_argument("估算的差不能是负数：" + to_decimal(ra) + " - " +
                                    to_decimal(rb));
    }
    const std::string symbol = symbol_text(operation);
    const std::string text =
        to_decimal(a) + " " + symbol + " " + to_decimal(b) + " " + std::string(about_sign);
    const std::string worked =
        to_decimal(ra) + " " + symbol + " " + to_decimal(rb) + " = " + to_decimal(value);
    KindFields fields = fields_of("estimate", worked, text,
                                  {{"numbers", std::vector<Integer>{a, b}},
                                   {"operator", symbol},
                                   {"rounded", std::vector<Integer>{ra, rb}},
                                   {"answer", value}});
    fields.pieces = {Piece{Piece::Type::text, text + " "},
                     Piece{Piece::Type::line, to_decimal(value)}};
    return Question::made(QuestionKind::estimate, {term_of(std::move(a)), term_of(std::move(b))},
                          {operation}, value, text, std::move(fields));
}

Question ratio_question(RatioForm form, const Fraction& left, std::string left_text,
                        const Fraction& right, std::string right_text) {
    if (left <= Fraction(0) || right <= Fraction(0)) {
        throw std::invalid_argument("比的前项和后项都要大于 0");
    }
    const Fraction value = left / right;
    const std::string question = left_text + " : " + right_text + " = ";
    std::string text;
    std::string answer;
    if (form == RatioForm::simplify) {
        text = question + std::string(answer_brackets) + ":" + std::string(answer_brackets);
        answer = to_decimal(value.numerator()) + " : " + to_decimal(value.denominator());
    } else {
        text = question + std::string(answer_brackets);
        answer = fraction_text(value, FractionStyle::improper);
    }
    KindFields fields =
        fields_of("ratio", answer, text,
                  {{"form", std::string(form == RatioForm::simplify ? "simplify" : "value")},
                   {"numbers", std::vector<std::string>{left_text, right_text}},
                   {"answer", answer}});
    return Question::made(QuestionKind::ratio,
                          {Term{0, std::move(left_text)}, Term{0, std::move(right_text)}}, {}, 0,
                          text, std::move(fields));
}

Question percent_question(PercentForm form, const Integer& percent, const Fraction& fraction) {
    if (percent < 1 || percent > 99) {
        throw std::invalid_argument("百分数题的百分数在 1% 到 99% 之间：" + to_decimal(percent));
    }
    const std::string percent_text = to_decimal(percent) + "%";
    std::string number;
    std::string text;
    std::string answer = percent_text;
    std::string form_name;
    switch (form) {
        case PercentForm::decimal_to_percent:
            number = decimal_text(Decimal(percent, 2));
            text = number + " = " + std::string(answer_brackets) + "%";
            form_name = "decimal_to_percent";
            break;
        case PercentForm::fraction_to_percent:
            if (fraction * Fraction(100) != Fraction(percent)) {
                throw std::invalid_argument("分数和百分数不相等：" + fraction_text(fraction) +
                                            " 和 " + percent_text);
            }
            number = fraction_text(fraction, FractionStyle::improper);
            text = number + " = " + std::string(answer_brackets) + "%";
            form_name = "fraction_to_percent";
            break;
        case PercentForm::percent_to_fraction:
            number = percent_text;
            answer = fraction_text(Fraction(percent, 100), FractionStyle::improper);
            text = number + " = " + std::string(answer_brackets) + "\uFF08填分数\uFF09";
            form_name = "percent_to_fraction";
            break;
    }
    KindFields fields = fields_of("percent", answer, text,
                                  {{"form", form_name}, {"number", number}, {"answer", answer}});
    return Question::made(QuestionKind::percent, {Term{0, number}}, {}, percent, text,
                          std::move(fields));
}

Question reduce_question(const Integer& numerator, const Integer& denominator,
                         const Integer& target) {
    if (numerator < 1 || target < 1 || denominator <= target || denominator % target != 0 ||
        numerator % (denominator / target) != 0) {
        throw std::invalid_argument("约分题的分数写不成这个分母：" + to_decimal(numerator) + "/" +
                                    to_decimal(denominator) + " 和 " + to_decimal(target));
    }
    const Integer answer = numerator / (denominator / target);
    const std::string fraction = to_decimal(numerator) + "/" + to_decimal(denominator);
    const std::string text =
        fraction + " = " + std::string(answer_brackets) + "/" + to_decimal(target);
    KindFields fields = fields_of(
        "reduce", to_decimal(answer), text,
        {{"numbers", std::vector<Integer>{numerator, denominator, target}}, {"answer", answer}});
    return Question::made(QuestionKind::reduce, {Term{0, fraction}, term_of(target)}, {}, answer,
                          text, std::move(fields));
}

Question common_denominator_question(const Fraction& left, const Fraction& right) {
    const auto proper = [](const Fraction& f) { return f > Fraction(0) && f < Fraction(1); };
    if (!proper(left) || !proper(right) || left.denominator() == right.denominator()) {
        throw std::invalid_argument("通分题要两个分母不同的真分数：" + fraction_text(left) +
                                    " 和 " + fraction_text(right));
    }
    const Integer common = lcm(left.denominator(), right.denominator());
    const auto over_common = [&](const Fraction& f) {
        return to_decimal(f.numerator() * (common / f.denominator())) + "/" + to_decimal(common);
    };
    const std::string left_text = fraction_text(left);
    const std::string right_text = fraction_text(right);
    const std::string text = "把 " + left_text + " 和 " + right_text + " 通分";
    const std::string answer = over_common(left) + " 和 " + over_common(right);
    KindFields fields = fields_of("common_denominator", answer, text,
                                  {{"numbers", std::vector<std::string>{left_text, right_text}},
                                   {"denominator", common},
                                   {"answer", answer}});
    fields.pieces = {Piece{Piece::Type::text, text + "\uFF1A"}, Piece{Piece::Type::line, answer}};
    return Question::made(QuestionKind::common_denominator,
                          {Term{0, left_text}, Term{0, right_text}}, {}, common, text,
                          std::move(fields));
}

}  // namespace mathpractice
