/*
 * Keeps one table that ties each setting of a sheet section to its key, its command-line option,
 * its help text and a pair of functions, one parsing text into SheetSectionSettings and one
 * writing the field back as text. Callers walk the table or look a row up by key, so a setting is
 * described in one place. The helpers above the table check the simple values and spell the enums;
 * the other parsers come from the included headers. Optional settings mostly use an empty string
 * for "not set" in both directions.
 */
#include "commands/setting_table.hpp"

#include "commands/setting_values.hpp"
#include "commands/unit_values.hpp"
#include "commands/utf8_text.hpp"
#include "questions/whole_number.hpp"

#include <algorithm>

namespace mathpractice {
namespace {

// The help text of --columns states this bound in words, so the two have to change together.
constexpr int max_columns = 20;
constexpr int max_per_page = 200;
constexpr int max_time_limit = 240;  // minutes

// A whole number from 1 to `most` in plain ASCII digits; the refusal says the range.
int small_number(const std::string& value, int most) {
    // The length limit keeps std::stoi from overflowing, and four digits are enough for the bounds
    // used here. Leading zeros pass within it: "0020" is 20, while "00020" is refused.
    const bool digits =
        !value.empty() && value.size() <= 4 &&
        std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
    // Text that is not a plain number becomes 0, which lies below the range, so one check refuses
    // both bad text and bad values. With `most` 20, "abc", "0", "-3" and "21" all get the same
    // message.
    const int number = digits ? std::stoi(value) : 0;
    if (number < 1 || number > most) {
        throw SettingValueError("需要 1 到 " + std::to_string(most) + " 之间的整数，不接受“" +
                                shortened(value) + "”");
    }
    return number;
}

std::string optional_number_text(const std::optional<int>& number) {
    return number ? std::to_string(*number) : std::string();
}

// Takes exactly these four spellings; an empty string is refused too. The Chinese forms are
// accepted only as input, since the table writes the setting back as "list" or "sheet".
AnswerLayout answer_layout(const std::string& value) {
    if (value == "list" || value == "列表") return AnswerLayout::list;
    if (value == "sheet" || value == "对照") return AnswerLayout::sheet;
    throw SettingValueError("只接受 list、sheet（或 列表、对照），不接受“" + shortened(value) +
                            "”");
}

// Only the exact text "true" switches a flag on. Anything else, an empty string included, switches
// it off without a refusal, so a caller that wants to reject bad flag text must check it first.
bool flag_value(const std::string& value) { return value == "true"; }
std::string flag_text(bool on) { return on ? "true" : "false"; }

// Writes both ends even when they are equal: 2 and 9 give "2-9", 5 and 5 give "5-5".
std::string span_text(const Integer& lo, const Integer& hi) {
    return to_decimal(lo) + "-" + to_decimal(hi);
}

// An unset range becomes an empty string, which keeps it distinct from a range holding a single
// value.
std::string size_text(const std::optional<SizeRange>& range) {
    return range ? span_text(range->lo, range->hi) : std::string();
}

// The order is fixed and does not follow what was typed: with addition and division chosen the
// result is "+÷", whichever came first. With no operation on, it is empty.
std::string operations_text(const GenerateSettings& settings) {
    std::string symbols;
    if (settings.add) symbols += "+";
    if (settings.subtract) symbols += "-";
    if (settings.multiply) symbols += "×";
    if (settings.divide) symbols += "÷";
    return symbols;
}

// A value that its table does not list gives an empty string, not an error. The fractions row
// relies on this, so a new enum value without a name here would silently be written as if nothing
// were set.
template <typename Enum, std::size_t N>
std::string name_of(Enum value, const std::array<std::pair<Enum, std::string_view>, N>& names) {
    for (const auto& [entry, name] : names) {
        if (entry == value) return std::string(name);
    }
    return {};
}

// These name tables serve only the writing direction; the reading is done by carry_rule,
// division_rule and the other parsers called in the setters. A spelling changed here must also be
// one that the matching parser accepts and the help text names, or a written setting could not be
// read back.
constexpr std::array<std::pair<CarryRule, std::string_view>, 3> carry_names{
    {{CarryRule::any, "any"}, {CarryRule::none, "none"}, {CarryRule::some, "some"}}};
constexpr std::array<std::pair<DivisionRule, std::string_view>, 3> division_names{
    {{DivisionRule::exact, "exact"},
     {DivisionRule::table, "table"},
     {DivisionRule::remainder, "remainder"}}};
constexpr std::array<std::pair<BlankPlace, std::string_view>, 3> blank_names{
    {{BlankPlace::left, "left"}, {BlankPlace::right, "right"}, {BlankPlace::any, "any"}}};
constexpr std::array<std::pair<BracketRule, std::string_view>, 3> bracket_names{
    {{BracketRule::none, "none"}, {BracketRule::some, "some"}, {BracketRule::always, "always"}}};
constexpr std::array<std::pair<RatioForm, std::string_view>, 2> ratio_names{
    {{RatioForm::simplify, "simplify"}, {RatioForm::value, "value"}}};
// FractionKind::none is left out on purpose of the lookup: name_of then returns an empty string,
// which the fractions setter turns back into none.
constexpr std::array<std::pair<FractionKind, std::string_view>, 3> fraction_names{
    {{FractionKind::same, "same"},
     {FractionKind::different, "different"},
     {FractionKind::mixed, "mixed"}}};

using Section = SheetSectionSettings;
using Value = const std::string&;

}  // namespace

// The table is built on the first call and lives until the program ends, so references and
// pointers to its rows stay valid. The order of the rows is the order in which
// section_setting_keys lists the keys.
const std::vector<SectionSetting>& section_setting_table() {
    using enum SettingForm;
    // Each row gives the key, the option, a second spelling of the option, the placeholder for its
    // value, the help text, the form of the value, the setter and the getter. A row may end with
    // its scope: those marked SettingScope::sheet write to s.page, which holds for the whole sheet
    // and not for one section. An empty string means that a row has no such part, as heading has
    // no option. A getter's text should suit its own setter; that is why decimals handles "0"
    // before calling decimal_places.
    static const std::vector<SectionSetting> table{
        {"heading", "", "", "", "", text, [](Section& s, Value v) { s.heading = v; },
         [](const Section& s) { return s.heading; }},
        {"ops", "--ops", "", "SYMBOLS",
         "要练习的运算，+ - × ÷ 中的任意几个（* 同 ×，/ 同 ÷），默认 \"+-\"", text,
         [](Section& s, Value v) { set_operations(s.settings, v); },
         [](const Section& s) { return operations_text(s.settings); }},
        {"digits", "--digits", "", "CHOICE",
         "运算位数：不限制、1位数、2位数、3位数（或 none、1、2、3），默认 不限制", number,
         [](Section& s, Value v) { s.settings.digits_choice = digits_choice(v); },
         [](const Section& s) { return s.settings.digits_choice; }},
        {"min", "--min", "", "TEXT", "最小值，默认 1", number,
         [](Section& s, Value v) { s.settings.min_text = v; },
         [](const Section& s) { return s.settings.min_text; }},
        {"max", "--max", "", "TEXT", "最大值，默认 100", number,
         [](Section& s, Value v) { s.settings.max_text = v; },
         [](const Section& s) { return s.settings.max_text; }},
        {"count", "--count", "", "TEXT", "题目数量，默认 24", number,
         [](Section& s, Value v) { s.settings.count_text = v; },
         [](const Section& s) { return s.settings.count_text; }},
        {"columns", "--columns", "", "N", "两份文档的题目列数，1 到 20，默认 4", number,
         [](Section& s, Value v) {
             // An empty value returns the columns to unset, so each form takes its own default;
             // otherwise 1 to 20 is required. Wrapping the number in std::optional gives both
             // branches of the conditional a common type, which nullopt and a bare int do not
             // have.
             s.columns = v.empty() ? std::nullopt : std::optional(small_number(v, max_columns));
         },
         [](const Section& s) { return s.columns ? std::to_string(*s.columns) : std::string(); }},
        {"unique", "--unique", "", "",
         "同一份练习题里不出重复的题目（题目不够时报错并说明有多少道）", flag,
         [](Section& s, Value v) { s.options.unique = flag_value(v); },
         [](const Section& s) { return flag_text(s.options.unique); }},
        {"carry", "--carry", "", "RULE",
         "加减法的进位和退位：any 不限（默认），none 每一位都不进位、不退位，some "
         "至少一位进位或退位",
         text, [](Section& s, Value v) { s.options.carry = carry_rule(v); },
         [](const Section& s) { return name_of(s.options.carry, carry_names); }},
        {"within", "--within", "", "",
         "结果在范围内：每个结果（两步题的中间结果也算）都在最小值到最大值之间", flag,
         [](Section& s, Value v) { s.options.within = flag_value(v); },
         [](const Section& s) { return flag_text(s.options.within); }},
        {"division", "--division", "", "RULE",
         "除法：exact 整除（默认），table 表内除法（除数和商像乘法的两个因数一样取），remainder "
         "有余数除法（答案如 3……2）",
         text, [](Section& s, Value v) { s.options.division = division_rule(v); },
         [](const Section& s) { return name_of(s.options.division, division_names); }},
        {"divisors", "--divisors", "", "A-B",
         "除数范围：每道除法题（两步题的除法也算）的除数都在 A 到 B 之间（如 2-9 为除数是一位数）；"
         "整除时被除数取自最小值到最大值",
         text, [](Section& s, Value v) { s.options.divisors = divisor_range(v); },
         [](const Section& s) {
             // Bound by reference to the optional inside the section; unset divisors are written
             // as an empty string and 2 to 9 as "2-9".
             const auto& range = s.options.divisors;
             return range ? span_text(range->lo, range->hi) : std::string();
         }},
        {"blank", "--blank", "", "PLACE",
         "填空题（□ + 5 = 12）：left 左、right 右、any 任意一个运算数是空", text,
         [](Section& s, Value v) {
             // Emptiness is tested before blank_place is called, so an empty value means no blank
             // at all and is never passed to the parser.
             s.options.blank = v.empty() ? std::nullopt : std::optional(blank_place(v));
         },
         [](const Section& s) {
             // The optional is tested before it is dereferenced. Unset gives an empty string,
             // which the setter above reads as no blank, while BlankPlace::any is a real choice
             // and is written "any".
             return s.options.blank ? name_of(*s.options.blank, blank_names) : std::string();
         }},
        {"steps", "--steps", "", "N",
         "2 或 两步：两步混合运算（3 + 4 × 5 =），3 或 三步：三步混合运算，默认 1", number,
         [](Section& s, Value v) { s.options.steps = step_count(v); },
         [](const Section& s) { return std::to_string(s.options.steps); }},
        {"brackets", "--brackets", "", "RULE",
         "两步题的括号：none 不用，some 有时（默认），always 总是", text,
         [](Section& s, Value v) { s.options.brackets = bracket_rule(v); },
         [](const Section& s) { return name_of(s.options.brackets, bracket_names); }},
        {"compare", "--compare", "", "", "比大小题（35 + 8 ○ 42，答案 >、< 或 =）", flag,
         [](Section& s, Value v) { s.options.compare = flag_value(v); },
         [](const Section& s) { return flag_text(s.options.compare); }},
        {"plain", "--plain", "", "", "和填空、两步、比大小一起选时，也出基本题（12 + 7 =）", flag,
         [](Section& s, Value v) { s.options.plain = flag_value(v); },
         [](const Section& s) { return flag_text(s.options.plain); }},
        {"decimals", "--decimals", "", "PLACES",
         "小数题：运算数带 1、2 或 3 位小数（也可写 1位小数 等），在最小值到最大值之间，"
         "每道题的答案都是精确的",
         number,
         [](Section& s, Value v) { s.options.numbers.decimals = v == "0" ? 0 : decimal_places(v); },
         [](const Section& s) { return std::to_string(s.options.numbers.decimals); }},
        {"fractions", "--fractions", "", "KIND",
         "分数题：same 同分母、different 异分母、mixed 带分数（也可写中文），答案为最简分数", text,
         [](Section& s, Value v) {
             // Here "not set" is an enum value and not an empty optional: an empty string stands
             // for FractionKind::none.
             s.options.numbers.fractions = v.empty() ? FractionKind::none : fraction_kind(v);
         },
         [](const Section& s) { return name_of(s.options.numbers.fractions, fraction_names); }},
        {"denominators", "--denominators", "", "A-B", "分数题的分母范围，2 到 100 之间，默认 2-12",
         text, [](Section& s, Value v) { set_denominators(s.options.numbers, v); },
         [](const Section& s) {
             // The two bounds are plain fields with no unset state, so this getter always writes a
             // range, even for a section without fractions.
             const ExactNumberOptions& numbers = s.options.numbers;
             return span_text(numbers.min_denominator, numbers.max_denominator);
         }},
        {"improper", "--improper", "", "",
         "分数题的答案写成假分数（如 3/2），而不是带分数（1 1/2）", flag,
         [](Section& s, Value v) {
             // A flag laid over an enum: switching it off stores FractionStyle::mixed and does not
             // bring back an earlier style.
             s.options.numbers.answer_style =
                 flag_value(v) ? FractionStyle::improper : FractionStyle::mixed;
         },
         [](const Section& s) {
             // Only the improper style reads as "true"; a style added to the enum later would be
             // written as "false" and turned into mixed when read back.
             return flag_text(s.options.numbers.answer_style == FractionStyle::improper);
         }},
        {"vertical", "--vertical", "--竖式", "",
         "用竖式排版：加减乘按数位对齐，除法为长除法，答案卡给出完整竖式（默认列数：加减 4，"
         "乘 3，除 2）",
         flag, [](Section& s, Value v) { s.vertical = flag_value(v); },
         [](const Section& s) { return flag_text(s.vertical); }},
        {"per_page", "--per-page", "", "N",
         "口算页：一节横式题每页排 N 道（如 100），行数和列数按整页选，字不小于 10 磅", number,
         [](Section& s, Value v) {
             // Empty means that the section is not packed to a fixed number per page. Otherwise
             // the number must be from 1 to 200, so "100" is taken while "0" and "201" are
             // refused.
             s.per_page = v.empty() ? std::nullopt : std::optional(small_number(v, max_per_page));
         },
         [](const Section& s) { return optional_number_text(s.per_page); }},
        {"working", "--working", "", "",
         "脱式计算：两步、三步题下面留出写计算过程的地方，答案卡给出每一步", flag,
         [](Section& s, Value v) { s.working = flag_value(v); },
         [](const Section& s) { return flag_text(s.working); }},
        {"numbered", "--numbered", "", "", "练习题上给每道题编号（1. 2. …），和答案卡的编号一致",
         flag, [](Section& s, Value v) { s.page.numbered = flag_value(v); },
         [](const Section& s) { return flag_text(s.page.numbered); }, SettingScope::sheet},
        {"time_limit", "--time-limit", "", "MIN", "限时：表头写“限时：MIN 分钟”和“用时：____”",
         number,
         [](Section& s, Value v) {
             // Empty removes the limit from the sheet, which differs from a limit of zero: "0" is
             // refused, as the range is 1 to 240 minutes.
             s.page.time_limit =
                 v.empty() ? std::nullopt : std::optional(small_number(v, max_time_limit));
         },
         [](const Section& s) { return optional_number_text(s.page.time_limit); },
         SettingScope::sheet},
        {"answer_layout", "--answer-layout", "", "LAYOUT",
         "答案卡的排法：list 答案列表（默认），sheet 和练习题一样的位置（题目和答案对照）", text,
         [](Section& s, Value v) { s.page.answer_layout = answer_layout(v); },
         [](const Section& s) {
             // The layout has no unset state, so the default is written out as "list". That
             // matters because answer_layout refuses an empty string.
             return std::string(s.page.answer_layout == AnswerLayout::sheet ? "sheet" : "list");
         },
         SettingScope::sheet},
        {"chain", "--chain", "", "",
         "连加连减（35 + 27 - 18 =）：三个数，只用选中的 + 和 -，每一步的结果都在范围内且不是负数",
         flag, [](Section& s, Value v) { s.options.chain = flag_value(v); },
         [](const Section& s) { return flag_text(s.options.chain); }},
        {"estimate", "--estimate", "", "",
         "估算（398 + 203 ≈）：每个数取到最高位（两位数取到十位），除法把被除数取成除数能整除的"
         "数；答案卡写出取整后的算式（400 + 200 = 600）",
         flag, [](Section& s, Value v) { s.options.estimate = flag_value(v); },
         [](const Section& s) { return flag_text(s.options.estimate); }},
        {"ratio", "--ratio", "", "FORM",
         "比：simplify 化简比（12 : 18 = （ ）:（ ），答案 2 : 3），value 求比值（答案 2/3）；"
         "前项和后项是整数、小数或分数",
         text,
         [](Section& s, Value v) {
             // As with the blank place, an empty value switches ratio questions off before
             // ratio_form sees it; the optional itself says whether the section has them.
             s.options.ratio = v.empty() ? std::nullopt : std::optional(ratio_form(v));
         },
         [](const Section& s) {
             // Gives "simplify" or "value" for a section with ratio questions and an empty string
             // for one without.
             return s.options.ratio ? name_of(*s.options.ratio, ratio_names) : std::string();
         }},
        {"percent", "--percent", "", "",
         "百分数、小数、分数互化（0.25 = （ ）%，3/4 = （ ）%，40% = （ ）（填分数）），都是精确的",
         flag, [](Section& s, Value v) { s.options.percent = flag_value(v); },
         [](const Section& s) { return flag_text(s.options.percent); }},
        {"first", "--first", "", "A-B",
         "第一个数（除法为被除数）在 A 到 B 之间，如 10-99 为两位数；代替这个数的最小值、最大值和"
         "运算位数",
         text, [](Section& s, Value v) { s.options.sizes.first = size_range(v); },
         [](const Section& s) { return size_text(s.options.sizes.first); }},
        {"second", "--second", "", "A-B",
         "第二个数（除法为除数）在 A 到 B 之间，如 2-9 为一位数；代替这个数的最小值、最大值和"
         "运算位数",
         text, [](Section& s, Value v) { s.options.sizes.second = size_range(v); },
         [](const Section& s) { return size_text(s.options.sizes.second); }},
        {"quotients", "--quotients", "", "A-B",
         "除法的商（有余数时也算）在 A 到 B 之间，如 1-9 为商是一位数", text,
         [](Section& s, Value v) { s.options.sizes.quotients = size_range(v); },
         [](const Section& s) { return size_text(s.options.sizes.quotients); }},
        {"multiples", "--multiples", "", "N",
         "运算数都是 N 的倍数（10 为整十数，100 为整百数）；N,M 为第一个数是 N 的倍数、第二个数是 "
         "M 的倍数（如 10,1）",
         number, [](Section& s, Value v) { set_multiples(s.options.sizes, v); },
         [](const Section& s) { return multiples_text(s.options.sizes); }},
        {"even", "--even", "", "",
         "每个第二个数（除数）出得一样多：和 --second 或 --divisors 一起用，每个数的题再各自均匀",
         flag, [](Section& s, Value v) { s.options.sizes.even = flag_value(v); },
         [](const Section& s) { return flag_text(s.options.sizes.even); }},
        {"unreduced", "--unreduced", "", "",
         "同分母、异分母分数加减法的答案写成同分母的分数，不约分（1/10 + 7/10 = 8/10）；和 "
         "--within 一起用时和不超过 1",
         flag, [](Section& s, Value v) { s.options.numbers.unreduced = flag_value(v); },
         [](const Section& s) { return flag_text(s.options.numbers.unreduced); }},
        {"reduce", "--reduce", "", "",
         "约分（6/8 = （ ）/4，答案 3），约成的分母在分数题的分母范围内", flag,
         [](Section& s, Value v) { s.options.reduce = flag_value(v); },
         [](const Section& s) { return flag_text(s.options.reduce); }},
        {"common_denominator", "--common-denominator", "", "",
         "通分（把 2/3 和 3/4 通分，答案 8/12 和 9/12），分母在分数题的分母范围内", flag,
         [](Section& s, Value v) { s.options.common_denominator = flag_value(v); },
         [](const Section& s) { return flag_text(s.options.common_denominator); }},
        {"units", "--units", "", "KINDS",
         "单位换算（3 米 = （ ）厘米，2 时 15 分 = （ ）分，4050 克 = （ ）千克（ ）克）：length "
         "长度、"
         "mass 质量、time 时间、money 人民币、area 面积、volume 体积，几种用逗号隔开；大单位的数在"
         "范围内，有小数位数时是小数",
         text, [](Section& s, Value v) { s.options.units = unit_kinds(v); },
         [](const Section& s) { return unit_kinds_text(s.options.units); }},
        {"unit_names", "--unit-names", "", "UNITS",
         "单位换算只出这些单位之间的题，如 米,厘米（二年级上册）或 "
         "千米,米,分米,厘米,毫米，几个用逗号"
         "隔开；不写时出选中的几种单位的全部换算",
         text, [](Section& s, Value v) { s.options.unit_names = unit_names(v); },
         [](const Section& s) { return unit_names_text(s.options.unit_names); }},
        {"equation", "--equation", "", "",
         "解方程（3x + 5 = 26，答案 x = 7）：选中的运算决定方程的样子（+ x + a = b，- x - a = b 和 "
         "a - x = b，× ax = b，÷ x ÷ a = b，× 和 + 一起还有 ax + b = c 和 a(x + b) = c），"
         "每个数和解都是范围内的整数（有小数位数时是小数：0.5x = 2，x + 1.5 = "
         "4.2）；答案卡一步一行写出解的过程",
         flag, [](Section& s, Value v) { s.options.equation = flag_value(v); },
         [](const Section& s) { return flag_text(s.options.equation); }},
        {"simplify", "--simplify", "", "",
         "简便运算（25 × 37 × 4 =）：凑成 100、1000 的乘法和加法、乘法分配律（36 × 99 + 36，"
         "101 × 47，25 × (40 + 4)）、连减（478 - 93 - 7）；和 --decimals 一起用时是小数的简便运算"
         "（1.25 × 3.7 × 8，3.7 + 4.5 + 6.3）；答案卡写出简便的算法",
         flag, [](Section& s, Value v) { s.options.simplify = flag_value(v); },
         [](const Section& s) { return flag_text(s.options.simplify); }},
    };
    return table;
}

// Matches the key exactly, not the option: "per_page" is found, "--per-page" is not. An unknown
// key gives nullptr, which the caller must test. A found pointer leads into the static table, so
// it stays valid and must not be freed.
const SectionSetting* find_section_setting(std::string_view key) {
    const auto& table = section_setting_table();
    // A linear search that returns the first match, so if two rows shared a key the later one
    // could not be reached through this function.
    const auto found = std::find_if(table.begin(), table.end(),
                                    [&](const SectionSetting& row) { return row.key == key; });
    return found == table.end() ? nullptr : &*found;
}

// Lists the keys of one scope, joined with "、" in table order. For SettingScope::sheet that is
// "numbered、time_limit、answer_layout"; a scope that no row has gives an empty string.
std::string section_setting_keys(SettingScope scope) {
    std::string list;
    for (const SectionSetting& row : section_setting_table()) {
        if (row.scope != scope) continue;
        // The separator depends on what has been collected, not on the row's index, as rows of the
        // other scope may be skipped before the first match.
        if (!list.empty()) list += "、";
        list += row.key;
    }
    return list;
}

}  // namespace mathpractice
