/*
 * Judges a cell by comparing its shrunken picture with stored pictures whose digits are known. The
 * stored rows must come from the same shrinking step as the cell, or the distances mean nothing.
 * Pictures and digits go into and out of the model file under two keys and are matched by row
 * number. The constructor loads them once; voting only reads them.
 */
#include "scan/digit_neighbours.hpp"

#include "scan/digit_features.hpp"

#include <opencv2/imgproc.hpp>

#include <array>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace mathpractice::scan {

cv::Mat neighbour_picture(const cv::Mat& cell) {
    cv::Mat coarse;
    // Area interpolation averages blocks of 2 × 2 pixels when a 20 × 20 cell shrinks to 10 × 10.
    cv::resize(cell, coarse, cv::Size(neighbour_side, neighbour_side), 0, 0, cv::INTER_AREA);
    return coarse.reshape(1, 1).clone();
}

void save_digit_neighbours(cv::FileStorage& storage, const cv::Mat& pictures,
                           const cv::Mat& values) {
    storage << "neighbour_pictures" << pictures;
    storage << "neighbour_values" << values;
}

DigitNeighbours::DigitNeighbours(const std::filesystem::path& model) {
    try {
        const cv::FileStorage storage(model.string(), cv::FileStorage::READ);
        if (!storage.isOpened())
            throw std::runtime_error("cannot read the digit model " + model.string());
        cv::Mat pictures;
        cv::Mat values;
        storage["neighbour_pictures"] >> pictures;
        storage["neighbour_values"] >> values;
        // Each picture needs its digit, since vote looks up values_ by the picture's row.
        if (pictures.empty() || pictures.cols != neighbour_side * neighbour_side ||
            values.total() != static_cast<std::size_t>(pictures.rows)) {
            throw std::runtime_error("the digit model " + model.string() + " holds no neighbours");
        }
        // Signed 16 bits hold the difference of two grey values, −255 … 255; 8 bits would not.
        pictures.convertTo(pictures_, CV_16S);
        cv::Mat values_32;
        values.reshape(1, pictures.rows).convertTo(values_32, CV_32S);
        values_.assign(values_32.begin<int>(), values_32.end<int>());
    } catch (const cv::Exception& error) {
        throw std::runtime_error("cannot read the digit model " + model.string() + ": " +
                                 error.what());
    }
}

int DigitNeighbours::vote(const cv::Mat& cell) const {
    cv::Mat picture;
    neighbour_picture(cell).convertTo(picture, CV_16S);
    const std::int16_t* x = picture.ptr<std::int16_t>();
    constexpr int length = neighbour_side * neighbour_side;
    // The nearest neighbour_votes pictures so far, nearest first.
    std::array<int, neighbour_votes> nearest_distance;
    std::array<int, neighbour_votes> nearest_value;
    nearest_distance.fill(std::numeric_limits<int>::max());
    // With fewer than three stored pictures a slot keeps −1, and the vote is then −1.
    nearest_value.fill(-1);
    for (int row = 0; row < pictures_.rows; ++row) {
        const std::int16_t* v = pictures_.ptr<std::int16_t>(row);
        int distance = 0;
        for (int i = 0; i < length; ++i) {
            const auto d = static_cast<std::int16_t>(x[i] - v[i]);
            // At most 100 × 255² = 6,502,500, well within an int.
            distance += d * d;
        }
        if (distance >= nearest_distance.back()) continue;
        int k = neighbour_votes - 1;
        // Farther entries move back one place and the last drops out: 150 arriving at 100, 200,
        // 300 leaves 100, 150, 200. On equal distances the earlier row stays ahead.
        for (; k > 0 && nearest_distance[k - 1] > distance; --k) {
            nearest_distance[k] = nearest_distance[k - 1];
            nearest_value[k] = nearest_value[k - 1];
        }
        nearest_distance[k] = distance;
        nearest_value[k] = values_[static_cast<std::size_t>(row)];
    }
    for (int k = 1; k < neighbour_votes; ++k) {
        if (nearest_value[k] != nearest_value[0]) return -1;
    }
    return nearest_value[0];
}

}  // namespace mathpractice::scan
