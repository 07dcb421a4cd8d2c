// The presets of 单位换算 against the units their titles name: over seeds 1 to 40 every
// question converts between units of its book only, with the amounts its sections allow; every
// preset with a 单位换算 section is in the table.
#include "commands/preset_books.hpp"
#include "commands/presets.hpp"
#include "commands/sheet_plan.hpp"
#include "documents/sectioned_sheet.hpp"
#include "questions/random_source.hpp"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace mathpractice {
namespace {

// What one preset may show: the title it must carry, the units its questions may name and the
// decimal places its numbers may have.
struct MeasureUnit {
    const char* preset;
    const char* title;
    std::set<std::string> units;  // every unit a question may name
    int most_places;              // of any number written
};

const std::vector<MeasureUnit>& measure_units() {
    // Built on the first call and shared by both tests. Only the volume units allow decimals, up
    // to two places; a 0 means whole numbers.
    static const std::vector<MeasureUnit> table{
        {"g1-down-4-money", "一年级下册 · 认识人民币", {"元", "角", "分"}, 0},
        {"g2-up-4-length", "二年级上册 · 长度单位", {"米", "厘米"}, 0},
        {"g3-up-5-time", "三年级上册 · 时、分和秒", {"时", "分", "秒"}, 0},
        {"g3-up-6-mass", "三年级上册 · 测量（千克、克和吨）", {"吨", "千克", "克"}, 0},
        {"g3-up-7-length",
         "三年级上册 · 毫米、分米和千米",
         {"千米", "米", "分米", "厘米", "毫米"},
         0},
        {"g3-down-4-area", "三年级下册 · 面积单位", {"平方米", "平方分米", "平方厘米"}, 0},
        {"g4-hectares-square-km", "四年级上册 · 公顷和平方千米", {"平方千米", "公顷", "平方米"}, 0},
        {"g5-volume-units",
         "五年级下册 · 体积单位",
         {"立方米", "立方分米", "立方厘米", "升", "毫升"},
         2},
    };
    return table;
}

// The words of a question with its blanks taken out: numbers, units and "=".
std::vector<std::string> words_of(const std::string& text) {
    // The blank contains a space of its own, so splitting at spaces alone would cut it in two and
    // glue its brackets to the units. It gives way to a space instead of vanishing, which keeps
    // its neighbours apart: "35205 平方米 = （ ）公顷（ ）平方米" becomes 35205, 平方米, =, 公顷, 平方米.
    const std::string blank = "\uFF08 \uFF09";
    std::string spaced;
    for (std::size_t at = 0; at < text.size();) {
        if (text.compare(at, blank.size(), blank) == 0) {
            spaced += ' ';
            at += blank.size();
        } else {
            // Copies byte by byte; the bytes of a Chinese character stay in order, so the
            // character comes out whole.
            spaced += text[at++];
        }
    }
    std::istringstream in(spaced);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

bool is_number(const std::string& word) {
    // Digits and points only: a word with a sign would be taken for a unit and fail the search in
    // the table.
    return !word.empty() && word.find_first_not_of("0123456789.") == std::string::npos;
}

int places_of(const std::string& number) {
    const auto point = number.find('.');
    // For "3.25" the size is 4 and the point stands at 1, which leaves 4 - 1 - 1 = 2 places; "12"
    // has no point and gives 0.
    return point == std::string::npos ? 0 : static_cast<int>(number.size() - point - 1);
}

TEST(PresetMeasureUnits, EveryQuestionConvertsBetweenTheUnitsOfItsBook) {
    for (const MeasureUnit& unit : measure_units()) {
        SCOPED_TRACE(unit.preset);
        const SheetDescription description = load_preset(MP_PRESET_SOURCE_DIR, unit.preset);
        EXPECT_EQ(description.title, unit.title);
        EXPECT_FALSE(preset_book(description.title).book.empty());
        EXPECT_TRUE(description.page.numbered);
        const auto made = SheetPlan::make(description, 1);
        // make() gives a plan or a message. The message is read only when the assertion fails; on
        // success std::get<Message> would throw.
        ASSERT_TRUE(std::holds_alternative<SheetPlan>(made)) << std::get<Message>(made).text;
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            // The plan is made once and drawn from 40 times, each time with a fresh source, so a
            // failure can be repeated from its seed alone.
            RandomSource random(seed);
            const SectionedSheet sheet = std::get<SheetPlan>(made).draw("", random);
            for (const SheetSectionContent& section : sheet.sections) {
                for (const Question& question : section.questions) {
                    const std::string text = question.text();
                    EXPECT_EQ(question.kind(), QuestionKind::units) << text;
                    const std::vector<std::string> words = words_of(text);
                    // Whatever is neither "=" nor a number counts as a unit, so a stray word fails
                    // here too.
                    std::size_t equals = 0, units = 0;
                    for (const std::string& word : words) {
                        if (word == "=") {
                            ++equals;
                        } else if (is_number(word)) {
                            EXPECT_LE(places_of(word), unit.most_places) << text;
                        } else {
                            ++units;
                            EXPECT_TRUE(unit.units.contains(word)) << text;
                        }
                    }
                    EXPECT_EQ(equals, 1u) << text;
                    // Two units are a plain conversion; three are the split form, with one unit on
                    // one side of "=" and two on the other.
                    EXPECT_TRUE(units == 2 || units == 3) << text;
                }
            }
        }
    }
}

TEST(PresetMeasureUnits, EveryPresetOfUnitsIsInTheTable) {
    std::set<std::string> checked;
    for (const MeasureUnit& unit : measure_units()) checked.insert(unit.preset);
    for (const PresetEntry& preset : list_presets(MP_PRESET_SOURCE_DIR)) {
        bool units = false;
        for (const SheetSectionSettings& section : preset.description.sections) {
            // One section with units is enough to make the preset one of conversions, whatever its
            // other sections hold.
            units = units || !section.options.units.empty();
        }
        // Compares both ways: a preset of units missing from the table fails, and so does a preset
        // in the table that has no section of units.
        EXPECT_EQ(units, checked.contains(preset.name)) << preset.name;
    }
}

}  // namespace
}  // namespace mathpractice
