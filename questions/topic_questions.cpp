/*
 * Builds finished questions from numbers that the caller has already chosen. Each builder throws
 * std::invalid_argument for input that does not suit its kind, computes the answer, composes the
 * wording, and passes terms, answer, text and fields to Question::made. The two rounding functions
 * are open to callers as well, so the code that selects numbers for estimates applies the same
 * rounding as the builder that answers them. Rounding and common denominators have a path in
 * 64-bit integers next to the one in Integer; both must give equal results.
 */
#include "questions/topic_questions.hpp"

#include "questions/decimal_number.hpp"
#include "questions/integer_math.hpp"

#include <cstdint>
#include <initializer_list>
#include <numeric>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace mathpractice {
namespace {

using Piece = QuestionPiece;

std::string symbol_text(Operation operation) { return std::string(symbol_of(operation)); }

// Counts characters of the decimal text, so callers pass n >= 1, where no sign gets in.
int digit_count(const Integer& n) { return static_cast<int>(to_decimal(n).size()); }

// The nearest multiple of `step` to n (n >= 0), halves going up.
Integer nearest_multiple(const Integer& n, const Integer& step) {
    // With step 100, 398 becomes 448 / 100 = 4 and then 400, and 350 goes up to 400. With step 1
    // the half is 0 and n comes back unchanged.
    return (n + step / 2) / step * step;
}

// The same in machine words, for n and step up to most_in_words (where n + step / 2 and the
// multiple above n stay below 2^63).
constexpr std::int64_t most_in_words = 1'000'000'000'000'000'000;
std::int64_t nearest_multiple(std::int64_t n, std::int64_t step) {
    return (n + step / 2) / step * step;
}

// The place of the highest digit of n (n >= 1): 1, 10, 100, ...
std::int64_t highest_place(std::int64_t n) {
    // The loop compares by dividing n, so place never grows past n and cannot overflow: for 398
    // the quotients 398, 39 and 3 stop it at 100.
    std::int64_t place = 1;
    while (n / place >= 10) place *= 10;
    return place;
}

// The entries "kind", then `middle` in order, then "answer_text" and "text". The entries are
// moved in one by one (a list of them would be copied), as many questions make many of them.
template <class... Middle>
KindFields fields_of(std::string kind, std::string answer_text, const std::string& text,
                     Middle&&... middle) {
    // The pieces start as the whole text alone; estimate_question and common_denominator_question
    // replace them afterwards to add the line for the answer.
    KindFields fields;
    fields.kind = std::move(kind);
    fields.answer_text = std::move(answer_text);
    fields.pieces.push_back(Piece{Piece::Type::text, text});
    fields.fields.reserve(sizeof...(middle) + 3);
    fields.fields.push_back({"kind", fields.kind});
    (fields.fields.push_back(std::forward<Middle>(middle)), ...);
    fields.fields.push_back({"answer_text", fields.answer_text});
    fields.fields.push_back({"text", text});
    return fields;
}

// The terms of the numbers, moved in one by one.
template <class... Numbers>
std::vector<Term> terms_of(Numbers&&... numbers) {
    // The comma fold runs left to right, which keeps the terms in the order of the arguments.
    // Callers read moved numbers back from the result.
    std::vector<Term> terms;
    terms.reserve(sizeof...(numbers));
    (terms.push_back(term_of(std::forward<Numbers>(numbers))), ...);
    return terms;
}

// The texts joined into one, without the copies of a chain of "+".
std::string joined(std::initializer_list<std::string_view> parts) {
    // The views must outlive the call. Temporaries such as to_decimal(x) in the braces do, since
    // they last until the end of the full expression.
    std::size_t size = 0;
    for (const std::string_view part : parts) size += part.size();
    std::string text;
    text.reserve(size);
    for (const std::string_view part : parts) text += part;
    return text;
}

}  // namespace

