// The presets of grades 1 to 3 against their units: each section's questions keep the rules of
// the unit its title names, over seeds 1 to 40; every preset (of every grade) is one A4 page
// on both documents with the document font; every former preset name and title still opens a
// preset.

#include "commands/preset_aliases.hpp"
#include "commands/preset_books.hpp"
#include "commands/presets.hpp"
#include "commands/sheet_plan.hpp"
#include "documents/page_model.hpp"
#include "documents/pdf_generator.hpp"
#include "documents/sectioned_sheet.hpp"
#include "questions/random_source.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace mathpractice {
namespace {

using Rule = std::function<bool(long long a, const std::string& op, long long b, long long result,
                                long long remainder)>;

// Both ends belong to the range.
bool in(long long value, long long low, long long high) { return low <= value && value <= high; }

// These are compared with the text of symbol_of, so they must be the same characters: the times
// sign "×", for example, and not the letter x.
const std::string plus = "+";
const std::string minus = "-";
const std::string times = "×";
const std::string divide = "÷";

// Whether a + b carries in some column, a - b borrows in some column.
bool carries(long long a, long long b) {
    // Goes from the ones upwards and looks at the digits alone. A carry handed on need not be
    // followed, because the first carry of a sum arises from two digits that make 10 or more by
    // themselves: 47 + 38 stops at 7 + 8, while 43 + 25 finds none.
    for (; a > 0 || b > 0; a /= 10, b /= 10) {
        if (a % 10 + b % 10 >= 10) return true;
    }
    return false;
}
bool borrows(long long a, long long b) {
    // As with carries, the first borrow shows in the digits alone: 52 - 38 stops at 2 < 8, and 58
    // - 32 finds none.
    for (; a > 0 || b > 0; a /= 10, b /= 10) {
        if (a % 10 < b % 10) return true;
    }
    return false;
}
bool carry_rule(long long a, const std::string& op, long long b) {
    // Every operation other than plus is taken for a subtraction, so the rules test for plus or
    // minus before they call this.
    return op == plus ? carries(a, b) : borrows(a, b);
}

// Ties a preset to the beginning of its unit's name and to the test its questions must pass.
struct UnitRule {
    std::string preset;
    std::string unit;
    Rule rule;
};

// The table is built once. Each rule gets the operands as written, the result and the remainder; a
// rule that does not use the remainder leaves that parameter unnamed.
const std::vector<UnitRule>& unit_rules() {
    static const std::vector<UnitRule> rules = {
        {"g1-up-1-add-sub-10", "10以内的加减法",
         [](long long a, const std::string& op, long long b, long long r, long long) {
             // The result starts at 1, so a number minus itself is not allowed.
             return (op == plus || op == minus) && in(a, 1, 10) && in(b, 1, 10) && in(r, 1, 10);
         }},
        {"g1-up-2-add-carry-20", "20以内的进位加法",
         [](long long a, const std::string& op, long long b, long long r, long long) {
             // Sums run from 2 + 9 = 11 to 9 + 9 = 18. A sum of exactly 10, such as 4 + 6, carries
             // as well but is kept out by the lower bound.
             return op == plus && in(a, 2, 9) && in(b, 2, 9) && in(r, 11, 18) && carries(a, b);
         }},
        {"g1-down-1-sub-borrow-20", "20以内的退位减法",
         [](long long a, const std::string& op, long long b, long long r, long long) {
             // 12 - 5 = 7 fits, as 2 < 5 borrows; 19 is no first number here, because its ones
             // digit never needs a borrow.
             return op == minus && in(a, 11, 18) && in(b, 2, 9) && in(r, 2, 9) && borrows(a, b);
         }},
        {"g1-down-2-tens-add-sub", "100以内数的加减法（整十数）",
         [](long long a, const std::string& op, long long b, long long r, long long) {
             // Only the second number must be a whole ten: 35 + 20 passes and 20 + 35 does not.
             return (op == plus || op == minus) && in(a, 10, 90) && in(b, 10, 90) && b % 10 == 0 &&
                    in(r, 1, 99);
         }},
        {"g1-down-3-add-sub-100", "100以内的加法和减法（不进位、不退位）",
         [](long long a, const std::string& op, long long b, long long r, long long) {
             // The second number may have one digit, so 45 + 3 passes, but 45 + 7 fails because 5
             // + 7 carries.
             return (op == plus || op == minus) && in(a, 10, 99) && in(b, 2, 99) && in(r, 1, 99) &&
                    !carry_rule(a, op, b);
         }},
        {"g2-up-1-add-sub-100-vertical", "100以内的加法和减法（竖式）",
         [](long long a, const std::string& op, long long b, long long r, long long) {
             // Here a carry or a borrow is required. The result may reach 100, as in 45 + 55.
             return (op == plus || op == minus) && in(a, 11, 99) && in(b, 11, 89) &&
                    in(r, 1, 100) && carry_rule(a, op, b);
         }},
        {"g2-up-2-times-table", "表内乘法",
         [](long long a, const std::string& op, long long b, long long, long long) {
             // The product is not tested: worked() computes it from the same two numbers, so a
             // check would add nothing.
             return op == times && in(a, 2, 9) && in(b, 2, 9);
         }},
        {"g2-up-3-add-sub-100", "100以内的加法和减法（口算）",
         [](long long a, const std::string& op, long long b, long long r, long long) {
             // The ranges of the vertical preset above, but with or without a carry or borrow.
             return (op == plus || op == minus) && in(a, 11, 99) && in(b, 11, 89) && in(r, 1, 100);
         }},
        {"g2-down-1-table-division", "表内除法",
         [](long long a, const std::string& op, long long b, long long r, long long rest) {
             // Divisor and quotient both lie in 2 to 9, so the largest dividend is 9 × 9 = 81.
             return op == divide && in(b, 2, 9) && in(r, 2, 9) && rest == 0 && a == b * r;
         }},
        {"g2-down-2-remainder-division", "有余数的除法",
         [](long long a, const std::string& op, long long b, long long r, long long rest) {
             // A remainder of 0 is refused, which separates this from table division: 17 ÷ 5 = 3
             // remainder 2 passes, 15 ÷ 5 does not. The largest dividend is 9 × 9 + 8 = 89.
             return op == divide && in(b, 2, 9) && in(r, 2, 9) && in(rest, 1, b - 1) &&
                    a == b * r + rest;
         }},
        {"g2-down-3-hundreds-thousands", "万以内数的加减法（整百、整千）",
         [](long long a, const std::string& op, long long b, long long r, long long) {
             // A result of 0 is refused too, so 300 - 300 cannot appear.
             return (op == plus || op == minus) && a % 100 == 0 && b % 100 == 0 &&
                    in(a, 100, 9000) && in(b, 100, 9000) && in(r, 100, 9000);
         }},
        {"g3-up-1-add-sub-2digit", "万以内的加法和减法（一）",
         [](long long a, const std::string& op, long long b, long long r, long long) {
             // The largest sum is 99 + 99 = 198, so the upper bound never decides; the lower one
             // keeps out results of 0 and below.
             return (op == plus || op == minus) && in(a, 11, 99) && in(b, 11, 99) &&
                    in(r, 1, 200) && carry_rule(a, op, b);
         }},
        {"g3-up-2-add-sub-vertical", "万以内的加法和减法（二）",
         [](long long a, const std::string& op, long long b, long long r, long long) {
             // 1998 is 999 + 999, the most two three-digit numbers can give.
             return (op == plus || op == minus) && in(a, 101, 999) && in(b, 101, 999) &&
                    in(r, 1, 1998) && carry_rule(a, op, b);
         }},
        {"g3-up-3-mult-one-digit", "多位数乘一位数",
         [](long long a, const std::string& op, long long b, long long, long long) {
             return op == times && in(a, 12, 989) && in(b, 2, 9);
         }},
        {"g3-down-1-division-vertical", "除数是一位数的除法",
         [](long long a, const std::string& op, long long b, long long r, long long rest) {
             // The quotient has a range of its own: 999 ÷ 3 = 333 is exact but too large, while
             // 996 ÷ 6 = 166 passes.
             return op == divide && in(a, 100, 999) && in(b, 2, 9) && in(r, 12, 199) && rest == 0;
         }},
        {"g3-down-2-mult-2x2", "两位数乘两位数",
         [](long long a, const std::string& op, long long b, long long, long long) {
             return op == times && in(a, 11, 99) && in(b, 11, 99);
         }},
    };
    return rules;
}

// The whole-number question behind a question of a plain, blank or remainder kind: its
// operands as written, its result recomputed here, and the remainder of a division.
struct Worked {
    // The remainder is 0 for everything but a division.
    long long a, b, result, remainder;
};
// Reads the first operation only, which is enough for questions of two terms; at() throws if a
// question has none.
std::string symbol(const Question& q) { return std::string(symbol_of(q.operations().at(0))); }

Worked worked(const Question& q) {
    const long long a = static_cast<long long>(q.terms().at(0).value);
    const long long b = static_cast<long long>(q.terms().at(1).value);
    if (symbol(q) == plus) return {a, b, a + b, 0};
    if (symbol(q) == minus) return {a, b, a - b, 0};
    if (symbol(q) == times) return {a, b, a * b, 0};
    // Whatever is not plus, minus or times is divided, so the second term must not be 0. 17 ÷ 5
    // gives the result 3 and the remainder 2.
    return {a, b, a / b, a % b};
}

// Reads the folder again on each call and returns the list by value; a loop over the call keeps
// that list alive until it ends.
std::vector<PresetEntry> presets() { return list_presets(MP_PRESET_SOURCE_DIR); }

TEST(PresetUnits, EveryQuestionKeepsItsUnitsRules) {
    for (const UnitRule& unit : unit_rules()) {
        SCOPED_TRACE(unit.preset);
        const SheetDescription description = load_preset(MP_PRESET_SOURCE_DIR, unit.preset);
        // rfind with position 0 looks only at the start, so a result of 0 means that the unit's
        // name begins with the text in the table and may go on after it.
        EXPECT_EQ(preset_book(description.title).unit.rfind(unit.unit, 0), 0u) << description.title;
        const auto made = SheetPlan::make(description, 1);
        ASSERT_TRUE(std::holds_alternative<SheetPlan>(made)) << std::get<Message>(made).text;
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            RandomSource random(seed);
            // The plan stays the same for all 40 seeds; only the random source changes, so the
            // seed printed on failure is enough to draw the sheet again.
            const SectionedSheet sheet = std::get<SheetPlan>(made).draw("", random);
            for (const SheetSectionContent& section : sheet.sections) {
                for (const Question& q : section.questions) {
                    const Worked w = worked(q);
                    EXPECT_TRUE(unit.rule(w.a, symbol(q), w.b, w.result, w.remainder))
                        << "seed " << seed << ": " << q.text();
                }
            }
        }
    }
}

