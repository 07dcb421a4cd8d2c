#pragma once
// A second opinion on a digit, independent of the support vector machine of digit_model.hpp:
// the vote of the nearest trained digits by the coarse 10 × 10 picture of the ink alone. Its
// samples are kept in the same model file, beside the machine. A digit on which the two disagree is
// doubtful.

#include <filesystem>
#include <vector>

#include <opencv2/core.hpp>

namespace mathpractice::scan {

// The side of the picture the neighbours are compared by.
inline constexpr int neighbour_side = 10;
// The number of neighbours that vote.
inline constexpr int neighbour_votes = 3;

// The picture of a normalised 20 × 20 cell the neighbours are compared by: one row of 8-bit
// grey values.
cv::Mat neighbour_picture(const cv::Mat& cell);

class DigitNeighbours {
  public:
    // Throws std::runtime_error when the model file holds no neighbours.
    explicit DigitNeighbours(const std::filesystem::path& model);

    // The digit all the nearest trained digits show, -1 when they differ; cell as for
    // neighbour_picture.
    [[nodiscard]] int vote(const cv::Mat& cell) const;

  private:
    // The trained pictures, one a row of grey values in 16 bits, and their digits. The search is
    // a plain scan in whole numbers, which the compiler vectorises: several times faster than
    // cv::ml::KNearest's search in floats, for the same neighbours.
    cv::Mat pictures_;
    std::vector<int> values_;
};

// Adds the trained pictures (8-bit rows of neighbour_picture) and their digits to an open model
// file.
void save_digit_neighbours(cv::FileStorage& storage, const cv::Mat& pictures,
                           const cv::Mat& values);

}  // namespace mathpractice::scan
