#pragma once
// The records of 单位换算: the pairs of units that the textbooks convert between, and the
// question of one pair in one form, made whole with its text, the filled line of the answer
// card and its JSON entries.

#include "questions/decimal_number.hpp"
#include "questions/question.hpp"
#include "questions/unit_options.hpp"
#include "questions/whole_number.hpp"

#include <string_view>
#include <vector>

namespace mathpractice {

// A larger unit and a smaller one with the number of smaller units in one larger: 1 米 = 100 厘米.
struct UnitPair {
    UnitKind kind;
    std::string_view large;
    std::string_view small;
    int factor;
};

// The pairs of `kind`, in a fixed order.
const std::vector<UnitPair>& unit_pairs(UnitKind kind);

enum class UnitForm {
    to_small,  // "3 米 = （ ）厘米", answered 300
    to_large,  // "300 厘米 = （ ）米", answered 3
    combine,   // "2 时 15 分 = （ ）分", answered 135
    split,     // "4050 克 = （ ）千克（ ）克", answered 4 and 50
};

// to_small or to_large of `amount` large units (a whole number or a decimal), written in the
// unit the form starts from: "2.5 平方米 = （ ）平方分米", "250 平方分米 = （ ）平方米".
// std::invalid_argument unless amount > 0.
Question unit_question(const UnitPair& pair, UnitForm form, const Decimal& amount);

// combine or split of `large` large units and `small` small ones, 1 <= small < factor and
// large >= 1: "2 时 15 分 = （ ）分", "135 分 = （ ）时（ ）分". std::invalid_argument otherwise.
Question unit_question(const UnitPair& pair, UnitForm form, const Integer& large,
                       const Integer& small);

}  // namespace mathpractice