// Every preset of grades 1 to 3 has its rules above and names its book.
TEST(PresetUnits, EveryLowerGradePresetHasItsRulesAndItsBook) {
    // Used as a set: only the presence of a name counts.
    std::map<std::string, bool> ruled;
    for (const UnitRule& unit : unit_rules()) ruled[unit.preset] = true;
    for (const PresetEntry& preset : presets()) {
        SCOPED_TRACE(preset.name);
        if (preset.name.starts_with("g1-") || preset.name.starts_with("g2-") ||
            preset.name.starts_with("g3-")) {
            EXPECT_FALSE(preset.book.empty()) << preset.title;
            // 单位换算 presets have their rules in preset_units_measures_test.cpp.
            const bool measures = !preset.description.sections.empty() &&
                                  !preset.description.sections.front().options.units.empty();
            // The presets of fractions and of decimals are let through by name, because worked()
            // reads whole numbers and has no rule for them. Any other new preset of these grades
            // must get a row in unit_rules() or begin with a section of units.
            EXPECT_TRUE(ruled.contains(preset.name) || measures ||
                        preset.name == "g3-up-4-fractions" || preset.name == "g3-down-3-decimals")
                << "no rules for " << preset.name;
        }
    }
}

// Receives the laid-out pages and merely counts them, so the length of a document can be tested
// without writing a PDF.
class CountPages : public layout::PageSink {
  public:
    void add_page(const layout::Page&) override { ++pages; }
    int pages = 0;
};

