// The presets of grades 4 to 6 against the units they are named after: for each preset the
// rules its questions must satisfy (kinds, operand sizes, decimal places, denominators),
// read back from the question texts over many seeds.
#include "commands/presets.hpp"
#include "commands/sheet_file.hpp"
#include "commands/sheet_plan.hpp"
#include "documents/sectioned_sheet.hpp"
#include "questions/random_source.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace mathpractice {
namespace {

// One question text taken apart: the operators in order and the operands between them
// (a mixed number "1 1/2" is one operand), brackets dropped, everything after "=" or "≈" left
// out.
struct Parsed {
    // An operand is pushed before each operator and one more at the end, so there is always one
    // more operand than operators. The rules rely on this when they read operands[1] after
    // checking for exactly one operator.
    std::vector<std::string> operators;
    std::vector<std::string> operands;
};

// The whole word must match, so an operator counts only with spaces around it; "-5" stays an
// operand. The hyphen and the minus sign are separate entries because they are different
// characters.
bool is_operator(const std::string& word) {
    return word == "+" || word == "-" || word == "−" || word == "×" || word == "÷";
}

// For example "(3 + 1 1/2) × 4 =" gives the operators "+" and "×" and the operands "3", "1 1/2"
// and "4".
Parsed parse(const std::string& text) {
    Parsed parsed;
    std::istringstream words(text);
    std::string current;
    for (std::string word; words >> word;) {
        if (word == "=" || word == "≈") break;
        if (is_operator(word)) {
            // Both minus characters are stored as the hyphen, so a rule can list "+-" and match
            // either.
            parsed.operators.push_back(word == "−" ? "-" : word);
            parsed.operands.push_back(current);
            current.clear();
            continue;
        }
        std::string bare;
        // Only the ASCII brackets are dropped; full-width ones are other bytes and stay in the
        // operand.
        for (char c : word) {
            if (c != '(' && c != ')') bare += c;
        }
        // A second word before the next operator belongs to the same operand and is joined with
        // one space, which is how "1" and "1/2" become "1 1/2". The mixed-number rule looks for
        // that space.
        current += current.empty() ? bare : " " + bare;
    }
    // The last operand has no operator after it to push it. It is pushed even when empty, which
    // keeps the count at one more than the operators.
    parsed.operands.push_back(current);
    return parsed;
}

// A whole number or a decimal as text: its value and the number of decimal places.
struct Decimal {
    double value = 0;
    int places = 0;
};

// Anything but digits and a point, such as a sign, a space, a slash or an "x", gives nullopt, so
// fractions and mixed numbers are not taken for decimals.
std::optional<Decimal> decimal(const std::string& text) {
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) {
        return std::nullopt;
    }
    const auto point = text.find('.');
    // Places are counted from the text, not the value: "3.25" has 4 characters with the point at
    // index 1, so 4 - 1 - 1 = 2. A trailing zero counts too, so "2.50" also has 2.
    return Decimal{std::stod(text),
                   point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1)};
}

// The denominator of a fraction operand ("3/4" or "1 3/4"); nullopt for a whole number.
std::optional<int> denominator(const std::string& operand) {
    const auto slash = operand.find('/');
    if (slash == std::string::npos) return std::nullopt;
    // Taking what follows the slash works for both forms: "3/4" and "1 3/4" each leave "4".
    return std::stoi(operand.substr(slash + 1));
}

// Both bounds are inclusive. With 20 to 90 and a multiple of 10, "30" passes, "35" fails on the
// multiple, and "30.0" fails because it is written with a decimal place.
bool is_whole(const std::string& operand, long lo, long hi, long multiple = 1) {
    const auto d = decimal(operand);
    if (!d || d->places != 0) return false;
    const auto n = static_cast<long>(d->value);
    return n >= lo && n <= hi && n % multiple == 0;
}

// Text that is not a number counts as 0 here, so a caller that divides by the result has to
// consider a zero.
double value_of(const std::string& operand) { return decimal(operand).value_or(Decimal{}).value; }

using Rule = std::function<void(std::size_t section, const std::string& text, const Parsed&)>;

// a op b with both operands whole numbers in the given spans.
Rule whole_pair(const std::string& op, long lo1, long hi1, long m1, long lo2, long hi2, long m2) {
    // The capture is by copy because the rule is kept in the table long after this call and its
    // parameters are gone.
    return [=](std::size_t, const std::string& text, const Parsed& p) {
        // An assertion that returns at once, since the next lines index two operands, and only a
        // single operator guarantees exactly two.
        ASSERT_EQ(p.operators, std::vector<std::string>{op}) << text;
        EXPECT_TRUE(is_whole(p.operands[0], lo1, hi1, m1)) << text;
        EXPECT_TRUE(is_whole(p.operands[1], lo2, hi2, m2)) << text;
    };
}

