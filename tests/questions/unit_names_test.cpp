// 单位换算 with named units: only the pairs of two named units are drawn, every named unit
// shows up, the distinct questions are counted over those pairs alone, and names that leave a
// kind without a pair (or name no unit of a chosen kind) are refused naming the setting.

#include "questions/generation_options.hpp"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace mathpractice {
namespace {

// The units a question names: its words that are neither numbers nor "=", blanks taken out.
std::set<std::string> units_of(const std::string& text) {
    const std::string blank = "\uFF08 \uFF09";
    std::string spaced;
    for (std::size_t at = 0; at < text.size();) {
        if (text.compare(at, blank.size(), blank) == 0) {
            spaced += ' ';
            at += blank.size();
        } else {
            spaced += text[at++];
        }
    }
    std::istringstream in(spaced);
    std::set<std::string> units;
    for (std::string word; in >> word;) {
        if (word != "=" && word.find_first_not_of("0123456789.") != std::string::npos) {
            units.insert(word);
        }
    }
    return units;
}

TEST(UnitNames, OnlyPairsOfNamedUnitsAreDrawn) {
    struct Case {
        std::vector<UnitKind> kinds;
        std::vector<std::string> names;
        std::set<std::string> seen;  // every unit the questions name, together
        int decimals;
    };
    using enum UnitKind;
    const std::vector<Case> cases{
        {{length}, {"米", "厘米"}, {"米", "厘米"}, 0},
        {{length}, {"千米", "米", "分米", "毫米"}, {"千米", "米", "分米", "毫米"}, 0},
        {{time}, {"时", "分", "秒"}, {"时", "分", "秒"}, 0},
        {{area}, {"平方米", "平方分米", "平方厘米"}, {"平方米", "平方分米", "平方厘米"}, 1},
        {{length, mass}, {"米", "厘米", "千克", "克"}, {"米", "厘米", "千克", "克"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names.front());
        GenerationOptions options;
        options.units = c.kinds;
        options.unit_names = c.names;
        options.numbers.decimals = c.decimals;
        RandomSource random(7);
        std::set<std::string> seen;
        for (const Question& q : QuestionPlan(options, {"+"}, 1, 10).draw_questions(400, random)) {
            const std::set<std::string> units = units_of(q.text());
            for (const std::string& unit : units) {
                EXPECT_TRUE(std::set<std::string>(c.names.begin(), c.names.end()).contains(unit))
                    << q.text();
            }
            seen.insert(units.begin(), units.end());
        }
        EXPECT_EQ(seen, c.seen);
    }
}

TEST(UnitNames, DistinctQuestionsAreCountedOverTheNamedPairs) {
    GenerationOptions options;
    options.units = {UnitKind::length};
    options.unit_names = {"米", "厘米"};
    options.unique = true;
    // 米/厘米 alone: 2 forms of one number + 2 forms × 99 small parts
    const QuestionPlan plan(options, {"+"}, 1, 1);
    RandomSource random(3);
    EXPECT_EQ(plan.draw_questions(200, random).size(), 200u);
    EXPECT_THROW(plan.draw_questions(201, random), TooFewQuestionsError);
}

TEST(UnitNames, NamesThatLeaveNoPairAreRefused) {
    struct Case {
        std::vector<UnitKind> kinds;
        std::vector<std::string> names;
        const char* says;
    };
    using enum UnitKind;
    const std::vector<Case> cases{
        {{length}, {"米"}, "长度单位"},
        {{length, mass}, {"米", "厘米", "克"}, "质量单位"},
        {{length}, {"米", "厘米", "克"}, "“克”"},
        {{}, {"米", "厘米"}, "--units"},
    };
    for (const Case& c : cases) {
        GenerationOptions options;
        options.units = c.kinds;
        options.unit_names = c.names;
        try {
            QuestionPlan plan(options, {"+"}, 1, 10);
            ADD_FAILURE() << c.says << " was not refused";
        } catch (const QuestionSettingsError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("--unit-names"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace mathpractice