// With the document font, as the command line writes them.
TEST(PresetUnits, EveryPresetIsOnePageOnBothDocuments) {
    std::ostringstream console;
    const PDFGenerator pdf(console);
    for (const PresetEntry& preset : presets()) {
        SCOPED_TRACE(preset.name);
        const auto made = SheetPlan::make(preset.description, 1);
        ASSERT_TRUE(std::holds_alternative<SheetPlan>(made)) << std::get<Message>(made).text;
        for (const std::uint64_t seed : {1u, 2u, 3u}) {
            RandomSource random(seed);
            const SectionedSheet sheet = std::get<SheetPlan>(made).draw("张三", random);
            for (const SheetKind kind : {SheetKind::worksheet, SheetKind::answer_card}) {
                // A new counter for each document, as the count is never reset.
                CountPages count;
                pdf.lay_out(kind, sheet, count);
                EXPECT_EQ(count.pages, 1)
                    << (kind == SheetKind::worksheet ? "worksheet" : "card") << ", seed " << seed;
            }
        }
    }
}

// The smallest text size of the questions' numbered lines ("15. 91% = …").
class SmallestQuestion : public layout::PageSink {
  public:
    void add_page(const layout::Page& page) override {
        // Compiled once and used for every page. It picks out the runs that begin with a
        // question's number, such as "15. ", so titles and other texts do not affect the minimum.
        static const std::regex numbered("^[0-9]+\\. ");
        for (const layout::TextRun& run : page.texts) {
            if (std::regex_search(run.text, numbered)) {
                // A run can be shrunk by its scale as well as by its font size, so the size a
                // reader sees is the product of the two.
                smallest = std::min(smallest, run.font_size * run.scale);
            }
        }
    }
    // Starts above any expected text size so that the first numbered line replaces it. It would
    // stay at 1000 if a sheet had no numbered line.
    double smallest = 1000;
};

