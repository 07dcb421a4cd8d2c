// 单位换算, checked by a worker of its own: the text is read back, the answer worked out again
// from a table of factors written here (with plain integers, not the program's helpers) and the
// rules of the range and of decimals checked over seeds 1 to 40.

#include "questions/generation_options.hpp"
#include "questions/unit_questions.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace mathpractice {
namespace {

using Whole = std::int64_t;

// One entry of the table: how many small units make one large unit, and the name of the kind,
// spelled as the question dictionaries are expected to spell it.
struct Factor {
    std::string kind;
    Whole factor;
};

// 1 large = factor small, as the textbooks teach them.
const std::map<std::pair<std::string, std::string>, Factor>& factors() {
    // The key is ordered, large unit first, and no pair stands in both orders, so a lookup also
    // tells which way a question converts. The kind hangs on the pair, not on one unit: 分 is time
    // beside 时 or 秒 but money beside 元 or 角.
    static const std::map<std::pair<std::string, std::string>, Factor> table{
        {{"千米", "米"}, {"length", 1000}},
        {{"米", "分米"}, {"length", 10}},
        {{"米", "厘米"}, {"length", 100}},
        {{"米", "毫米"}, {"length", 1000}},
        {{"分米", "厘米"}, {"length", 10}},
        {{"分米", "毫米"}, {"length", 100}},
        {{"厘米", "毫米"}, {"length", 10}},
        {{"吨", "千克"}, {"mass", 1000}},
        {{"千克", "克"}, {"mass", 1000}},
        {{"时", "分"}, {"time", 60}},
        {{"分", "秒"}, {"time", 60}},
        {{"日", "时"}, {"time", 24}},
        {{"周", "日"}, {"time", 7}},
        {{"元", "角"}, {"money", 10}},
        {{"角", "分"}, {"money", 10}},
        {{"元", "分"}, {"money", 100}},
        {{"平方千米", "公顷"}, {"area", 100}},
        {{"公顷", "平方米"}, {"area", 10000}},
        {{"平方米", "平方分米"}, {"area", 100}},
        {{"平方分米", "平方厘米"}, {"area", 100}},
        {{"平方米", "平方厘米"}, {"area", 10000}},
        {{"立方米", "立方分米"}, {"volume", 1000}},
        {{"立方分米", "立方厘米"}, {"volume", 1000}},
        {{"立方米", "升"}, {"volume", 1000}},
        {{"升", "毫升"}, {"volume", 1000}},
        {{"升", "立方厘米"}, {"volume", 1000}},
        {{"立方分米", "毫升"}, {"volume", 1000}},
    };
    return table;
}

// A decimal as units of 10^-places.
struct Dec {
    // The value is units / 10^places, so 2.5 is {25, 1}. The form is not unique: {250, 2} is the
    // same number, so values are brought to one form by dec_text before they are compared.
    Whole units = 0;
    int places = 0;
};

Whole ten_to(int n) {
    Whole p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// Reads an amount without a sign, exactly and without floating point. "0.35" has 2 places and
// becomes 0 × 100 + 35, so {35, 2}; "1.05" becomes 1 × 100 + 5. Zeros at the end are kept as
// places.
Dec read_dec(const std::string& text) {
    const std::size_t point = text.find('.');
    if (point == std::string::npos) return {std::stoll(text), 0};
    const int places = static_cast<int>(text.size() - point - 1);
    return {std::stoll(text.substr(0, point)) * ten_to(places) + std::stoll(text.substr(point + 1)),
            places};
}

std::string dec_text(Dec d) {
    // Zeros at the end go first, so that equal amounts give equal text: {2500, 1} becomes "250"
    // and {0, 3} becomes "0". The loop stops at the point, so zeros of a whole number stay.
    while (d.places > 0 && d.units % 10 == 0) {
        d.units /= 10;
        --d.places;
    }
    if (d.places == 0) return std::to_string(d.units);
    // Zeros are put in front until at least one digit is left before the point: {35, 2} goes from
    // "35" to "035" and is cut into "0.35".
    std::string digits = std::to_string(d.units);
    while (static_cast<int>(digits.size()) <= d.places) digits = "0" + digits;
    return digits.substr(0, digits.size() - d.places) + "." +
           digits.substr(digits.size() - d.places);
}

// Splits at white space, which suits the left side of a question only: a blank holds a space
// itself and would be torn in two, so the right side goes through blank_units.
std::vector<std::string> words_of(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// The units after the blanks of "（ ）厘米" or "（ ）千克（ ）克".
std::vector<std::string> blank_units(std::string right) {
    const std::string blank = "\uFF08 \uFF09";
    std::vector<std::string> units;
    // rfind from position 0 can match at the front only, so this asks whether the side begins with
    // a blank.
    EXPECT_EQ(right.rfind(blank, 0), 0u) << right;
    right = right.substr(blank.size());
    const std::size_t next = right.find(blank);
    // One blank gives one unit, two blanks give two in the order written; check tells a split from
    // the other forms by this count.
    if (next == std::string::npos) return {right};
    return {right.substr(0, next), right.substr(next + blank.size())};
}

// What check reads out of one question. The amount is held in the large unit whatever the form, so
// the tests can hold every form to the same range.
struct Checked {
    std::string kind;
    std::string form;
    std::string answer;  // the filled right side
    Dec large;           // the amount in the large unit
    // Stays 0 for to_small and to_large, which have a single number.
    Whole small = 0;     // the small part of a combined or split amount
    Whole factor = 0;
};

// Tells the form from the text alone: four words on the left are a combine, two blanks on the
// right a split, and the order of the units decides between the other two. The checks are EXPECT
// because an ASSERT returns without a value and cannot stand in a function that returns one.
Checked check(const std::string& text) {
    const std::size_t eq = text.find(" = ");
    EXPECT_NE(eq, std::string::npos) << text;
    const std::vector<std::string> left = words_of(text.substr(0, eq));
    const std::vector<std::string> right = blank_units(text.substr(eq + 3));
    Checked c;
    // Fills in the kind and the factor together, so each branch calls it before it reckons with
    // c.factor. The large unit has to come first, as in the table.
    const auto pair_of = [&](const std::string& large, const std::string& small) {
        const auto found = factors().find({large, small});
        EXPECT_NE(found, factors().end()) << text;
        c.kind = found->second.kind;
        c.factor = found->second.factor;
    };
    if (left.size() == 4) {  // 2 时 15 分 = （ ）分
        pair_of(left[1], left[3]);
        EXPECT_EQ(right, std::vector<std::string>{left[3]}) << text;
        c.form = "combine";
        c.large = {std::stoll(left[0]), 0};
        c.small = std::stoll(left[2]);
        // 2 时 15 分 is 2 × 60 + 15 = 135, so the answer is "135 分".
        c.answer = std::to_string(c.large.units * c.factor + c.small) + " " + left[3];
        return c;
    }
    EXPECT_EQ(left.size(), 2u) << text;
    if (right.size() == 2) {  // 4050 克 = （ ）千克（ ）克
        pair_of(right[0], right[1]);
        // A split is written in the small unit, which must return in the second blank.
        EXPECT_EQ(left[1], right[1]) << text;
        c.form = "split";
        const Whole total = std::stoll(left[0]);
        // Whole division and its remainder give the two parts: 4050 克 is 4050 / 1000 = 4 千克 and 50
        // 克 left over.
        c.large = {total / c.factor, 0};
        c.small = total % c.factor;
        c.answer = std::to_string(c.large.units) + " " + right[0] + " " + std::to_string(c.small) +
                   " " + right[1];
        return c;
    }
    const Dec written = read_dec(left[0]);
    // Found with the left unit as the large one, the question goes down to the small unit. Pairs
    // not found this way are looked up the other way round below.
    if (factors().count({left[1], right[0]})) {  // 3 米 = （ ）厘米
        pair_of(left[1], right[0]);
        c.form = "to_small";
        c.large = written;
        // Only the units are multiplied and the places stay: 2.5 平方米 is {25, 1}, times 100 is
        // {2500, 1}, written "250".
        c.answer = dec_text({written.units * c.factor, written.places}) + " " + right[0];
    } else {  // 300 厘米 = （ ）米
        pair_of(right[0], left[1]);
        c.form = "to_large";
        // written / factor with three more places than needed, checked exact below
        const Whole scaled = written.units * 1000;
        // A remainder would mean that the amount needs more than the three extra places, and the
        // division below would cut it short. For 350 米, 350000 / 1000 = 350 with 3 places, which
        // is 0.35 千米.
        EXPECT_EQ(scaled % c.factor, 0) << text;
        c.large = {scaled / c.factor, written.places + 3};
        c.answer = dec_text(c.large) + " " + right[0];
    }
    return c;
}

// The places a decimal needs.
int places_of(Dec d) { return static_cast<int>(read_dec(dec_text(d)).places); }

// One setting to draw from. min and max bound the amount in the large unit, and kinds holds the
// names that must turn up, neither more nor fewer.
struct DrawCase {
    const char* name;
    std::vector<UnitKind> units;
    int decimals;
    Whole min, max;
    std::set<std::string> kinds;
};

TEST(UnitKind, EveryAnswerIsWorkedOutAgainAndEveryAmountKeepsToTheRange) {
    using enum UnitKind;
    const std::vector<DrawCase> cases{
        {"length", {length}, 0, 1, 100, {"length"}},
        {"mass", {mass}, 0, 2, 9, {"mass"}},
        {"time", {time}, 0, 1, 12, {"time"}},
        {"money", {money}, 0, 1, 50, {"money"}},
        {"area", {area}, 0, 1, 20, {"area"}},
        {"volume", {volume}, 0, 1, 20, {"volume"}},
        {"all",
         {length, mass, time, money, area, volume},
         0,
         1,
         10,
         {"length", "mass", "time", "money", "area", "volume"}},
        {"one place", {area, length}, 1, 0, 10, {"area", "length"}},
        {"two places", {mass, money, time}, 2, 1, 5, {"mass", "money", "time"}},
        {"three places", {volume}, 3, 0, 2, {"volume"}},
    };
    for (const DrawCase& c : cases) {
        // Gathered over all 40 seeds of a case, 1200 questions, since a single draw of 30 need not
        // show every kind and form.
        std::set<std::string> kinds_seen, forms_seen;
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            GenerationOptions options;
            options.units = c.units;
            options.numbers.decimals = c.decimals;
            RandomSource random(seed);
            const auto questions =
                QuestionPlan(options, {"+"}, c.min, c.max).draw_questions(30, random);
            ASSERT_EQ(questions.size(), 30u);
            for (const Question& q : questions) {
                SCOPED_TRACE(std::string(c.name) + ": " + q.text());
                ASSERT_EQ(q.kind(), QuestionKind::units);
                const Checked k = check(q.text());
                kinds_seen.insert(k.kind);
                forms_seen.insert(k.form);
                EXPECT_TRUE(c.kinds.count(k.kind));
                const QuestionDict dict = q.to_dict();
                // The dictionary's kind part is optional and is dereferenced below, so the test
                // stops here if it is empty.
                ASSERT_TRUE(dict.kind);
                EXPECT_EQ(dict.kind->kind, "units");
                EXPECT_EQ(dict.kind->answer_text,
                          q.text().substr(0, q.text().find(" = ")) + " = " + k.answer);
                // The fields are read by position, the kind at 1 and the form at 2, so a change in
                // their order fails here.
                EXPECT_EQ(std::get<std::string>(dict.kind->fields.at(1).value), k.kind);
                EXPECT_EQ(std::get<std::string>(dict.kind->fields.at(2).value), k.form);
                // the large amount within the range; a decimal not whole, with at most the places
                const Whole scale = ten_to(k.large.places);
                // Both ends are scaled up instead of the amount being divided, which keeps the
                // comparison in whole numbers: 2.5 as {25, 1} is held against 10 × 10 for a max of
                // 10. In a combine or split only the large part is bounded here.
                EXPECT_GE(k.large.units, c.min * scale);
                EXPECT_LE(k.large.units, c.max * scale);
                // Needed beside the check against min, because some cases start at 0 and an amount
                // of 0 is still not allowed.
                EXPECT_GT(k.large.units, 0);
                if (c.decimals == 0) {
                    // places_of drops zeros at the end first. Without that a to_large amount such
                    // as {3000, 3} would not count as the whole number 3.
                    EXPECT_EQ(places_of(k.large), 0);
                } else {
                    EXPECT_GT(places_of(k.large), 0);
                    EXPECT_LE(places_of(k.large), c.decimals);
                    // Combine and split are made of whole parts, so a setting with decimals leaves
                    // two forms; the count of forms after the loop expects the same.
                    EXPECT_TRUE(k.form == "to_small" || k.form == "to_large");
                }
                if (k.form == "combine" || k.form == "split") {
                    EXPECT_GE(k.small, 1);
                    // A small part as large as the factor would belong to the large unit, as 60 分
                    // is 1 时; one of 0 would leave nothing to combine.
                    EXPECT_LT(k.small, k.factor);
                }
            }
        }
        EXPECT_EQ(kinds_seen, c.kinds) << c.name;
        EXPECT_EQ(forms_seen.size(), c.decimals == 0 ? 4u : 2u) << c.name;
    }
}

// Three pairs in four forms make 12 cells of about 1000 among 12000 draws. One cell spreads by
// about 30, so 150 leaves room for chance while a pair or form drawn too often still shows. The
// seed is fixed, so the outcome does not vary from run to run.
TEST(UnitKind, EachPairAndFormComesEquallyOften) {
    GenerationOptions options;
    options.units = {UnitKind::money};
    RandomSource random(11);
    const auto questions = QuestionPlan(options, {"+"}, 1, 3).draw_questions(12000, random);
    std::map<std::pair<Whole, std::string>, int> tally;  // (factor, form)
    std::map<std::string, int> amounts;
    for (const Question& q : questions) {
        const Checked k = check(q.text());
        // 元/角 and 角/分 share the factor 10 and would fall into one cell. A factor of 10 with 元 in
        // the text is therefore counted under 1, which leaves 10 for 角/分 and 100 for 元/分.
        ++tally[{k.factor == 10 && q.text().find("元") != std::string::npos ? 1 : k.factor,
                 k.form}];
        // Counted by text, since 3 comes back as {3, 0} from one form and {3000, 3} from another.
        ++amounts[dec_text(k.large)];
    }
    ASSERT_EQ(tally.size(), 12u);  // 元/角, 角/分, 元/分 in four forms each
    for (const auto& [key, n] : tally) EXPECT_NEAR(n, 1000, 150) << key.first << key.second;
    ASSERT_EQ(amounts.size(), 3u);
    for (const auto& [amount, n] : amounts) EXPECT_NEAR(n, 4000, 300) << amount;
}

TEST(UnitKind, QuestionsOfEachForm) {
    // Gives the first pair with this large unit, so "米" means 米 and 分米 here, although 米 heads
    // other pairs too.
    const auto pair = [](UnitKind kind, std::string_view large) {
        for (const UnitPair& p : unit_pairs(kind)) {
            if (p.large == large) return p;
        }
        return UnitPair{};
    };
    struct Case {
        Question question;
        const char* text;
        const char* answer;
    };
    // The amount handed over is always in the large unit, also when the question shows the small
    // one: Decimal(35, 2) is 0.35 千米 and is printed as 350 米.
    const std::vector<Case> cases{
        {unit_question(pair(UnitKind::length, "米"), UnitForm::to_small, Decimal(3, 0)),
         "3 米 = （ ）分米", "3 米 = 30 分米"},
        {unit_question(pair(UnitKind::time, "时"), UnitForm::combine, 2, 15),
         "2 时 15 分 = （ ）分", "2 时 15 分 = 135 分"},
        {unit_question(pair(UnitKind::mass, "千克"), UnitForm::split, 4, 50),
         "4050 克 = （ ）千克（ ）克", "4050 克 = 4 千克 50 克"},
        {unit_question(pair(UnitKind::money, "元"), UnitForm::combine, 5, 3), "5 元 3 角 = （ ）角",
         "5 元 3 角 = 53 角"},
        {unit_question(pair(UnitKind::area, "平方米"), UnitForm::to_small, Decimal(25, 1)),
         "2.5 平方米 = （ ）平方分米", "2.5 平方米 = 250 平方分米"},
        {unit_question(pair(UnitKind::length, "千米"), UnitForm::to_large, Decimal(35, 2)),
         "350 米 = （ ）千米", "350 米 = 0.35 千米"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.question.text(), c.text);
        ASSERT_TRUE(c.question.to_dict().kind);
        EXPECT_EQ(c.question.to_dict().kind->answer_text, c.answer);
    }
    const UnitPair metres = unit_pairs(UnitKind::length).at(1);  // 米 and 分米
    // An amount of 0 is refused, and so is a small part outside 1 to factor - 1: with a factor of
    // 10, both 10 and 0 fall out.
    EXPECT_THROW(unit_question(metres, UnitForm::to_small, Decimal(0, 0)), std::invalid_argument);
    EXPECT_THROW(unit_question(metres, UnitForm::split, 1, 10), std::invalid_argument);
    EXPECT_THROW(unit_question(metres, UnitForm::combine, 1, 0), std::invalid_argument);
}

TEST(UnitKind, SettingsThatMakeNoQuestionAreRefusedNamingTheSetting) {
    struct Case {
        const char* name;
        GenerationOptions options;
        Whole min, max;
        // A piece of text the message must contain, so that the user can tell which setting to
        // change.
        const char* names;
    };
    // Starts from settings for length and changes one thing, so a refusal can be put down to that
    // change.
    const auto with = [](auto change) {
        GenerationOptions o;
        o.units = {UnitKind::length};
        change(o);
        return o;
    };
    // The last two cases fail by their range: -5 to 0 holds no amount above 0, and 3 to 3 holds no
    // decimal that is not whole.
    const std::vector<Case> cases{
        {"fractions", with([](auto& o) { o.numbers.fractions = FractionKind::same; }), 1, 10,
         "--fractions"},
        {"blank", with([](auto& o) { o.blank = BlankPlace::left; }), 1, 10, "填空"},
        {"chain", with([](auto& o) { o.chain = true; }), 1, 10, "连加连减"},
        {"carry", with([](auto& o) { o.carry = CarryRule::some; }), 1, 10, "进位退位"},
        {"nothing above 0", with([](auto&) {}), -5, 0, "--max"},
        {"one whole amount", with([](auto& o) { o.numbers.decimals = 1; }), 3, 3, "--min"},
    };
    for (const Case& c : cases) {
        try {
            // The refusal has to come from the constructor, before any question is drawn. An
            // exception of another type is not caught here and fails the test.
            QuestionPlan plan(c.options, {"+"}, c.min, c.max);
            ADD_FAILURE() << c.name << " was not refused";
        } catch (const QuestionSettingsError& e) {
            EXPECT_NE(std::string(e.what()).find(c.names), std::string::npos) << e.what();
        }
    }
}

TEST(UnitKind, DistinctQuestionsAreCountedExactly) {
    GenerationOptions options;
    options.units = {UnitKind::money};
    options.unique = true;
    // 元/角 and 角/分: 2 + 2 × 9 each; 元/分: 2 + 2 × 99
    const QuestionPlan plan(options, {"+"}, 1, 1);
    RandomSource random(5);
    // Takes every question there is: 20 each for the two pairs with factor 10 and 200 for 元/分, 240
    // in all. Fewer distinct texts would mean a repeat.
    const auto all = plan.draw_questions(240, random);
    std::set<std::string> texts;
    for (const Question& q : all) texts.insert(q.text());
    EXPECT_EQ(texts.size(), 240u);
    try {
        // One more than exists. The message must still say 240, so the count is that of the whole
        // plan and is not lowered by the questions drawn before.
        plan.draw_questions(241, random);
        ADD_FAILURE() << "241 questions were drawn";
    } catch (const TooFewQuestionsError& e) {
        EXPECT_NE(std::string(e.what()).find("只有 240 道"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace mathpractice