Question chain_question(Integer a, Operation first, Integer b, Operation second, Integer c) {
    for (const Operation operation : {first, second}) {
        if (operation != Operation::add && operation != Operation::subtract) {
            throw std::invalid_argument("连加连减只用 + 和 -");
        }
    }
    // Worked strictly from left to right, 15 - 8 + 6 as 7 + 6 = 13, and before the numbers are
    // moved away in the next statement. Bounds on the steps are the caller's concern.
    const Integer value = apply_operation(second, apply_operation(first, a, b), c);
    std::vector<Term> terms = terms_of(std::move(a), std::move(b), std::move(c));
    std::string text = joined({terms[0].text, " ", symbol_of(first), " ", terms[1].text, " ",
                               symbol_of(second), " ", terms[2].text, " ="});
    KindFields fields = fields_of(
        "chain", to_decimal(value), text,
        KindField{"numbers", std::vector<Integer>{terms[0].value, terms[1].value, terms[2].value}},
        KindField{"operators", std::vector<std::string>{symbol_text(first), symbol_text(second)}},
        KindField{"answer", value});
    return Question::made(QuestionKind::chain, std::move(terms), {first, second}, value,
                          std::move(text), std::move(fields));
}

// Keeps one leading digit and rounds the rest: 398 gives 400, 45 gives 50, and 95 gives 100 with
// one digit more. Numbers from 0 to 9 are returned as they are.
Integer rounded_to_highest_place(const Integer& n) {
    if (n < 0) throw std::invalid_argument("估算的数不能是负数：" + to_decimal(n));
    if (n < 10) return n;
    if (const auto small = small_value(n); small && *small <= most_in_words) {
        return nearest_multiple(*small, highest_place(*small));
    }
    return nearest_multiple(n, power_of_ten(digit_count(n) - 1));
}

// Rounds the dividend so that the division comes out even with a round quotient. For 423 ÷ 7 the
// quotient 60 has its highest place at 10, the step is 7 × 10 = 70, and the nearest multiple of 70
// is 420. For 398 ÷ 4 the step is 40 and the result 400, with quotient 100.
Integer estimated_dividend(const Integer& dividend, const Integer& divisor) {
    // A dividend not below the divisor makes the whole quotient at least 1, which the search for
    // its highest place needs; a divisor of 0 is caught before any division.
    if (divisor < 1 || dividend < divisor) {
        throw std::invalid_argument("估算除法需要不小于除数的被除数：" + to_decimal(dividend) +
                                    " ÷ " + to_decimal(divisor));
    }
    const auto small_dividend = small_value(dividend);
    const auto small_divisor = small_value(divisor);
    // Limiting the dividend limits the divisor too, as it is no larger.
    if (small_dividend && small_divisor && *small_dividend <= most_in_words) {
        // divisor × place is at most the dividend.
        return nearest_multiple(*small_dividend,
                                *small_divisor * highest_place(*small_dividend / *small_divisor));
    }
    const Integer place = power_of_ten(digit_count(dividend / divisor) - 1);
    return nearest_multiple(dividend, divisor * place);
}

// Rounds first and calculates with the rounded numbers: 398 + 203 is answered as 400 + 200 = 600,
// not as a rounding of 601.
Question estimate_question(Integer a, Operation operation, Integer b) {
    const Integer ra =
        operation == Operation::divide ? estimated_dividend(a, b) : rounded_to_highest_place(a);
    // The divisor stays exact, and ra is a multiple of it, so the division below has no remainder.
    const Integer rb = operation == Operation::divide ? b : rounded_to_highest_place(b);
    const Integer value = apply_operation(operation, ra, rb);
    if (value < 0) {
        throw std::invalid_argument("估算的差不能是负数：" + to_decimal(ra) + " - " +
                                    to_decimal(rb));
    }
    const std::string_view symbol = symbol_of(operation);
    std::vector<Term> terms = terms_of(std::move(a), std::move(b));
    std::string text = joined({terms[0].text, " ", symbol, " ", terms[1].text, " ", about_sign});
    const std::string value_text = to_decimal(value);
    // The answer text shows the whole rounded calculation, while the line piece and the answer
    // field below hold the value alone.
    std::string worked =
        joined({to_decimal(ra), " ", symbol, " ", to_decimal(rb), " = ", value_text});
    KindFields fields =
        fields_of("estimate", std::move(worked), text,
                  KindField{"numbers", std::vector<Integer>{terms[0].value, terms[1].value}},
                  KindField{"operator", std::string(symbol)},
                  KindField{"rounded", std::vector<Integer>{ra, rb}}, KindField{"answer", value});
    fields.pieces = {Piece{Piece::Type::text, text + " "}, Piece{Piece::Type::line, value_text}};
    return Question::made(QuestionKind::estimate, std::move(terms), {operation}, value,
                          std::move(text), std::move(fields));
}