// A pupil reads every question of a preset's worksheet at 10 pt or more: a section whose texts
// would shrink in its columns takes fewer of them. The area units are the exception: their split
// form ("35205 平方米 = （ ）公顷（ ）平方米") is the longest line of any unit, and one column of
// it would leave half of every row empty, so two columns stand at 9 pt.
TEST(PresetUnits, EveryPresetsQuestionsStandAtTenPointsOrMore) {
    // Lower limits by preset name; a preset that is not listed here must keep to 10 pt.
    const std::map<std::string, double> area_units{{"g3-down-4-area", 9.0},
                                                   {"g4-hectares-square-km", 9.0}};
    std::ostringstream console;
    const PDFGenerator pdf(console);
    for (const PresetEntry& preset : presets()) {
        SCOPED_TRACE(preset.name);
        const auto exception = area_units.find(preset.name);
        const double least = exception == area_units.end() ? 10.0 : exception->second;
        const auto made = SheetPlan::make(preset.description, 1);
        ASSERT_TRUE(std::holds_alternative<SheetPlan>(made)) << std::get<Message>(made).text;
        for (const std::uint64_t seed : {1u, 2u, 3u}) {
            RandomSource random(seed);
            const SectionedSheet sheet = std::get<SheetPlan>(made).draw("张三", random);
            SmallestQuestion smallest;
            pdf.lay_out(SheetKind::worksheet, sheet, smallest);
            // The small allowance absorbs rounding in the product of font size and scale, so a
            // text set at exactly 10 pt does not fail.
            EXPECT_GE(smallest.smallest, least - 1e-6) << "seed " << seed;
        }
    }
}

