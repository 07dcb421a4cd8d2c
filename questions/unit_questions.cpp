/*
 * Holds the table of unit pairs and builds finished conversion questions from a pair, a form and
 * amounts. The two unit_question overloads divide the forms between them: one amount for to_small
 * and to_large, two for combine and split, and each throws std::invalid_argument for the other's
 * forms. Both start from the number of large units and reach the small side by multiplying, so no
 * answer depends on a division that might not come out. They pass the two sides of the equation to
 * made, which assembles the text, the answers and the data entries in one place.
 */
#include "questions/unit_questions.hpp"

#include "questions/integer_math.hpp"
#include "questions/kind_fields.hpp"
#include "questions/topic_questions.hpp"

#include <stdexcept>
#include <string>
#include <utility>

namespace mathpractice {
namespace {

// Each row gives the kind, the larger unit, the smaller unit and how many small ones make a large
// one. The factor must be at least 2: a row from 升 to 立方分米 with factor 1 would leave combine and
// split no small amount from 1 to factor - 1. The lists are static, so references to them and to
// their rows stay valid after the call. Reordering rows changes which pair a given random index
// selects.
const std::vector<UnitPair>& pairs_of(UnitKind kind) {
    using enum UnitKind;
    static const std::vector<UnitPair> length_pairs{
        {length, "千米", "米", 1000}, {length, "米", "分米", 10},   {length, "米", "厘米", 100},
        {length, "米", "毫米", 1000}, {length, "分米", "厘米", 10}, {length, "分米", "毫米", 100},
        {length, "厘米", "毫米", 10},
    };
    static const std::vector<UnitPair> mass_pairs{
        {mass, "吨", "千克", 1000},
        {mass, "千克", "克", 1000},
    };
    static const std::vector<UnitPair> time_pairs{
        {time, "时", "分", 60},
        {time, "分", "秒", 60},
        {time, "日", "时", 24},
        {time, "周", "日", 7},
    };
    static const std::vector<UnitPair> money_pairs{
        {money, "元", "角", 10},
        {money, "角", "分", 10},
        {money, "元", "分", 100},
    };
    static const std::vector<UnitPair> area_pairs{
        {area, "平方千米", "公顷", 100},     {area, "公顷", "平方米", 10000},
        {area, "平方米", "平方分米", 100},   {area, "平方分米", "平方厘米", 100},
        {area, "平方米", "平方厘米", 10000},
    };
    static const std::vector<UnitPair> volume_pairs{
        {volume, "立方米", "立方分米", 1000}, {volume, "立方分米", "立方厘米", 1000},
        {volume, "立方米", "升", 1000},       {volume, "升", "毫升", 1000},
        {volume, "升", "立方厘米", 1000},     {volume, "立方分米", "毫升", 1000},
    };
    // The last kind leaves the switch and is returned below it, so the function ends in a return
    // whatever the value.
    switch (kind) {
        case length:
            return length_pairs;
        case mass:
            return mass_pairs;
        case time:
            return time_pairs;
        case money:
            return money_pairs;
        case area:
            return area_pairs;
        case volume:
            break;
    }
    return volume_pairs;
}

// These names go into the "form" entry of the question's data, so renaming one changes that data.
std::string form_name(UnitForm form) {
    switch (form) {
        case UnitForm::to_small:
            return "to_small";
        case UnitForm::to_large:
            return "to_large";
        case UnitForm::combine:
            return "combine";
        case UnitForm::split:
            break;
    }
    return "split";
}

// The value of a decimal that is whole, or 0: the answer of a made question is a whole number.
Integer whole_value(const Decimal& d) {
    // Trailing zeros do not make a decimal unwhole: 2500 units at 1 place have no significant
    // places and give 2500 / 10 = 250, while 25 units at 1 place, 2.5, give 0.
    if (d.places() == 0) return d.units();
    return d.significant_places() == 0 ? Integer(d.units() / power_of_ten(d.places())) : Integer(0);
}

std::string blank() { return std::string(answer_brackets); }

// "3 米", the number and its unit.
std::string amount_text(const std::string& number, std::string_view unit) {
    return number + " " + std::string(unit);
}

// `question` is the given side, `blanks` the side to fill in and `filled` the same side solved.
// For 2 时 15 分 under combine they are "2 时 15 分", "（ ）分" and "135 分", giving "2 时 15 分 = （ ）分" and
// the answer "2 时 15 分 = 135 分".
Question made(const UnitPair& pair, UnitForm form, const std::string& question,
              const std::string& blanks, const std::string& filled,
              std::vector<std::string> answers, Integer value) {
    std::string text = question + " = " + blanks;
    std::string answer_text = question + " = " + filled;
    KindFields fields;
    fields.kind = "units";
    fields.answer_text = answer_text;
    fields.pieces.push_back(QuestionPiece{QuestionPiece::Type::text, text});
    // Moved in one by one: an initializer list would copy every entry.
    fields.fields.reserve(8);
    fields.fields.push_back({"kind", fields.kind});
    fields.fields.push_back({"unit_kind", std::string(unit_kind_name(pair.kind))});
    fields.fields.push_back({"form", form_name(form)});
    // The larger unit comes first whichever way the question converts; the form entry tells the
    // direction.
    fields.fields.push_back(
        {"units", std::vector<std::string>{std::string(pair.large), std::string(pair.small)}});
    fields.fields.push_back({"factor", Integer(pair.factor)});
    // One string per blank, in the order of the blanks. They hold what the single whole `value`
    // cannot: a decimal answer, or the second number of split.
    fields.fields.push_back({"answers", std::move(answers)});
    fields.fields.push_back({"answer_text", std::move(answer_text)});
    fields.fields.push_back({"text", text});
    // text is moved here, so the copies for the piece and the "text" entry have to be taken
    // earlier.
    return Question::made(QuestionKind::units, {}, {}, std::move(value), std::move(text),
                          std::move(fields));
}

}  // namespace

const std::vector<UnitPair>& unit_pairs(UnitKind kind) { return pairs_of(kind); }

// `amount` counts large units in both directions. With 3, 米 and 厘米, small becomes 300: to_small
// asks "3 米 = （ ）厘米" and to_large asks "300 厘米 = （ ）米", so its answer is the amount passed in.
Question unit_question(const UnitPair& pair, UnitForm form, const Decimal& amount) {
    if (amount <= Decimal(0, 0)) {
        throw std::invalid_argument("单位换算的数要大于 0：" + decimal_text(amount));
    }
    // Whole amounts without the decimal arithmetic, which costs more.
    const bool whole = amount.places() == 0;
    const Decimal small =
        whole ? Decimal(amount.units() * pair.factor, 0) : amount * Decimal(pair.factor, 0);
    const std::string large_text = whole ? to_decimal(amount.units()) : decimal_text(amount);
    const std::string small_text = whole ? to_decimal(small.units()) : decimal_text(small);
    switch (form) {
        case UnitForm::to_small:
            return made(pair, form, amount_text(large_text, pair.large),
                        blank() + std::string(pair.small), amount_text(small_text, pair.small),
                        {small_text}, whole_value(small));
        case UnitForm::to_large:
            return made(pair, form, amount_text(small_text, pair.small),
                        blank() + std::string(pair.large), amount_text(large_text, pair.large),
                        {large_text}, whole_value(amount));
        case UnitForm::combine:
        case UnitForm::split:
            break;
    }
    throw std::invalid_argument("这种单位换算要两个数：大单位和小单位的数");
}

Question unit_question(const UnitPair& pair, UnitForm form, const Integer& large,
                       const Integer& small) {
    // A small amount must stay below the factor, or split would have a second reading: 2 时 60 分 is
    // also 3 时. Zero is refused too, as it would leave a conversion of one number.
    if (large < 1 || small < 1 || small >= pair.factor) {
        throw std::invalid_argument("单位换算的数不合适：" + to_decimal(large) + " " +
                                    std::string(pair.large) + " " + to_decimal(small) + " " +
                                    std::string(pair.small));
    }
    // 2 时 15 分 gives 2 × 60 + 15 = 135, which is the answer for combine and the given number for
    // split.
    const Integer total = large * pair.factor + small;
    const std::string both = amount_text(to_decimal(large), pair.large) + " " +
                             amount_text(to_decimal(small), pair.small);
    const std::string total_text = amount_text(to_decimal(total), pair.small);
    switch (form) {
        case UnitForm::combine:
            return made(pair, form, both, blank() + std::string(pair.small), total_text,
                        {to_decimal(total)}, total);
        case UnitForm::split:
            // Two blanks need two answers, here "2" and "15" for 135 分, while the numeric value
            // carries just the large part.
            return made(pair, form, total_text,
                        blank() + std::string(pair.large) + blank() + std::string(pair.small), both,
                        {to_decimal(large), to_decimal(small)}, large);
        case UnitForm::to_small:
        case UnitForm::to_large:
            break;
    }
    throw std::invalid_argument("这种单位换算只要一个数");
}

}  // namespace mathpractice
