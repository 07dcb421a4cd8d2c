// One verdict over a question's blanks read one by one (商 and 余数, two units, the two terms
// of a ratio): right only when every blank is right, wrong when one is surely wrong.
#include "scan/box_reading.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace mathpractice::scan {
namespace {

// Passing std::nullopt as the text stands for a blank in which nothing was read.
AnswerReading reading(std::optional<std::string> read, Verdict verdict, double confidence) {
    return AnswerReading{std::move(read), verdict, confidence};
}

TEST(CombinedReading, OneVerdictForEveryBlankOfAQuestion) {
    // The separator is handed to combined_reading by the caller; it stays in the text when only
    // the second blank is empty, so 3 and nothing give 3……
    const std::string dots = "\u2026\u2026";
    struct Case {
        const char* name;
        std::vector<AnswerReading> blanks;
        std::optional<std::string> read;
        Verdict verdict;
        double confidence;
    };
    // The confidence follows the blank that decides the verdict. With both right it is the lower
    // one, 0.7 of 0.9 and 0.7. A wrong blank outweighs an unsure one and brings its own figure,
    // 0.95 beside 0.3. With no wrong blank, an unsure one makes the whole unsure, at 0.4.
    const Case cases[] = {
        {"both right",
         {reading("3", Verdict::right, 0.9), reading("2", Verdict::right, 0.7)},
         "3" + dots + "2",
         Verdict::right,
         0.7},
        {"余数 wrong",
         {reading("3", Verdict::right, 0.9), reading("5", Verdict::wrong, 0.8)},
         "3" + dots + "5",
         Verdict::wrong,
         0.8},
        {"商 unsure, 余数 wrong",
         {reading("8", Verdict::unsure, 0.3), reading("5", Verdict::wrong, 0.95)},
         "8" + dots + "5",
         Verdict::wrong,
         0.95},
        {"余数 unsure",
         {reading("3", Verdict::right, 0.9), reading("2", Verdict::unsure, 0.4)},
         "3" + dots + "2",
         Verdict::unsure,
         0.4},
        {"余数 empty",
         {reading("3", Verdict::right, 0.9), reading(std::nullopt, Verdict::wrong, 0.99)},
         "3" + dots,
         Verdict::wrong,
         0.99},
        {"both empty",
         {reading(std::nullopt, Verdict::wrong, 0.99), reading(std::nullopt, Verdict::wrong, 0.99)},
         std::nullopt,
         Verdict::wrong,
         0.99},
        {"one blank", {reading("17", Verdict::right, 0.8)}, "17", Verdict::right, 0.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AnswerReading combined = combined_reading(c.blanks, dots);
        // Optionals are compared here, so two empty blanks must give no text at all; an empty
        // string or the bare dots would fail.
        EXPECT_EQ(combined.read, c.read);
        EXPECT_EQ(combined.verdict, c.verdict);
        EXPECT_DOUBLE_EQ(combined.confidence, c.confidence);
    }
}

}  // namespace
}  // namespace mathpractice::scan
