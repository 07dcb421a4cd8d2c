#include "scan/digit_answer_reader.hpp"

#include "scan/answer_layout.hpp"
#include "scan/digit_features.hpp"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace mathpractice::scan {

namespace {

// The confidence of the verdict on an empty box.
constexpr double empty_confidence = 0.99;

// Scores of every digit of a reading, and the signs between its digits.
struct Reading {
    std::vector<SignPiece> pieces;
    std::vector<DigitScores> digits;  // one per digit piece, in order
    std::vector<int> votes;           // the second opinion on each digit, -1 when it is split
    bool doubtful = false;
};

// The likeliest text of the reading.
std::string best_text(const Reading& reading) {
    std::string text;
    std::size_t digit = 0;
    for (const SignPiece& piece : reading.pieces) {
        if (piece.kind == SignKind::digit) {
            const DigitScores& scores = reading.digits[digit++];
            text += static_cast<char>(
                '0' + (std::max_element(scores.begin(), scores.end()) - scores.begin()));
        } else {
            text += sign_text(piece.kind);
        }
    }
    return text;
}

// The signs of an expected answer ("17", "3……2", "0.5"); digits stay digits.
std::vector<SignKind> expected_signs(std::string_view expected, std::string& digits) {
    std::vector<SignKind> signs;
    const std::string_view ellipsis = "\xE2\x80\xA6";
    for (std::size_t i = 0; i < expected.size();) {
        const char c = expected[i];
        if (c >= '0' && c <= '9') {
            signs.push_back(SignKind::digit);
            digits += c;
            ++i;
        } else if (c == '.') {
            signs.push_back(SignKind::point);
            ++i;
        } else if (expected.substr(i, ellipsis.size()) == ellipsis) {
            // "……" is one separator, however many dots it is written with.
            if (signs.empty() || signs.back() != SignKind::remainder) {
                signs.push_back(SignKind::remainder);
            }
            i += ellipsis.size();
        } else {
            ++i;
        }
    }
    return signs;
}

AnswerReading verdict(const Reading& reading, std::string_view expected,
                      const ReaderThresholds& thresholds) {
    AnswerReading result;
    result.read = best_text(reading);
    std::string digits;
    const std::vector<SignKind> signs = expected_signs(expected, digits);
    std::vector<SignKind> read_signs;
    for (const SignPiece& piece : reading.pieces) read_signs.push_back(piece.kind);

    double least_sure = 1.0;
    bool opinions_differ = false;
    for (std::size_t i = 0; i < reading.digits.size(); ++i) {
        const DigitScores& scores = reading.digits[i];
        const auto best = std::max_element(scores.begin(), scores.end());
        least_sure = std::min(least_sure, *best);
        const int vote = reading.votes[i];
        if (vote >= 0 && vote != best - scores.begin()) opinions_differ = true;
    }
    if (read_signs != signs) {
        // A point read where the answer has none is more often a speck than a pupil's point.
        const auto without_points = [](std::vector<SignKind> kinds) {
            kinds.erase(std::remove(kinds.begin(), kinds.end(), SignKind::point), kinds.end());
            return kinds;
        };
        const bool speck = std::count(signs.begin(), signs.end(), SignKind::point) == 0 &&
                           without_points(read_signs) == signs;
        const bool sure =
            !reading.doubtful && !opinions_differ && !speck && least_sure >= thresholds.sure_digit;
        result.verdict = sure ? Verdict::wrong : Verdict::unsure;
        result.confidence = sure ? least_sure : 0.5 * least_sure;
        return result;
    }

    // log P(expected) against log P(the likeliest other reading), and each digit's odds: its
    // expected value against its likeliest other value.
    double expected_log = 0.0;
    double best_log = 0.0;
    double cheapest_change = -std::numeric_limits<double>::infinity();
    bool all_likely = true;      // every digit's expected value likely enough to be right
    bool clearly_other = false;  // some digit clearly another value, by both opinions
    for (std::size_t i = 0; i < reading.digits.size(); ++i) {
        const DigitScores& scores = reading.digits[i];
        const int want = digits[i] - '0';
        const double p_want = std::max(scores[want], 1e-12);
        double p_other = 1e-12;
        for (int v = 0; v < 10; ++v) {
            if (v != want) p_other = std::max(p_other, scores[v]);
        }
        const double digit_odds = std::log(p_want) - std::log(p_other);
        if (digit_odds < std::log(thresholds.right_odds)) all_likely = false;
        // Wrong takes both opinions: the machine's odds, and the neighbours not reading the
        // expected value.
        if (digit_odds <= -std::log(thresholds.wrong_odds) && reading.votes[i] != want) {
            clearly_other = true;
        }
        expected_log += std::log(p_want);
        best_log += std::log(std::max(p_want, p_other));
        cheapest_change = std::max(cheapest_change, -digit_odds);
    }
    // The best reading other than the expected one: the likeliest one when it differs, else the
    // expected one with its least sure digit changed.
    const double other_log =
        best_log > expected_log + 1e-12 ? best_log : expected_log + cheapest_change;
    const double odds = expected_log - other_log;
    const double p_expected = 1.0 / (1.0 + std::exp(-odds));
    if (!reading.doubtful && all_likely) {
        // Right with a digit close behind another value: as sure as a toss, not less.
        // What was read is the expected answer, though a digit's likeliest value is another.
        result.verdict = Verdict::right;
        result.confidence = std::max(p_expected, 0.5);
        result.read = std::string(expected);
    } else if (!reading.doubtful && clearly_other) {
        result.verdict = Verdict::wrong;
        result.confidence = 1.0 - p_expected;
    } else {
        result.verdict = Verdict::unsure;
        result.confidence = 0.5 * std::max(p_expected, 1.0 - p_expected);
    }
    return result;
}

}  // namespace

DigitAnswerReader::DigitAnswerReader(const std::filesystem::path& model,
                                     ReaderThresholds thresholds)
    : classifier_(model), neighbours_(model), thresholds_(thresholds) {}

AnswerReading DigitAnswerReader::read(const cv::Mat& box, std::string_view expected) const {
    const AnswerLayout layout = answer_layout(box);
    if (layout.pieces.empty()) {
        AnswerReading empty;
        empty.verdict = expected.empty() ? Verdict::right : Verdict::wrong;
        empty.confidence = empty_confidence;
        return empty;
    }
    Reading reading;
    reading.pieces = layout.pieces;
    reading.doubtful = layout.doubtful;
    for (const SignPiece& piece : layout.pieces) {
        if (piece.kind != SignKind::digit) continue;
        if (piece.fill > thresholds_.dense_ink) reading.doubtful = true;
        const cv::Mat cell = normalise_digit(piece.ink);
        const DigitScores scores = classifier_.scores(cell);
        reading.digits.push_back(scores);
        reading.votes.push_back(neighbours_.vote(cell));
    }
    return verdict(reading, expected, thresholds_);
}

}  // namespace mathpractice::scan