// Decimal + - × or ÷ with at most `places` places in each operand, operands from lo to hi.
Rule decimals(const std::string& ops, int places, double lo, double hi) {
    return [=](std::size_t, const std::string& text, const Parsed& p) {
        ASSERT_EQ(p.operators.size(), 1u) << text;
        // A substring search, so `ops` is simply the allowed signs written one after another, as
        // in "+-×÷".
        EXPECT_NE(ops.find(p.operators[0]), std::string::npos) << text;
        for (const std::string& operand : p.operands) {
            const auto d = decimal(operand);
            ASSERT_TRUE(d) << text;
            // Only an upper limit, so whole numbers pass as operands with 0 places.
            EXPECT_LE(d->places, places) << text;
            // The small slack keeps a value at either end of the span from failing through
            // floating-point rounding.
            EXPECT_TRUE(d->value >= lo - 1e-9 && d->value <= hi + 1e-9) << text;
        }
    };
}

// Fractions: every operand a fraction (or mixed number) with a denominator from lo to hi;
// `same` says whether the two denominators are equal.
Rule fractions(const std::string& ops, int lo, int hi, std::optional<bool> same) {
    return [=](std::size_t, const std::string& text, const Parsed& p) {
        ASSERT_EQ(p.operators.size(), 1u) << text;
        EXPECT_NE(ops.find(p.operators[0]), std::string::npos) << text;
        std::vector<int> denominators;
        for (const std::string& operand : p.operands) {
            const auto d = denominator(operand);
            // A whole number operand has no denominator and fails here. Returning at once also
            // means that both denominators are in the list when they are compared below.
            ASSERT_TRUE(d) << text;
            EXPECT_TRUE(*d >= lo && *d <= hi) << text;
            denominators.push_back(*d);
        }
        // This asks whether a demand was given, not whether it is true: nullopt skips the
        // comparison, while false goes on to require different denominators, as in 1/4 and 3/8.
        if (same) {
            EXPECT_EQ(denominators[0] == denominators[1], *same) << text;
        }
    };
}

// Two- or three-step mixed operations of whole numbers up to `most`.
Rule steps(std::size_t operators, long most) {
    // The count is of operators, so steps(2, 1000) expects three operands, as in "12 + 3 × 4".
    // Only the operands are held to the limit; the result is not worked out.
    return [=](std::size_t, const std::string& text, const Parsed& p) {
        EXPECT_EQ(p.operators.size(), operators) << text;
        for (const std::string& operand : p.operands) {
            EXPECT_TRUE(is_whole(operand, 0, most)) << text;
        }
    };
}

// One rule per section, in order.
Rule by_section(std::vector<Rule> rules) {
    return [=](std::size_t section, const std::string& text, const Parsed& p) {
        // Guards the index below: a sheet with more sections than rules fails here. One with fewer
        // sections passes, and the remaining rules go unused.
        ASSERT_LT(section, rules.size()) << text;
        rules[section](section, text, p);
    };
}

// Searches the raw text and ignores the parsed form, for questions that are not plain calculations
// between operands.
Rule containing(const std::string& part) {
    return [=](std::size_t, const std::string& text, const Parsed&) {
        EXPECT_NE(text.find(part), std::string::npos) << text;
    };
}

// One row of the table: the name the preset is loaded by, the exact title it must carry, and the
// rule that each of its questions is put through.
struct Unit {
    const char* preset;
    const char* title;
    Rule rule;
};