Question ratio_question(RatioForm form, const Fraction& left, std::string left_text,
                        const Fraction& right, std::string right_text) {
    if (left <= Fraction(0) || right <= Fraction(0)) {
        throw std::invalid_argument("比的前项和后项都要大于 0");
    }
    // Dividing turns decimals and fractions into one quotient: 0.6 : 0.9 becomes 2/3. The
    // simplified answer takes its terms from numerator and denominator, so it depends on Fraction
    // keeping lowest terms.
    const Fraction value = left / right;
    std::string text;
    std::string answer;
    if (form == RatioForm::simplify) {
        text = joined({left_text, " : ", right_text, " = ", answer_brackets, ":", answer_brackets});
        answer = joined({to_decimal(value.numerator()), " : ", to_decimal(value.denominator())});
    } else {
        text = joined({left_text, " : ", right_text, " = ", answer_brackets});
        answer = fraction_text(value, FractionStyle::improper);
    }
    KindFields fields = fields_of(
        "ratio", answer, text,
        KindField{"form", std::string(form == RatioForm::simplify ? "simplify" : "value")},
        KindField{"numbers", std::vector<std::string>{left_text, right_text}},
        KindField{"answer", answer});
    std::vector<Term> terms;
    terms.reserve(2);
    // The terms may be decimals or fractions, which do not fit the whole-number value of a Term;
    // that is set to 0 and the text carries the number.
    terms.push_back(Term{0, std::move(left_text)});
    terms.push_back(Term{0, std::move(right_text)});
    return Question::made(QuestionKind::ratio, std::move(terms), {}, 0, std::move(text),
                          std::move(fields));
}

Question percent_question(PercentForm form, const Integer& percent, const Fraction& fraction) {
    if (percent < 1 || percent > 99) {
        throw std::invalid_argument("百分数题的百分数在 1% 到 99% 之间：" + to_decimal(percent));
    }
    const std::string percent_text = to_decimal(percent) + "%";
    std::string number;
    std::string text;
    // Right for the two forms that ask for a percent; percent_to_fraction replaces it.
    std::string answer = percent_text;
    std::string form_name;
    switch (form) {
        case PercentForm::decimal_to_percent:
            // Two decimal places turn the percent into hundredths: 7 becomes 0.07.
            number = decimal_text(Decimal(percent, 2));
            text = joined({number, " = ", answer_brackets, "%"});
            form_name = "decimal_to_percent";
            break;
        case PercentForm::fraction_to_percent:
            if (fraction * Fraction(100) != Fraction(percent)) {
                throw std::invalid_argument("分数和百分数不相等：" + fraction_text(fraction) +
                                            " 和 " + percent_text);
            }
            number = fraction_text(fraction, FractionStyle::improper);
            text = joined({number, " = ", answer_brackets, "%"});
            form_name = "fraction_to_percent";
            break;
        case PercentForm::percent_to_fraction:
            number = percent_text;
            answer = fraction_text(Fraction(percent, 100), FractionStyle::improper);
            text = joined({number, " = ", answer_brackets, "\uFF08填分数\uFF09"});
            form_name = "percent_to_fraction";
            break;
    }
    KindFields fields = fields_of("percent", answer, text, KindField{"form", std::move(form_name)},
                                  KindField{"number", number}, KindField{"answer", answer});
    std::vector<Term> terms;
    terms.push_back(Term{0, std::move(number)});
    return Question::made(QuestionKind::percent, std::move(terms), {}, percent, std::move(text),
                          std::move(fields));
}

