#include "scan/digit_answer_reader.hpp"

#include "scan/handwriting.hpp"
#include "scan/marking_cases.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace mathpractice::scan {
namespace {

class DigitAnswerReaderTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { reader_ = std::make_unique<DigitAnswerReader>(MP_DIGIT_MODEL); }
    static void TearDownTestSuite() { reader_.reset(); }
    static const DigitAnswerReader& reader() { return *reader_; }

  private:
    static std::unique_ptr<DigitAnswerReader> reader_;
};

std::unique_ptr<DigitAnswerReader> DigitAnswerReaderTest::reader_;

struct BoxCase {
    const char* name;
    const char* written;
    const char* expected;
    Verdict verdict;
};

const std::string ellipsis = "\xE2\x80\xA6\xE2\x80\xA6";

// Each box is written by five writers: at least four of them get the verdict, none the opposite.
TEST_F(DigitAnswerReaderTest, BoxesOfHeldOutDigitsGetTheirVerdicts) {
    const std::string remainder = "3" + ellipsis + "2";
    const std::string other_remainder = "3" + ellipsis + "5";
    const BoxCase cases[] = {
        {"one digit", "7", "7", Verdict::right},
        {"two digits", "42", "42", Verdict::right},
        {"three digits", "305", "305", Verdict::right},
        {"four digits", "1968", "1968", Verdict::right},
        {"another number", "47", "52", Verdict::wrong},
        {"a digit too many", "123", "12", Verdict::wrong},
        {"a digit too few", "9", "96", Verdict::wrong},
        {"quotient and remainder", remainder.c_str(), remainder.c_str(), Verdict::right},
        {"another remainder", remainder.c_str(), other_remainder.c_str(), Verdict::wrong},
        {"a decimal", "0.5", "0.5", Verdict::right},
        {"a decimal without its point", "05", "0.5", Verdict::wrong},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        int agreeing = 0;
        for (std::uint32_t writer = 1; writer <= 5; ++writer) {
            const AnswerReading reading =
                reader().read(handwritten_box(c.written, marking_box, writer * 101), c.expected);
            EXPECT_NE(reading.verdict,
                      c.verdict == Verdict::right ? Verdict::wrong : Verdict::right)
                << "writer " << writer << " read " << reading.read.value_or("(none)");
            agreeing += reading.verdict == c.verdict ? 1 : 0;
        }
        EXPECT_GE(agreeing, 4);
    }
}

TEST_F(DigitAnswerReaderTest, EmptyBoxIsWrongWithNothingRead) {
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        const AnswerReading reading = reader().read(handwritten_box("", marking_box, seed), "17");
        EXPECT_FALSE(reading.read.has_value());
        EXPECT_EQ(reading.verdict, Verdict::wrong);
        EXPECT_GT(reading.confidence, 0.9);
    }
}

TEST_F(DigitAnswerReaderTest, ScribbledAnswerIsNeverRight) {
    int unsure = 0;
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        const AnswerReading reading = reader().read(scribbled_box("25", marking_box, seed), "25");
        EXPECT_NE(reading.verdict, Verdict::right) << "seed " << seed;
        unsure += reading.verdict == Verdict::unsure ? 1 : 0;
    }
    EXPECT_GE(unsure, 4);
}

TEST_F(DigitAnswerReaderTest, ReadsTheTextWritten) {
    const AnswerReading reading =
        reader().read(handwritten_box("2" + ellipsis + "1", marking_box, 7), "2" + ellipsis + "1");
    ASSERT_TRUE(reading.read.has_value());
    EXPECT_EQ(*reading.read, "2" + ellipsis + "1");
    EXPECT_GT(reading.confidence, 0.9);
}

// Over many boxes: most verdicts right, hardly any wrong verdict left unflagged.
TEST_F(DigitAnswerReaderTest, MarksGeneratedBoxesAccurately) {
    const std::vector<MarkingCase> cases = marking_cases(300, 4242);
    int right = 0;
    int unflagged = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const AnswerReading reading = reader().read(
            handwritten_box(cases[i].written, marking_box, static_cast<std::uint32_t>(i + 900)),
            cases[i].expected);
        const Verdict truth = cases[i].is_right() ? Verdict::right : Verdict::wrong;
        if (reading.verdict == truth) {
            ++right;
        } else if (reading.verdict != Verdict::unsure) {
            ++unflagged;
        }
    }
    EXPECT_GE(right, 285);    // 95 %
    EXPECT_LE(unflagged, 3);  // 1 %
}

}  // namespace
}  // namespace mathpractice::scan