// The table is built on the first call and shared by both tests: one checks the questions of each
// row, the other that every upper-grade preset has a row.
const std::vector<Unit>& units() {
    static const std::vector<Unit> table{
        {"g4-mult-oral", "四年级上册 · 口算乘法", whole_pair("×", 11, 50, 1, 20, 90, 10)},
        {"g4-mult-3digit-vertical", "四年级上册 · 三位数乘两位数",
         whole_pair("×", 101, 999, 1, 11, 99, 1)},
        {"g4-division-oral", "四年级上册 · 口算除法",
         [](std::size_t s, const std::string& text, const Parsed& p) {
             // The spans alone would let through pairs such as 50 ÷ 20, so the quotient is checked
             // separately below.
             whole_pair("÷", 40, 810, 10, 20, 90, 10)(s, text, p);
             const long a = std::lround(value_of(p.operands[0]));
             const long b = std::lround(value_of(p.operands[1]));
             // 240 ÷ 30 passes with quotient 8. The test for b > 0 comes first so that a zero
             // divisor fails the expectation instead of reaching the remainder.
             EXPECT_TRUE(b > 0 && a % b == 0 && a / b >= 2 && a / b <= 9) << text;
         }},
        {"g4-division-2digit-vertical", "四年级上册 · 除数是两位数的除法",
         [](std::size_t s, const std::string& text, const Parsed& p) {
             whole_pair("÷", 100, 999, 1, 11, 99, 1)(s, text, p);
             const long a = std::lround(value_of(p.operands[0]));
             const long b = std::lround(value_of(p.operands[1]));
             // The first section divides exactly with a one-digit quotient, as 184 ÷ 23 = 8. Later
             // sections must leave a remainder and have a two-digit quotient, as 500 ÷ 23 = 21
             // remainder 17.
             if (s == 0) {
                 EXPECT_TRUE(a % b == 0 && a / b >= 2 && a / b <= 9) << text;
             } else {
                 EXPECT_TRUE(a % b != 0 && a / b >= 10 && a / b <= 99) << text;
             }
         }},
        {"g4-four-operations", "四年级下册 · 四则运算",
         by_section({steps(2, 1000), steps(3, 1000)})},
        {"g4-laws-simplify", "四年级下册 · 运算定律与简便计算",
         [](std::size_t s, const std::string& text, const Parsed&) {
             EXPECT_TRUE(text.ends_with(" =")) << text;
             // Whole numbers first, then decimals.
             EXPECT_EQ(text.find('.') != std::string::npos, s == 1) << text;
         }},
        {"g4-add-sub-big-vertical", "四年级下册 · 加、减法的意义和各部分间的关系",
         [](std::size_t, const std::string& text, const Parsed& p) {
             ASSERT_EQ(p.operators.size(), 1u) << text;
             const long a = std::lround(value_of(p.operands[0]));
             const long b = std::lround(value_of(p.operands[1]));
             const long result = p.operators[0] == "+" ? a + b : a - b;
             EXPECT_TRUE(is_whole(p.operands[0], 100, 9999) && is_whole(p.operands[1], 100, 9999))
                 << text;
             // The result has its own limits, since operands within the span can still leave it:
             // 9000 + 2000 is too large and 300 - 250 too small.
             EXPECT_TRUE(result >= 100 && result <= 9999) << text;
         }},
        {"g4-decimal-add-sub", "四年级下册 · 小数的加法和减法（口算）", decimals("+-", 1, 0, 10)},
        {"g4-decimal-multiplication", "四年级下册 · 小数的加法和减法（两位小数）",
         decimals("+-", 2, 0, 100)},
        {"g5-decimal-multiplication", "五年级上册 · 小数乘法", decimals("×", 1, 2, 10)},
        {"g5-decimal-division", "五年级上册 · 小数除法",
         [](std::size_t s, const std::string& text, const Parsed& p) {
             decimals("÷", 2, 2, 50)(s, text, p);
             const double quotient = value_of(p.operands[0]) / value_of(p.operands[1]);
             // Operands from 2 to 50 do not settle the quotient: 7.5 ÷ 2.5 = 3 passes, but 2.5 ÷ 5
             // = 0.5 fails.
             EXPECT_TRUE(quotient >= 2 - 1e-9 && quotient <= 50 + 1e-9) << text;
         }},
        {"g5-equations", "五年级上册 · 解简易方程",
         [](std::size_t s, const std::string& text, const Parsed&) {
             // The checks read the raw text because parsing stops at the "=", which would lose the
             // right side of an equation.
             EXPECT_NE(text.find('x'), std::string::npos) << text;
             EXPECT_FALSE(text.ends_with("=")) << text;
             const bool adds =
                 text.find(" + ") != std::string::npos || text.find(" - ") != std::string::npos;
             // Multiplying shows in three ways: a "÷", a digit directly before the x as in "3x",
             // or a bracket opening on x.
             const bool multiplies =
                 text.find("÷") != std::string::npos ||
                 (text.find('x') > 0 &&
                  std::isdigit(static_cast<unsigned char>(text[text.find('x') - 1]))) ||
                 text.find("(x") != std::string::npos;
             // "x + 5 = 12" fits the first section and "3x = 12" the second; "3x + 5 = 20" does
             // both and fits neither. Further sections may mix the two freely.
             if (s == 0) {
                 EXPECT_TRUE(adds && !multiplies) << text;
             } else if (s == 1) {
                 EXPECT_TRUE(multiplies && !adds) << text;
             }
         }},
        {"g5-fraction-same-denominator", "五年级下册 · 同分母分数加减法",
         fractions("+-", 3, 12, true)},
        {"g5-fraction-different-denominators", "五年级下册 · 异分母分数加减法",
         fractions("+-", 2, 12, false)},
        {"g5-mixed-numbers", "五年级下册 · 分数的加法和减法（带分数）",
         [](std::size_t s, const std::string& text, const Parsed& p) {
             // With nullopt the denominators may be equal or different.
             fractions("+-", 2, 10, std::nullopt)(s, text, p);
             // The space that parsing puts between whole part and fraction marks a mixed number.
             // One is enough, so "1 1/2 + 3/4" passes.
             const bool mixed = p.operands[0].find(' ') != std::string::npos ||
                                p.operands[1].find(' ') != std::string::npos;
             EXPECT_TRUE(mixed) << text;
         }},
        {"g6-fraction-multiplication", "六年级上册 · 分数乘法", fractions("×", 2, 10, false)},
        {"g6-fraction-division", "六年级上册 · 分数除法", fractions("÷", 2, 10, false)},
        {"g6-fraction-four-operations", "六年级上册 · 分数四则运算",
         by_section({fractions("+-×÷", 2, 12, true), fractions("+-×÷", 2, 12, false),
                     fractions("+-", 2, 12, std::nullopt)})},
        {"g6-ratio", "六年级上册 · 比", by_section({containing("）:（"), containing(" : ")})},
        {"g6-percent", "六年级上册 · 百分数（一）", containing("%")},
        // 单位换算: the units of each question are checked in preset_units_measures_test.cpp.
        {"g4-hectares-square-km", "四年级上册 · 公顷和平方千米", containing("平方")},
        {"g5-volume-units", "五年级下册 · 体积单位", containing(" = （ ）")},
        {"g6-review-calculation", "六年级下册 · 整理和复习（数的运算）",
         by_section({steps(1, 100), decimals("+-", 1, 1, 20), fractions("+-×÷", 2, 10, false),
                     steps(2, 1000)})},
        {"g6-review-ratio-percent", "六年级下册 · 整理和复习（比和百分数）",
         by_section({containing("）:（"), containing(" : "), containing("%")})},
    };
    return table;
}

