#include "scan/digit_answer_reader.hpp"

#include "scan/answer_layout.hpp"
#include "scan/handwriting.hpp"
#include "scan/marking_cases.hpp"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <algorithm>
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
    int least_agreeing;  // of five writers
};

const std::string ellipsis = "\xE2\x80\xA6\xE2\x80\xA6";

// Each box is written by five writers: four of them get the verdict, at most one the opposite (a
// digit misread with confidence; the figures of bench/scan say how often).
TEST_F(DigitAnswerReaderTest, BoxesOfHeldOutDigitsGetTheirVerdicts) {
    const std::string remainder = "3" + ellipsis + "2";
    const std::string other_remainder = "3" + ellipsis + "5";
    const BoxCase cases[] = {
        {"one digit", "7", "7", Verdict::right, 4},
        {"two digits", "42", "42", Verdict::right, 4},
        {"three digits", "305", "305", Verdict::right, 4},
        // A digit whose expected value is close behind the likeliest keeps a long answer right.
        {"four digits", "1968", "1968", Verdict::right, 4},
        {"another number", "47", "52", Verdict::wrong, 4},
        {"a digit too many", "123", "12", Verdict::wrong, 4},
        {"a digit too few", "9", "96", Verdict::wrong, 4},
        {"quotient and remainder", remainder.c_str(), remainder.c_str(), Verdict::right, 4},
        {"another remainder", remainder.c_str(), other_remainder.c_str(), Verdict::wrong, 4},
        {"a decimal", "0.5", "0.5", Verdict::right, 4},
        {"a decimal without its point", "05", "0.5", Verdict::wrong, 4},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        int agreeing = 0;
        int opposite = 0;
        for (std::uint32_t writer = 1; writer <= 5; ++writer) {
            const AnswerReading reading =
                reader().read(handwritten_box(c.written, marking_box, writer * 101), c.expected);
            agreeing += reading.verdict == c.verdict ? 1 : 0;
            opposite +=
                reading.verdict == (c.verdict == Verdict::right ? Verdict::wrong : Verdict::right)
                    ? 1
                    : 0;
        }
        EXPECT_GE(agreeing, c.least_agreeing);
        EXPECT_LE(opposite, 1);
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
    EXPECT_GE(unsure, 3);
}

TEST_F(DigitAnswerReaderTest, ReadsTheTextWritten) {
    const AnswerReading reading =
        reader().read(handwritten_box("2" + ellipsis + "1", marking_box, 7), "2" + ellipsis + "1");
    ASSERT_TRUE(reading.read.has_value());
    EXPECT_EQ(*reading.read, "2" + ellipsis + "1");
    EXPECT_NE(reading.verdict, Verdict::wrong);
}

// A speck between the digits of a whole number reads as a point; it leaves the answer unsure
// rather than marked wrong for a decimal the pupil did not write.
TEST_F(DigitAnswerReaderTest, SpeckReadAsAPointLeavesAWholeNumberUnsure) {
    int specks_read = 0;
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        cv::Mat box = handwritten_box("139", marking_box, seed);
        const AnswerLayout layout = answer_layout(box);
        ASSERT_GE(layout.pieces.size(), 2u);
        const cv::Rect first = layout.pieces[0].bounds;
        const cv::Rect second = layout.pieces[1].bounds;
        const cv::Point foot((first.x + first.width + second.x) / 2,
                             std::max(first.y + first.height, second.y + second.height) - 2);
        cv::circle(box, foot, 2, cv::Scalar(40), cv::FILLED);
        const AnswerReading reading = reader().read(box, "139");
        if (!reading.read || reading.read->find('.') == std::string::npos) continue;
        ++specks_read;
        EXPECT_EQ(reading.verdict, Verdict::unsure) << *reading.read;
    }
    EXPECT_GE(specks_read, 4);
}

// Over many boxes: most verdicts right, few wrong verdicts left unflagged, and no verdict given
// with less confidence than a toss. The bounds sit a little
// below what bench/scan measures over 1,000 boxes (91.8 % right, 1.0 % unflagged wrong).
TEST_F(DigitAnswerReaderTest, MarksGeneratedBoxesAccurately) {
    const std::vector<MarkingCase> cases = marking_cases(300, 4242);
    int right = 0;
    int unflagged = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const AnswerReading reading = reader().read(
            handwritten_box(cases[i].written, marking_box, static_cast<std::uint32_t>(i + 900)),
            cases[i].expected);
        const Verdict truth = cases[i].is_right() ? Verdict::right : Verdict::wrong;
        if (reading.verdict != Verdict::unsure) {
            EXPECT_GE(reading.confidence, 0.5) << cases[i].written << " for " << cases[i].expected;
        }
        if (reading.verdict == truth) {
            ++right;
        } else if (reading.verdict != Verdict::unsure) {
            ++unflagged;
        }
    }
    EXPECT_GE(right, 270);    // 90 %
    EXPECT_LE(unflagged, 3);  // 1 %
}

}  // namespace
}  // namespace mathpractice::scan
