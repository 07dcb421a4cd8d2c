/*
 * Decides whether a wanted number of columns is too many for the numbers that the settings can
 * produce. Upper bounds for operands and results are worked out first, then written as sample
 * questions, and the PDF generator is asked how many columns those samples allow. The bounds are
 * estimates on the long side: a bound may be longer than any number really drawn, since it joins
 * the largest magnitude with any possible minus sign. section_columns_refusal applies the same
 * check to a section of a sheet and ends in columns_refusal.
 */
#include "commands/columns_check.hpp"

#include "questions/operand_ranges.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace mathpractice {
namespace {

// A number as long as the longest of its kind: its magnitude and whether it can be negative.
struct Bound {
    // Kept without its sign, so that the longest digits and a minus sign can come from different
    // numbers.
    Integer magnitude;
    bool negative = false;
};

Integer magnitude(const Integer& value) { return value < 0 ? Integer(-value) : value; }

// Both ends matter, since the lower one may have the larger magnitude: -20 to 5 gives 20 with a
// minus sign.
Bound widest_of(const OperandRange& range) {
    return {std::max(magnitude(range.lo), magnitude(range.hi)), range.lo < 0};
}

// Covers both bounds at once and may equal neither: -5 and 100 together give -100.
Bound longer(const Bound& a, const Bound& b) {
    return {std::max(a.magnitude, b.magnitude), a.negative || b.negative};
}

std::string text_of(const Bound& bound) {
    std::string text = bound.negative ? "-" : "";
    text += to_decimal(bound.magnitude);
    return text;
}

Bound own_operand_bound(const std::string& symbol, const CheckedSettings& checked,
                        const GenerationOptions& options);

// The operands of one operation, with the first and second operands' own ranges.
Bound operand_bound(const std::string& symbol, const CheckedSettings& checked,
                    const GenerationOptions& options) {
    Bound bound = own_operand_bound(symbol, checked, options);
    for (const auto& range : {options.sizes.first, options.sizes.second}) {
        // The ranges of the first and second operands can only widen the bound; the section's own
        // range stays included.
        if (range) bound = longer(bound, widest_of({range->lo, range->hi}));
    }
    return bound;
}

// The operands of one operation from the section's range.
Bound own_operand_bound(const std::string& symbol, const CheckedSettings& checked,
                        const GenerationOptions& options) {
    if (symbol == "×")
        return widest_of(multiplication_range(checked.min_val, checked.max_val, checked.digits));
    if (symbol == "÷") {
        Bound dividends =
            widest_of(division_range(checked.min_val, checked.max_val, checked.digits));
        // Divisors are printed as operands too, so a divisor range reaching beyond the dividends
        // has to widen the bound.
        if (options.divisors) {
            dividends = longer(dividends, widest_of({options.divisors->lo, options.divisors->hi}));
        }
        return dividends;
    }
    return widest_of(shared_operand_range(checked.min_val, checked.max_val, checked.digits));
}

// The result of `a symbol b` for operands no longer than a and b.
Bound result_bound(const std::string& symbol, const Bound& a, const Bound& b) {
    // Signs are not worked out exactly: a subtraction is taken as possibly negative even when both
    // operands are positive.
    const bool negative = a.negative || b.negative || symbol == "-";
    if (symbol == "×") return {a.magnitude * b.magnitude, negative};
    if (symbol == "÷") return {a.magnitude, negative};  // a quotient is never longer
    // Sums and differences share this bound, because subtracting a negative number adds the
    // magnitudes: 99 - (-99) is 198.
    return {a.magnitude + b.magnitude, negative};
}

}  // namespace

Question measured(std::string text, std::string answer, std::vector<QuestionPiece> pieces) {
    // Without pieces the whole text becomes a single one. It is copied here, before the text is
    // moved into the question below.
    if (pieces.empty()) pieces = {{QuestionPiece::Type::text, text}};
    KindFields fields{"plain", std::move(answer), std::move(pieces), {}, {}};
    return Question::made(QuestionKind::plain, {}, {}, 0, std::move(text), std::move(fields));
}

