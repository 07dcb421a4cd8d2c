#pragma once
// The trained digit classifier (resources/scan/digits.yml.gz, made by scripts/train-digits.sh):
// a support vector machine (RBF kernel, one against one for each pair of digits) over the features
// of digit_features.hpp. Its pairwise decisions give each digit a score: the likelier the digit
// wins against every other digit, the higher.

#include <array>
#include <filesystem>
#include <optional>
#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/ml.hpp>

namespace mathpractice::scan {

// The model's file name, in scan/ next to the programs of a build and in
// <prefix>/share/math-practice/scan when installed.
inline constexpr const char* digit_model_file = "digits.yml.gz";

// The model file for programs in `executable_folder`, nothing when neither place holds it.
std::optional<std::filesystem::path> find_digit_model(
    const std::filesystem::path& executable_folder);

// How likely a cell shows each digit, 0 … 9; the scores sum to 1.
using DigitScores = std::array<double, 10>;

class DigitClassifier {
  public:
    // Throws std::runtime_error when the file holds no trained network.
    explicit DigitClassifier(const std::filesystem::path& model);

    // cell: a normalised 20 × 20 cell (normalise_digit).
    [[nodiscard]] DigitScores scores(const cv::Mat& cell) const;

  private:
    cv::Mat support_;              // the support vectors, one a row, 32-bit floats
    std::vector<double> lengths_;  // the squared length of each
    double gamma_ = 0;
    // Of each pair (i, j), i < j, in the machine's order: weights of the support vectors and bias.
    struct Pair {
        int first;
        int second;
        cv::Mat weights;  // 64-bit floats
        cv::Mat indices;  // 32-bit indices into support_
        double rho;
    };
    std::vector<Pair> pairs_;
};

// How a pairwise decision value becomes the chance that the first digit of the pair wins:
// a logistic curve this steep.
inline constexpr double decision_steepness = 3.0;

// Scores from the decision values of the 45 pairs of digits, in the order (0, 1), (0, 2), …
// (8, 9); a positive value speaks for the first digit of its pair.
DigitScores scores_of_decisions(const std::vector<double>& decisions);

// Writes a trained machine as the model file: its support vectors in steps of 1/255 (every feature
// lies in 0 … 1), which keeps the file small and changes no decision that matters, and beside it
// the samples of the second opinion (digit_neighbours.hpp): their pictures and digits.
void save_digit_model(const cv::ml::SVM& machine, const cv::Mat& neighbour_pictures,
                      const cv::Mat& neighbour_values, const std::filesystem::path& file);

}  // namespace mathpractice::scan
