/*
 * Builds an equation from its solution backwards: a form is picked, numbers that already satisfy
 * it are drawn as integers in units of 10^-places, and the equation, its steps and its record are
 * then written from them. The constructor converts the range to those units and probes each form,
 * and draw() relies on that probe, since it repeats try_form() with no limit on the tries.
 * try_form() returns nothing when a draw leaves the range or the places, so a bad draw costs only
 * another try. decimal_equation_question() checks the numbers once more and throws, which makes it
 * usable with numbers from elsewhere too.
 */
#include "questions/decimal_equations.hpp"

#include "questions/equation_draws.hpp"
#include "questions/integer_math.hpp"
#include "questions/kind_fields.hpp"
#include "questions/plan_probes.hpp"
#include "questions/question_space.hpp"
#include "questions/worked_equation.hpp"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace mathpractice {
namespace {

std::string n(const Decimal& value) { return decimal_text(value); }

const std::string x(unknown_name);

std::string solution_line(const Decimal& value) { return x + " = " + n(value); }

const Decimal zero(0, 0);
const Decimal one(1, 0);

}  // namespace

Question decimal_equation_question(EquationForm form, const Decimal& x_value, const Decimal& a,
                                   const Decimal& b) {
    // In these forms a multiplies or divides. A value of 1 would leave nothing to solve in that
    // step, so it is refused below; in the adding and subtracting forms a may be 1.
    const bool factor = form == EquationForm::multiply || form == EquationForm::divide ||
                        form == EquationForm::multiply_add ||
                        form == EquationForm::multiply_bracket;
    // These forms write b as a number of its own, so it must be above 0. The adding, subtracting
    // and plain multiplying forms ignore b, which is why its default of 0 passes.
    const bool two_steps =
        form == EquationForm::multiply_add || form == EquationForm::multiply_bracket;
    const bool divide = form == EquationForm::divide;
    // For a division b is the quotient, not a free number: x = 1.2 with a = 0.3 is accepted only
    // with b = 4. Both subtracting forms need a strict inequality, so that the difference stays
    // above 0. Decimal arithmetic is exact here, so the product can be compared with == and no
    // tolerance.
    if (x_value <= zero || a <= zero || (factor && a == one) ||
        ((two_steps || divide) && b <= zero) || (form == EquationForm::subtract && x_value <= a) ||
        (form == EquationForm::subtract_from && a <= x_value) || (divide && !(b * a == x_value))) {
        throw std::invalid_argument("这些数写不成 " + std::string(equation_form_text(form)) +
                                    " 的方程：x = " + n(x_value) + "，a = " + n(a) +
                                    "，b = " + n(b));
    }
    // The order of use matters from here on: w.steps and w.text are each copied first and moved
    // from only at their last use, the steps in the kind_entries call and the text in
    // Question::made. A new reader of w has to come before those moves.
    WorkedEquation<Decimal> w = worked_equation(form, x_value, a, b, n);
    KindFields fields;
    fields.kind = "equation";
    fields.answer_text = solution_line(x_value);
    fields.pieces.push_back(QuestionPiece{QuestionPiece::Type::text, w.text});
    fields.steps = w.steps;
    fields.steps_are_lines = true;
    std::vector<std::string> numbers;
    numbers.reserve(w.numbers.size());
    for (const Decimal& number : w.numbers) numbers.push_back(n(number));
    fields.fields = kind_entries(
        KindField{"kind", fields.kind}, KindField{"form", std::string(equation_form_text(form))},
        KindField{"numbers", std::move(numbers)}, KindField{"answer", n(x_value)},
        KindField{"steps", std::move(w.steps)}, KindField{"answer_text", fields.answer_text},
        KindField{"text", w.text});
    // The record's whole-number answer: the solution when it is whole.
    const Integer whole = x_value.significant_places() == 0
                              ? Integer(x_value.units() / power_of_ten(x_value.places()))
                              : Integer(0);
    return Question::made(QuestionKind::equation, {}, {}, whole, std::move(w.text),
                          std::move(fields));
}

// The initialisers follow the order of the members in the class: scale_ must be set before lo_ and
// hi_, which use it. With one place, 0 to 10 becomes 1 to 100 units; the floor of 1 unit turns a
// lower bound of 0 into 0.1, since no number may be 0.
DecimalEquationDraws::DecimalEquationDraws(const std::vector<Operation>& operations, int places,
                                           const Integer& lo, const Integer& hi)
    : forms_(equation_forms(operations)),
      places_(places),
      scale_(power_of_ten(places)),
      lo_(std::max(Integer(lo * scale_), Integer(1))),
      hi_(hi * scale_) {
    // The probe has a source of its own, so checking the settings takes nothing from the caller's
    // random sequence. One success per form is enough to show that draw() can end; a form without
    // any within probe_tries is reported at once.
    RandomSource probe(probe_seed);
    for (const EquationForm form : forms_) {
        bool found = false;
        for (int t = 0; t < probe_tries && !found; ++t) found = try_form(form, probe).has_value();
        if (!found) {
            throw QuestionSettingsError(
                "按这些设置出不了解方程题：" + std::string(equation_form_text(form)) +
                " 的每个数和解 x 都要在最小值到最大值之间（" + to_decimal(lo) + " 到 " +
                to_decimal(hi) + "），是不超过 " + std::to_string(places) + " 位的小数");
        }
    }
}

