/*
 * Checks how digit samples are cut from a sheet, split into training and held-out parts, packed
 * into rows and scaled into cells. A synthetic sheet carries each cell's value and index in its
 * pixels, so a sample shows which cell it was cut from. The split and the round trip through rows
 * run on that sheet, while one test looks at the held-out digits themselves.
 */
#include "scan/digit_samples.hpp"

#include "scan/digit_features.hpp"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <stdexcept>

namespace mathpractice::scan {
namespace {

// A sheet like digits.png whose every cell holds its own index within its value.
cv::Mat numbered_sheet() {
    // Fifty rows of a hundred 20-pixel cells; the loops fill every cell, so the matrix needs no
    // initial value.
    cv::Mat sheet(1000, 2000, CV_8U);
    for (int value = 0; value < 10; ++value) {
        for (int index = 0; index < 500; ++index) {
            // Each value takes five rows of cells: value 3, index 250 lies in column 50, row 17,
            // at x 1000, y 340.
            const cv::Rect cell((index % 100) * 20, (value * 5 + index / 100) * 20, 20, 20);
            // The remainder keeps the index within a byte. Indices 250 apart share a grey, but
            // 449, 450 and 499 give 199, 200 and 249, which tells the ends of the split apart.
            sheet(cell).setTo(cv::Scalar(index % 250));
            // Written after the fill, which would otherwise overwrite this corner pixel.
            sheet.at<unsigned char>(cell.y, cell.x) = static_cast<unsigned char>(value);
        }
    }
    return sheet;
}

TEST(DigitSamplesTest, HoldsOutTheLastTenthOfEachDigit) {
    const cv::Mat sheet = numbered_sheet();
    const DigitSamples trained = digit_sheet_samples(sheet, false);
    const DigitSamples held_out = digit_sheet_samples(sheet, true);
    for (int value = 0; value < 10; ++value) {
        ASSERT_EQ(trained[value].size(), 450u);
        ASSERT_EQ(held_out[value].size(), 50u);
        EXPECT_EQ(held_out[value].front().at<unsigned char>(0, 0), value);
        EXPECT_EQ(held_out[value].front().at<unsigned char>(5, 5), 450 % 250);
        EXPECT_EQ(held_out[value].back().at<unsigned char>(5, 5), 499 % 250);
        EXPECT_EQ(trained[value].back().at<unsigned char>(5, 5), 449 % 250);
    }
}

TEST(DigitSamplesTest, RowsGiveBackTheirSamples) {
    const DigitSamples held_out = digit_sheet_samples(numbered_sheet(), true);
    const DigitSamples again = digit_rows_samples(digit_rows(held_out));
    for (int value = 0; value < 10; ++value) {
        ASSERT_EQ(again[value].size(), held_out[value].size());
        for (std::size_t i = 0; i < again[value].size(); ++i) {
            // The infinity norm is the largest difference of any pixel, so zero means identical
            // samples.
            EXPECT_EQ(cv::norm(again[value][i], held_out[value][i], cv::NORM_INF), 0.0);
        }
    }
}

TEST(DigitSamplesTest, RefusesPicturesOfAnotherSize) {
    EXPECT_THROW(digit_sheet_samples(cv::Mat(100, 100, CV_8U), true), std::runtime_error);
    EXPECT_THROW(digit_rows_samples(cv::Mat(30, 100, CV_8U)), std::runtime_error);
}

TEST(DigitSamplesTest, TheTreeHoldsFiftyHeldOutDigitsOfEachValue) {
    const DigitSamples& held_out = held_out_digits();
    for (const std::vector<cv::Mat>& digits : held_out) {
        ASSERT_EQ(digits.size(), 50u);
        EXPECT_GT(cv::countNonZero(digits.front()), 10);
    }
}

// Every digit is scaled to the same size in its cell, whatever size it was written at.
TEST(DigitSamplesTest, NormalisedDigitsFillTheSameSize) {
    for (int side : {10, 40, 120}) {
        cv::Mat ink = cv::Mat::zeros(side * 2, side * 2, CV_8U);
        // The bar is twice as tall as wide and sits above the middle: for side 40 it is 20 by 40
        // in an 80 by 80 picture, with 10 rows above and 30 below.
        ink(cv::Rect(side / 2, side / 4, side / 2, side)).setTo(cv::Scalar(255));
        const cv::Mat cell = normalise_digit(ink);
        ASSERT_EQ(cell.size(), cv::Size(digit_cell, digit_cell));
        std::vector<cv::Point> points;
        cv::findNonZero(cell > 100, points);
        const cv::Rect bounds = cv::boundingRect(points);
        EXPECT_NEAR(bounds.height, 16, 1) << side;
        EXPECT_NEAR(bounds.width, 8, 1) << side;
    }
}

}  // namespace
}  // namespace mathpractice::scan