Question reduce_question(const Integer& numerator, const Integer& denominator,
                         const Integer& target) {
    // The target test stands before the remainders, so neither divides by zero. denominator /
    // target is then a whole factor of at least 2, and the numerator must be divisible by it:
    // 15/18 over 6 has the factor 3 and passes.
    if (numerator < 1 || target < 1 || denominator <= target || denominator % target != 0 ||
        numerator % (denominator / target) != 0) {
        throw std::invalid_argument("约分题的分数写不成这个分母：" + to_decimal(numerator) + "/" +
                                    to_decimal(denominator) + " 和 " + to_decimal(target));
    }
    const Integer answer = numerator / (denominator / target);
    std::vector<Term> terms;
    terms.reserve(2);
    terms.push_back(Term{0, joined({to_decimal(numerator), "/", to_decimal(denominator)})});
    terms.push_back(term_of(target));
    std::string text = joined({terms[0].text, " = ", answer_brackets, "/", terms[1].text});
    KindFields fields =
        fields_of("reduce", to_decimal(answer), text,
                  KindField{"numbers", std::vector<Integer>{numerator, denominator, target}},
                  KindField{"answer", answer});
    return Question::made(QuestionKind::reduce, std::move(terms), {}, answer, std::move(text),
                          std::move(fields));
}

Question common_denominator_question(const Fraction& left, const Fraction& right) {
    const auto proper = [](const Fraction& f) { return f > Fraction(0) && f < Fraction(1); };
    if (!proper(left) || !proper(right) || left.denominator() == right.denominator()) {
        throw std::invalid_argument("通分题要两个分母不同的真分数：" + fraction_text(left) +
                                    " 和 " + fraction_text(right));
    }
    const auto small_left = small_value(left.denominator());
    const auto small_right = small_value(right.denominator());
    // Denominators of 31 bits have a common multiple of one machine word.
    const bool small = small_left && small_right && *small_left < (std::int64_t{1} << 31) &&
                       *small_right < (std::int64_t{1} << 31);
    // The least common multiple and not the product: 1/4 and 5/6 get 12, where the product would
    // give 24.
    const Integer common = small ? Integer(std::lcm(*small_left, *small_right))
                                 : Integer(lcm(left.denominator(), right.denominator()));
    const std::string common_text = to_decimal(common);
    // Scales a numerator by common / denominator, which is exact because common is a multiple of
    // the denominator: 5/6 over 12 is 5 × 2 = 10, hence 10/12.
    const auto over_common = [&](const Fraction& f) {
        // The numerator is below its denominator, so its share of the common one fits too.
        const std::string numerator =
            small ? std::to_string(f.numerator().convert_to<std::int64_t>() *
                                   (common.convert_to<std::int64_t>() /
                                    f.denominator().convert_to<std::int64_t>()))
                  : to_decimal(f.numerator() * (common / f.denominator()));
        return joined({numerator, "/", common_text});
    };
    std::string left_text = fraction_text(left);
    std::string right_text = fraction_text(right);
    std::string text = joined({"把 ", left_text, " 和 ", right_text, " 通分"});
    std::string answer = joined({over_common(left), " 和 ", over_common(right)});
    KindFields fields =
        fields_of("common_denominator", answer, text,
                  KindField{"numbers", std::vector<std::string>{left_text, right_text}},
                  KindField{"denominator", common}, KindField{"answer", answer});
    fields.pieces = {Piece{Piece::Type::text, text + "\uFF1A"},
                     Piece{Piece::Type::line, std::move(answer)}};
    std::vector<Term> terms;
    terms.reserve(2);
    terms.push_back(Term{0, std::move(left_text)});
    terms.push_back(Term{0, std::move(right_text)});
    // The numeric answer is the common denominator; both converted fractions are in the answer
    // text.
    return Question::made(QuestionKind::common_denominator, std::move(terms), {}, common,
                          std::move(text), std::move(fields));
}

}  // namespace mathpractice
