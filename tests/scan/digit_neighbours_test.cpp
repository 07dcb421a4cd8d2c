#include "scan/digit_neighbours.hpp"

#include "scan/digit_augment.hpp"
#include "scan/digit_features.hpp"
#include "scan/digit_model.hpp"
#include "scan/digit_samples.hpp"

#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace mathpractice::scan {
namespace {

// The second opinion reads most held-out digits by itself, and when it speaks it seldom
// contradicts the machine's best reading of a digit the machine reads right: the disagreements
// it brings are mostly the machine's misreadings.
TEST(DigitNeighbours, ReadsHeldOutDigitsAndSeldomContradictsTheMachine) {
    const DigitNeighbours neighbours(MP_DIGIT_MODEL);
    const DigitClassifier classifier(MP_DIGIT_MODEL);
    int right = 0;
    int contradicting = 0;
    int total = 0;
    for (int value = 0; value < 10; ++value) {
        for (const cv::Mat& digit : held_out_digits()[value]) {
            const cv::Mat cell = normalise_digit(enlarged_digit(digit, 3));
            const int vote = neighbours.vote(cell);
            const DigitScores scores = classifier.scores(cell);
            const int best =
                static_cast<int>(std::max_element(scores.begin(), scores.end()) - scores.begin());
            right += vote == value ? 1 : 0;
            contradicting += best == value && vote >= 0 && vote != value ? 1 : 0;
            ++total;
        }
    }
    EXPECT_GE(right, total * 85 / 100) << right << " of " << total;
    EXPECT_LE(contradicting, total * 2 / 100) << contradicting << " of " << total;
}

TEST(DigitNeighbours, AModelWithoutNeighboursIsRefused) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "mp-digit-neighbours-test.yml";
    {
        cv::FileStorage storage(file.string(), cv::FileStorage::WRITE);
        storage << "gamma" << 0.05;
    }
    EXPECT_THROW(DigitNeighbours{file}, std::runtime_error);
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace mathpractice::scan