// The names and titles presets had before the catalogue went by book and unit.
TEST(PresetUnits, FormerNamesAndTitlesStillOpenAPreset) {
    const std::vector<std::pair<std::string, std::string>> former = {
        {"g1-add-carry-20", "一年级 · 20以内进位加法"},
        {"g1-add-sub-10", "一年级 · 10以内加减法"},
        {"g1-add-sub-100-no-carry", "一年级 · 100以内不进位加减法"},
        {"g1-sub-borrow-20", "一年级 · 20以内退位减法"},
        {"g2-add-sub-100", "二年级 · 100以内加减法"},
        {"g2-add-sub-100-vertical", "二年级 · 100以内加减法竖式"},
        {"g2-table-division", "二年级 · 表内除法"},
        {"g2-times-and-division", "二年级 · 乘除法口算"},
        {"g2-times-table", "二年级 · 表内乘法"},
        {"g3-add-sub-3digit-vertical", "三年级 · 三位数加减法竖式"},
        {"g3-decimal-add-sub", "三年级 · 一位小数加减法"},
        {"g3-division-vertical", "三年级 · 除法竖式"},
        {"g3-fraction-same-denominator", "三年级 · 同分母分数加减法"},
        {"g3-mixed-practice", "三年级 · 计算综合练习"},
        {"g3-mult-2x2-vertical", "三年级 · 两位数乘两位数竖式"},
        {"g3-remainder-division", "三年级 · 有余数除法"},
        {"g4-add-sub-big-vertical", "四年级 · 多位数加减法竖式"},
        {"g4-decimal-multiplication", "四年级 · 小数乘法"},
        {"g4-division-2digit-vertical", "四年级 · 除数是两位数的除法竖式"},
        {"g4-four-operations", "四年级 · 四则混合运算"},
        {"g4-mult-3digit-vertical", "四年级 · 三位数乘法竖式"},
        {"g5-decimal-division", "五年级 · 小数除法"},
        {"g5-fraction-different-denominators", "五年级 · 异分母分数加减法"},
        {"g5-mixed-numbers", "五年级 · 带分数加减法"},
        {"g6-fraction-division", "六年级 · 分数除法"},
        {"g6-fraction-four-operations", "六年级 · 分数四则运算"},
        {"g6-fraction-multiplication", "六年级 · 分数乘法"},
    };
    // Maps each present title to its preset's name, so that the title of an opened preset can be
    // looked up below.
    std::map<std::string, std::string> titles;
    for (const PresetEntry& preset : presets()) titles[preset.title] = preset.name;
    for (const auto& [name, title] : former) {
        SCOPED_TRACE(name);
        // Declared outside the assertions because each assertion runs its statement in a block of
        // its own; the titles are compared after both loads.
        std::string by_name;
        std::string by_title;
        // A name or title that leads nowhere makes this fail and ends the test at that entry.
        ASSERT_NO_THROW(by_name = load_preset(MP_PRESET_SOURCE_DIR, name).title);
        ASSERT_NO_THROW(by_title = load_preset(MP_PRESET_SOURCE_DIR, title).title);
        // Two titles that agree could still both be wrong, so the next check also asks that the
        // title belongs to a preset in the catalogue.
        EXPECT_EQ(by_name, by_title) << "the name and the title open different presets";
        EXPECT_TRUE(titles.contains(by_name)) << by_name;
    }
    // Every alias leads to a preset there is.
    for (const auto& [alias, target] : read_preset_aliases(MP_PRESET_SOURCE_DIR)) {
        bool found = false;
        for (const PresetEntry& preset : presets()) found = found || preset.name == target;
        EXPECT_TRUE(found) << alias << " → " << target;
    }
}

// The catalogue stands book by book in the order of the books.
TEST(PresetUnits, PresetsStandInTheOrderOfTheBooks) {
    // Below every rank, so the first preset passes whatever its book.
    int last = -1;
    for (const PresetEntry& preset : presets()) {
        // A preset whose book has no rank counts as 100, which places it after the ranked books.
        // Equal ranks are allowed, as one book has several presets.
        const int rank = book_rank(preset.book).value_or(100);
        EXPECT_GE(rank, last) << preset.name;
        last = rank;
    }
    EXPECT_EQ(preset_book("一年级上册 · 20以内的进位加法").book, "一年级上册");
    EXPECT_EQ(preset_book("一年级上册 · 20以内的进位加法").unit, "20以内的进位加法");
    // The book must stand before the dot and be a known one: a title that begins with something
    // else, or with a book of grade 7, gives an empty book instead of a guess.
    EXPECT_EQ(preset_book("口算 · 一年级上册").book, "");
    EXPECT_EQ(preset_book("七年级上册 · 方程").book, "");
}

}  // namespace
}  // namespace mathpractice