// Signs, points, spaces and slashes stay, so only the digits change: "-120" with '8' becomes
// "-888".
std::string with_digit(std::string text, char digit) {
    for (char& c : text) {
        if (c >= '0' && c <= '9') c = digit;
    }
    return text;
}

namespace {

// One step of "-" takes num1 >= num2 from one range: never negative, at most hi - lo.
Bound difference_bound(const CheckedSettings& checked) {
    const OperandRange range =
        shared_operand_range(checked.min_val, checked.max_val, checked.digits);
    // An empty range, with hi below lo, gives 0 rather than a negative magnitude; 10 to 99 gives
    // 89.
    return {range.hi >= range.lo ? Integer(range.hi - range.lo) : Integer(0), false};
}

// The longest "{quotient}……{remainder}": a remainder of k digits needs a divisor of at least
// 10^(k-1) + 1, which leaves the quotient (dividend - remainder) / divisor.
std::string longest_remainder_answer(const CheckedSettings& checked,
                                     const GenerationOptions& options) {
    Bound dividends =
        widest_of(cut_by_window(checked.min_val, checked.max_val, digit_window(checked.digits)));
    if (const auto& first = options.sizes.first) {
        dividends = longer(dividends, widest_of({first->lo, first->hi}));
    }
    const Integer dividend = dividends.magnitude;
    // Without a divisor range the dividend itself is the limit for divisors.
    const Integer divisor_hi = options.divisors ? magnitude(options.divisors->hi) : dividend;
    // The starting candidate is division by 2, which has the longest quotient that still leaves a
    // remainder.
    std::string longest = to_decimal(dividend / 2) + "……1";
    // Each round tries a remainder one digit longer with the smallest divisor that allows it. For
    // dividend 199 the start is 99……1; divisor 11 then gives (199 - 10) / 11 = 17, and 17……10 is
    // longer; divisor 101 gives 0……100, which is no longer than that and is not taken.
    for (Integer power = 1; power < divisor_hi; power *= 10) {
        const Integer divisor = power + 1;  // its largest remainder, `power`, has k digits
        // Stops once the divisor is out of range or the remainder would exceed the dividend, which
        // would make the quotient's numerator negative.
        if (divisor > divisor_hi || power > dividend) break;
        const std::string answer =
            to_decimal((dividend - power) / divisor) + "……" + to_decimal(power);
        if (answer.size() > longest.size()) longest = answer;
    }
    return longest;
}

}  // namespace

WidestNumbers widest_numbers(const CheckedSettings& checked, const GenerationOptions& options) {
    std::vector<std::string> symbols = checked.operators;
    // std::unique removes only neighbouring duplicates, hence the sort; it works on a copy, so the
    // order in `checked` is untouched.
    std::sort(symbols.begin(), symbols.end());
    symbols.erase(std::unique(symbols.begin(), symbols.end()), symbols.end());

    // One bound over the operands of every operation, because a two-step question can mix them. It
    // must be complete before `kept` is used, which reads it by reference.
    Bound operand{0, false};
    for (const std::string& symbol : symbols) {
        operand = longer(operand, operand_bound(symbol, checked, options));
    }
    const bool within = options.within;
    const auto kept = [&](Bound result) {
        // With `within` set, a result counts as no longer than the longest operand, and only its
        // possible minus sign is carried over.
        return within ? longer(operand, {0, result.negative}) : result;
    };
    Bound result{0, false};
    for (const std::string& symbol : symbols) {
        const Bound own = operand_bound(symbol, checked, options);
        // A difference is never longer than its first operand.
        const Bound difference = options.sizes.first ? longer(difference_bound(checked), own)
                                                     : difference_bound(checked);
        result = longer(result, kept(symbol == "-" ? difference : result_bound(symbol, own, own)));
        // Both groupings are tried for each pair of operations: (a × b) × c and a × (b × c). With
        // operands up to 99 and `within` off, two multiplications go from 9801 to 970299.
        if (options.steps == 2) {
            for (const std::string& second : symbols) {
                const Bound first_step = kept(result_bound(symbol, operand, operand));
                result = longer(result, kept(result_bound(second, first_step, operand)));
                result = longer(result,
                                kept(result_bound(symbol, operand,
                                                  kept(result_bound(second, operand, operand)))));
            }
        }
    }
    std::string operand_text = text_of(operand);
    std::string result_text = text_of(result);
    const int places = options.numbers.decimals;
    if (places > 0) {
        // Decimals: the places of the operands, twice as many in a product.
        operand_text.append(1, '.').append(static_cast<std::size_t>(places), '0');
        result_text.append(1, '.').append(static_cast<std::size_t>(2 * places), '0');
    }
    // These texts replace the ones built above, including any decimal places. With a largest
    // denominator of 12, an operand bound of 99 and a result bound of 198, they are "99 12/12" and
    // "198 1728/144".
    if (options.numbers.fractions != FractionKind::none) {
        // Fractions: a whole part and parts over the largest denominator, whose answers have
        // denominators up to its square.
        const Integer& den = options.numbers.max_denominator;
        const std::string part = to_decimal(den * den);
        operand_text = text_of(operand) + " " + to_decimal(den) + "/" + to_decimal(den);
        result_text = text_of(result) + " " + to_decimal(den * den * den) + "/" + part;
    }
    // The remainder rule alone is not enough; ÷ must be among the operations. Otherwise the text
    // stays empty, which widest_questions takes as having no remainder answers to measure.
    const bool remainders = options.division == DivisionRule::remainder &&
                            std::find(symbols.begin(), symbols.end(), "÷") != symbols.end();
    std::string remainder = remainders ? longest_remainder_answer(checked, options) : "";
    return {std::move(operand_text), std::move(result_text), std::move(remainder)};
}

