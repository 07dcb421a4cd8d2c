/*
 * Cuts pictures of handwritten digits into cells grouped by value, and lays such groups out again
 * as one picture. The large sheet is split by position into trained and held-out digits, so the
 * two sets cannot overlap. The held-out picture has one row of cells for each value and is loaded
 * on first use.
 */
#include "scan/digit_samples.hpp"

#include "scan/digit_features.hpp"

#include <opencv2/imgcodecs.hpp>

#include <stdexcept>
#include <string>

namespace mathpractice::scan {

namespace {

constexpr int sheet_columns = 100;
constexpr int rows_per_value = digits_per_value / sheet_columns;

}  // namespace

DigitSamples digit_sheet_samples(const cv::Mat& sheet, bool held_out) {
    if (sheet.type() != CV_8U || sheet.cols != sheet_columns * digit_cell ||
        sheet.rows != 10 * rows_per_value * digit_cell) {
        throw std::runtime_error("digits picture is not 2000 × 1000 grey pixels");
    }
    DigitSamples samples;
    for (int value = 0; value < 10; ++value) {
        for (int index = 0; index < digits_per_value; ++index) {
            // Indices 0 … 449 are the trained digits and 450 … 499 the held-out ones; those of the
            // set not asked for are skipped.
            if ((index >= digits_per_value - held_out_per_value) != held_out) continue;
            // Digit 457 of value 3 stands in row 3 × 5 + 4 = 19, column 57.
            const int row = value * rows_per_value + index / sheet_columns;
            const int column = index % sheet_columns;
            // The clone gives the sample its own pixels; a bare region would keep sharing the
            // sheet's.
            samples[value].push_back(
                sheet(cv::Rect(column * digit_cell, row * digit_cell, digit_cell, digit_cell))
                    .clone());
        }
    }
    return samples;
}

cv::Mat digit_rows(const DigitSamples& samples) {
    std::size_t columns = 0;
    for (const std::vector<cv::Mat>& row : samples) columns = std::max(columns, row.size());
    // The longest row sets the width. Shorter rows end in black cells, which digit_rows_samples
    // reads back as samples, so the round trip is exact only for equal counts.
    cv::Mat rows = cv::Mat::zeros(10 * digit_cell, static_cast<int>(columns) * digit_cell, CV_8U);
    for (int value = 0; value < 10; ++value) {
        for (std::size_t i = 0; i < samples[value].size(); ++i) {
            samples[value][i].copyTo(rows(cv::Rect(static_cast<int>(i) * digit_cell,
                                                   value * digit_cell, digit_cell, digit_cell)));
        }
    }
    return rows;
}

DigitSamples digit_rows_samples(const cv::Mat& rows) {
    if (rows.type() != CV_8U || rows.rows != 10 * digit_cell || rows.cols % digit_cell != 0) {
        throw std::runtime_error("digit rows are not ten rows of 20 × 20 grey cells");
    }
    DigitSamples samples;
    for (int value = 0; value < 10; ++value) {
        for (int column = 0; column < rows.cols / digit_cell; ++column) {
            samples[value].push_back(
                rows(cv::Rect(column * digit_cell, value * digit_cell, digit_cell, digit_cell))
                    .clone());
        }
    }
    return samples;
}

const DigitSamples& held_out_digits() {
    // A static local is initialised once, even with several threads calling; if loading throws,
    // the next call tries again.
    static const DigitSamples samples = [] {
        const std::filesystem::path file = MP_HELD_OUT_DIGITS;
        const cv::Mat rows = cv::imread(file.string(), cv::IMREAD_GRAYSCALE);
        // imread reports a failed read by an empty picture, not by an exception.
        if (rows.empty()) {
            throw std::runtime_error("cannot read the held-out digits " + file.string());
        }
        return digit_rows_samples(rows);
    }();
    return samples;
}

}  // namespace mathpractice::scan