Question DecimalEquationDraws::draw(RandomSource& random) const {
    const EquationForm form = forms_.size() == 1 ? forms_.front() : random.pick(forms_);
    // The constructor found equations of every form: a try keeps its chance of success.
    for (;;) {
        if (auto question = try_form(form, random)) return std::move(*question);
    }
}

// Each case draws within limits that make as many conditions as possible hold from the start, and
// tests the rest with fits() before building the question.
std::optional<Question> DecimalEquationDraws::try_form(EquationForm form,
                                                       RandomSource& random) const {
    // Happens when the upper bound is 0, for example: lo_ is at least 1 unit while hi_ is 0. The
    // uniform draws below need a range that is not empty.
    if (lo_ > hi_) return std::nullopt;
    const auto dec = [this](const Integer& units) { return Decimal(units, places_); };
    const Decimal lo = dec(lo_);
    const Decimal hi = dec(hi_);
    // A number that may be written: within the range and of at most places_ places.
    const auto fits = [&](const Decimal& v) {
        return v >= lo && v <= hi && v.significant_places() <= places_;
    };
    // A factor and the number it multiplies, of places that add up to at most places_ (0.5 and
    // 4, 1.2 and 0.3 with two places), so that their product keeps to the places.
    const int factor_places = static_cast<int>(random.uniform(0, places_));
    // Draws a number of at most of_places places by choosing a multiple of a coarser step. With
    // two places in all and of_places = 1 the step is 10 units; a range of 1 to 1000 units gives
    // multiples 1 to 100, thus 0.1 to 10. The lower bound is rounded up and the upper one down, so
    // neither end leaves the range.
    const auto multiple = [&](int of_places) -> std::optional<Decimal> {
        const Integer step = power_of_ten(places_ - of_places);
        const Integer least = (lo_ + step - 1) / step;
        const Integer most = hi_ / step;
        if (least > most) return std::nullopt;
        return dec(Integer(random.uniform(least, most) * step));
    };
    const int other_places = places_ - factor_places;
    switch (form) {
        // The sum is drawn first, then split so that both parts are at least lo_. With lo_ = 1 and
        // one place, sum 42 and value 27 leave 15: x + 1.5 = 4.2. The smallest possible sum is 2 *
        // lo_, hence the test before the draw.
        case EquationForm::add: {
            if (2 * lo_ > hi_) return std::nullopt;
            const Integer sum = random.uniform(2 * lo_, hi_);
            const Integer value = random.uniform(lo_, sum - lo_);
            return decimal_equation_question(form, dec(value), dec(sum - value));
        }
        // x starts at 2 * lo_ so that the number taken away and the difference can both be at
        // least lo_.
        case EquationForm::subtract: {
            if (2 * lo_ > hi_) return std::nullopt;
            const Integer value = random.uniform(2 * lo_, hi_);
            return decimal_equation_question(form, dec(value),
                                             dec(random.uniform(lo_, value - lo_)));
        }
        // The mirror case: here a is the larger number and x is what is taken from it, leaving at
        // least lo_.
        case EquationForm::subtract_from: {
            if (2 * lo_ > hi_) return std::nullopt;
            const Integer a = random.uniform(2 * lo_, hi_);
            return decimal_equation_question(form, dec(random.uniform(lo_, a - lo_)), dec(a));
        }
        case EquationForm::multiply: {
            const auto a = multiple(factor_places);
            const auto value = multiple(other_places);
            if (!a || !value || *a == one || !fits(*a * *value)) return std::nullopt;
            return decimal_equation_question(form, *value, *a);
        }
        // The quotient is drawn and x computed from it, because a random x would rarely divide
        // evenly. The same product is passed on as x, so the check b * a == x holds.
        case EquationForm::divide: {
            const auto a = multiple(factor_places);
            const auto quotient = multiple(other_places);
            if (!a || !quotient || *a == one || !fits(*quotient * *a)) return std::nullopt;
            return decimal_equation_question(form, *quotient * *a, *a, *quotient);
        }
        // b may use all the places, as adding does not lengthen the product. The product is tested
        // as well as the sum, since it appears as an intermediate value when the equation is
        // solved.
        case EquationForm::multiply_add: {
            const auto a = multiple(factor_places);
            const auto value = multiple(other_places);
            const Decimal b = dec(random.uniform(lo_, hi_));
            if (!a || !value || *a == one || !fits(*a * *value) || !fits(*a * *value + b)) {
                return std::nullopt;
            }
            return decimal_equation_question(form, *value, *a, b);
        }
        // x and b share other_places, so their sum has no more places than either and the product
        // with a still keeps to places_. With a = 0.5, x = 1 and b = 3 the bracket is 4 and the
        // result 2.
        case EquationForm::multiply_bracket: {
            const auto a = multiple(factor_places);
            const auto value = multiple(other_places);
            const auto b = multiple(other_places);
            if (!a || !value || !b || *a == one || !fits(*value + *b) ||
                !fits(*a * (*value + *b))) {
                return std::nullopt;
            }
            return decimal_equation_question(form, *value, *a, *b);
        }
    }
    // Reached by a form without a case above; the constructor would then find no equation for it
    // and throw.
    return std::nullopt;
}

}  // namespace mathpractice