std::vector<Question> widest_questions(const CheckedSettings& checked,
                                       const GenerationOptions& options) {
    const WidestNumbers numbers = widest_numbers(checked, options);
    const std::string& operand_text = numbers.operand;
    const std::string& result_text = numbers.result;
    const std::string& remainder = numbers.remainder;
    const bool remainders = !remainder.empty();
    std::vector<Question> questions;
    // Digits may differ in width with the font, so each sample is made once per digit; whichever
    // is widest is then among them.
    for (char digit = '0'; digit <= '9'; ++digit) {
        const std::string a = with_digit(operand_text, digit);
        const std::string r = with_digit(result_text, digit);
        // Brackets and the compared number stand beside the operands; answers and the number
        // of the last question stand alone on the card.
        questions.push_back(measured("(" + a + " + " + a + ") " + r + " ○ " + r, r));
        if (remainders) questions.push_back(measured(a + " =", with_digit(remainder, digit)));
        // Uses the length of the question count: for 100 questions the sample for digit 8 is
        // "888.".
        questions.push_back(measured("", with_digit(to_decimal(checked.count), digit) + "."));
    }
    return questions;
}

std::optional<std::string> columns_refusal(const PDFGenerator& pdf_generator,
                                           const CheckedSettings& checked,
                                           const GenerationOptions& options, int columns,
                                           std::string_view asked) {
    // Up to the usual number of columns nothing is measured and nothing refused.
    if (columns <= usual_columns) return std::nullopt;
    const int most = pdf_generator.most_columns(widest_questions(checked, options), columns);
    if (most >= columns) return std::nullopt;
    const std::string count = std::to_string(columns);
    return std::string(asked) + " 太多：分 " + count +
           " 列时，这些题目里有的数用 8 磅的字也放不进一格；最多可以分 " +
           std::to_string(std::max(most, usual_columns)) + " 列";
}

std::optional<std::string> section_columns_refusal(const PDFGenerator& pdf_generator,
                                                   const SheetSectionSettings& section,
                                                   std::string_view label) {
    // Only a column count that the section sets itself is checked, and not for vertical sections.
    if (section.vertical || !section.columns) return std::nullopt;
    const auto checked = check_generate_settings(section.settings);
    // Settings that fail their own check give no refusal here, so an empty result does not mean
    // that the section is valid.
    if (!std::holds_alternative<CheckedSettings>(checked)) return std::nullopt;
    const int columns = *section.columns;
    return columns_refusal(pdf_generator, std::get<CheckedSettings>(checked), section.options,
                           columns, std::string(label) + " " + std::to_string(columns));
}

}  // namespace mathpractice