TEST(PresetUnitsUpper, EveryQuestionKeepsToItsUnit) {
    for (const Unit& unit : units()) {
        // The rules print only the question text, so the trace is what names the preset in a
        // failure.
        SCOPED_TRACE(unit.preset);
        const SheetDescription description = load_preset(MP_PRESET_SOURCE_DIR, unit.preset);
        EXPECT_EQ(description.title, unit.title);
        const auto made = SheetPlan::make(description, 1);
        // The message is read only when the assertion fails, which is when the variant holds no
        // plan. Such a failure ends the whole test, leaving later rows unchecked.
        ASSERT_TRUE(std::holds_alternative<SheetPlan>(made)) << std::get<Message>(made).text;
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            RandomSource random(seed);
            const SectionedSheet sheet = std::get<SheetPlan>(made).draw("", random);
            for (std::size_t s = 0; s < sheet.sections.size(); ++s) {
                for (const Question& q : sheet.sections[s].questions) {
                    // An assertion that fails inside a rule returns from the rule only, so the
                    // loops go on to the next question.
                    unit.rule(s, q.text(), parse(q.text()));
                }
            }
        }
    }
}

// Every grade 4-6 preset file is in the table, numbers its questions, and a sheet with a
// line-form 口算 section carries a time limit.
TEST(PresetUnitsUpper, EveryUpperGradePresetIsCheckedNumberedAndTimed) {
    // The names are gathered from the table to compare with the folder listing, which catches a
    // preset file added without a row.
    std::set<std::string> checked;
    for (const Unit& unit : units()) checked.insert(unit.preset);
    for (const PresetEntry& preset : list_presets(MP_PRESET_SOURCE_DIR)) {
        if (!preset.name.starts_with("g4-") && !preset.name.starts_with("g5-") &&
            !preset.name.starts_with("g6-")) {
            continue;
        }
        SCOPED_TRACE(preset.name);
        EXPECT_TRUE(checked.contains(preset.name));
        const SheetDescription description = load_preset(MP_PRESET_SOURCE_DIR, preset.name);
        EXPECT_TRUE(description.page.numbered);
        for (const SheetSectionSettings& section : description.sections) {
            // The time limit belongs to the page, so a single section with per_page set is enough
            // to require it; a preset without such a section may go without.
            if (section.per_page) {
                EXPECT_TRUE(description.page.time_limit);
            }
        }
    }
}

}  // namespace
}  // namespace mathpractice
