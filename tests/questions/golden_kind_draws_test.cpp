// The questions of the kinds beyond plain ones, for fixed seeds, written down once as a digest
// of their texts and answers. Any change in the order or the rule of a draw, of a step space's
// strategy or of a two-step draw over whole numbers or decimals shows here as a changed digest.

#include "questions/generation_options.hpp"
#include "questions/random_source.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace mathpractice {
namespace {

// One row of the table: the settings a QuestionPlan is built from and the digest its questions
// must hash to. The test builds the plan from options, operators and the two bounds, draws with a
// fixed seed, runs the list through digest_of and compares; name only labels a failure.
struct GoldenKinds {
    const char* name;
    GenerationOptions options;
    std::vector<std::string> operators;
    int min_val;
    int max_val;
    std::uint64_t digest;
};

// FNV-1a over "text answer;" of each question.
std::uint64_t digest_of(const std::vector<Question>& questions) {
    // The hash starts at the FNV-1a offset basis and runs on across the questions without a
    // restart, so the same questions in another order give another digest. An empty list returns
    // the basis itself.
    std::uint64_t hash = 14'695'981'039'346'656'037ULL;
    for (const Question& q : questions) {
        // The space and the semicolon mark where text and answer end; without them a digit that
        // moved from one answer to the start of the next text would leave the hash unchanged.
        for (const char c : q.text() + " " + q.answer_text() + ";") {
            // The cast matters for the bytes of × and ÷, which are above 127: where char is signed
            // they would widen to negative numbers and flip the upper bits of the hash too, so the
            // digest would depend on the platform.
            hash ^= static_cast<unsigned char>(c);
            // Unsigned multiplication wraps modulo 2^64, which FNV-1a relies on.
            hash *= 1'099'511'628'211ULL;
        }
    }
    return hash;
}

// Both ends become Integer, so a row can write its divisors with plain numbers.
DivisorRange d(int lo, int hi) { return DivisorRange{Integer(lo), Integer(hi)}; }

const std::vector<GoldenKinds>& golden_kinds() {
    const std::vector<std::string> four{"+", "-", "×", "÷"};
    // Built once, on the first call, and kept until the program ends, which lets the function
    // return a reference. Designated initializers must follow the order in which the option fields
    // are declared, so a setting added to a row goes at its field's place.
    static const std::vector<GoldenKinds> lists{
        {"two steps", {.steps = 2}, four, 1, 100, 9287579052722564384ULL},
        {"two steps within, brackets always",
         {.within = true, .steps = 2, .brackets = BracketRule::always},
         four,
         0,
         100,
         17824049612206768168ULL},
        {"two steps without brackets",
         {.steps = 2, .brackets = BracketRule::none},
         four,
         1,
         50,
         14995589511711715405ULL},
        {"two steps carry some",
         {.carry = CarryRule::some, .steps = 2},
         {"+", "-"},
         0,
         100,
         9844022982261922474ULL},
        {"two steps of divisions",
         {.within = true, .steps = 2},
         {"÷", "×"},
         1,
         30,
         8703728274636762732ULL},
        {"two steps with divisors",
         {.divisors = d(2, 9), .steps = 2},
         four,
         1,
         100,
         11749334891782010210ULL},
        {"two steps remainder rule",
         {.division = DivisionRule::remainder, .steps = 2},
         four,
         1,
         60,
         6086190430837760540ULL},
        {"blank", {.blank = BlankPlace::any}, four, 0, 20, 4939277663879988091ULL},
        {"compare within",
         {.within = true, .compare = true},
         {"+", "-", "×"},
         0,
         50,
         11727423798617850843ULL},
        {"unique mix",
         {.unique = true, .plain = true, .blank = BlankPlace::left, .steps = 2, .compare = true},
         {"+", "×", "÷"},
         1,
         30,
         6432526773597264149ULL},
        {"within", {.within = true}, four, 1, 100, 15141709491265618110ULL},
        {"within wide", {.within = true}, four, 0, 1000000, 12373162124542721336ULL},
        {"within wide from a high minimum",
         {.within = true},
         {"+", "-"},
         1000000,
         2100000,
         16495955062837486507ULL},
        {"table within wide",
         {.within = true, .division = DivisionRule::table},
         {"÷"},
         1,
         1000000,
         1817753268121593604ULL},
        {"remainder wide",
         {.division = DivisionRule::remainder},
         {"÷"},
         1,
         1000000,
         15672665249475310734ULL},
        {"remainder within",
         {.within = true, .division = DivisionRule::remainder},
         {"÷"},
         2,
         90,
         17784013142954043658ULL},
        {"divisor rows within",
         {.within = true, .divisors = d(3, 12)},
         {"÷"},
         1,
         200,
         8803118606668276423ULL},
        {"divisor rows table",
         {.division = DivisionRule::table, .divisors = d(2, 5)},
         {"÷"},
         1,
         9,
         13385111934481022273ULL},
        {"carry none within",
         {.carry = CarryRule::none, .within = true},
         {"+", "-"},
         0,
         100,
         11577492240547070067ULL},
        {"decimal two steps",
         {.steps = 2, .numbers = {.decimals = 1}},
         four,
         0,
         10,
         13452224382421283353ULL},
        {"decimal two steps within",
         {.within = true, .steps = 2, .numbers = {.decimals = 2}},
         four,
         1,
         20,
         5273845791434821133ULL},
        {"decimal two steps, brackets always",
         {.steps = 2, .brackets = BracketRule::always, .numbers = {.decimals = 1}},
         four,
         0,
         5,
         8602584483134233976ULL},
        {"decimal blanks and plain",
         {.unique = true, .plain = true, .blank = BlankPlace::any, .numbers = {.decimals = 2}},
         four,
         0,
         10,
         13525685460203047661ULL},
    };
    return lists;
}

TEST(GoldenKindDraws, SeededListsStayAsTheyWere) {
    for (const GoldenKinds& g : golden_kinds()) {
        // A new source with the same seed for each row: rows share no random state, so adding,
        // removing or moving one leaves the other digests as they are.
        RandomSource random(2024);
        const QuestionPlan plan(g.options, g.operators, g.min_val, g.max_val);
        const std::uint64_t digest = digest_of(plan.draw_questions(300, random));
        // EXPECT rather than ASSERT, so the run goes on to the rows after a changed one.
        EXPECT_EQ(digest, g.digest) << g.name;
    }
}

}  // namespace
}  // namespace mathpractice
