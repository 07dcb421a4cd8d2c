/*
 * Stores a support vector machine for the ten digits and scores cells with it, without rebuilding
 * the OpenCV machine. Saving writes one decision function per pair of digits; the constructor
 * loads and checks them; scoring computes the kernel once per support vector, evaluates every pair
 * from it and turns the decisions into shares that sum to 1. Saving, loading and scoring must all
 * keep the pair order (0,1), (0,2) … (8,9), since the file does not name the digits.
 */
#include "scan/digit_model.hpp"

#include "scan/digit_features.hpp"
#include "scan/digit_neighbours.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <system_error>

namespace mathpractice::scan {

namespace fs = std::filesystem;

std::optional<fs::path> find_digit_model(const fs::path& executable_folder) {
    // With an error code, a folder that is missing or cannot be entered counts as no model there
    // instead of throwing.
    std::error_code error;
    for (const fs::path& file :
         {executable_folder / ".." / "share" / "math-practice" / "scan" / digit_model_file,
          executable_folder / "scan" / digit_model_file}) {
        if (fs::is_regular_file(file, error)) return file.lexically_normal();
    }
    return std::nullopt;
}

namespace {

// The steps the support vectors are written in.
constexpr double feature_steps = 255.0;

}  // namespace

void save_digit_model(const cv::ml::SVM& machine, const cv::Mat& neighbour_pictures,
                      const cv::Mat& neighbour_values, const fs::path& file) {
    cv::FileStorage storage(file.string(), cv::FileStorage::WRITE);
    if (!storage.isOpened()) throw std::runtime_error("cannot write " + file.string());
    cv::Mat steps;
    // One byte per feature: 0.25 becomes 64 and loads as about 0.251. Values outside 0 … 1 would
    // be cut off at the ends, so features must stay in that range.
    machine.getSupportVectors().convertTo(steps, CV_8U, feature_steps);
    storage << "gamma" << machine.getGamma();
    storage << "support_vectors" << steps;
    storage << "pairs"
            << "[";
    // Ten digits make 10 · 9 / 2 = 45 pairs.
    for (int index = 0; index < 45; ++index) {
        cv::Mat alpha;
        cv::Mat indices;
        const double rho = machine.getDecisionFunction(index, alpha, indices);
        storage << "{"
                << "rho" << rho << "alpha" << alpha << "indices" << indices << "}";
    }
    storage << "]";
    save_digit_neighbours(storage, neighbour_pictures, neighbour_values);
}

DigitClassifier::DigitClassifier(const fs::path& model) {
    try {
        const cv::FileStorage storage(model.string(), cv::FileStorage::READ);
        if (!storage.isOpened())
            throw std::runtime_error("cannot read the digit model " + model.string());
        cv::Mat steps;
        storage["support_vectors"] >> steps;
        steps.convertTo(support_, CV_32F, 1.0 / feature_steps);
        for (int k = 0; k < support_.rows; ++k) {
            // The squared length of each support vector, kept so that scoring need not compute it
            // again for every cell.
            lengths_.push_back(support_.row(k).dot(support_.row(k)));
        }
        storage["gamma"] >> gamma_;
        const cv::FileNode pairs = storage["pairs"];
        int first = 0;
        int second = 1;
        for (const cv::FileNode& node : pairs) {
            Pair pair{first, second, {}, {}, 0.0};
            cv::Mat alpha;
            node["rho"] >> pair.rho;
            node["alpha"] >> alpha;
            node["indices"] >> pair.indices;
            alpha.convertTo(pair.weights, CV_64F);
            // Scoring walks weights and indices side by side through raw pointers, so their counts
            // must agree and the indices must be 32-bit integers.
            if (pair.indices.type() != CV_32S || pair.indices.total() != pair.weights.total()) {
                throw std::runtime_error("a broken pair of digits in the digit model " +
                                         model.string());
            }
            for (int k = 0; k < static_cast<int>(pair.indices.total()); ++k) {
                const int sv = pair.indices.ptr<int>()[k];
                // Scoring looks up the kernel by this index without a bounds check, so a bad one
                // has to be refused here.
                if (sv < 0 || sv >= support_.rows) {
                    throw std::runtime_error("a broken pair of digits in the digit model " +
                                             model.string());
                }
            }
            pairs_.push_back(std::move(pair));
            // Steps to the next pair: after (0,9) second reaches 10, first becomes 1 and second 2.
            if (++second == 10) second = ++first + 1;
        }
    } catch (const cv::Exception& error) {
        throw std::runtime_error("cannot read the digit model " + model.string() + ": " +
                                 error.what());
    }
    // Scoring relies on all three: a decision for each pair, support vectors as long as a cell's
    // features, and a positive gamma, without which the kernel would not fall with distance.
    if (pairs_.size() != 45 || support_.cols != digit_feature_count() || gamma_ <= 0) {
        throw std::runtime_error("the digit model " + model.string() +
                                 " does not fit the digit features");
    }
}

DigitScores DigitClassifier::scores(const cv::Mat& cell) const {
    const cv::Mat features = digit_features(cell);
    // The RBF kernel of the cell with every support vector: |x - v|² = |x|² + |v|² - 2 x·v. The
    // products are row by row: OpenCV's vectorised dot of two rows is several times faster than
    // a matrix product handed to a reference BLAS for one column.
    const double length = features.dot(features);
    std::vector<double> kernel(static_cast<std::size_t>(support_.rows));
    for (int k = 0; k < support_.rows; ++k) {
        // Rounding can bring the distance of two nearly equal rows just below zero; the floor
        // keeps the kernel at most 1.
        const double distance = std::max(0.0, length + lengths_[static_cast<std::size_t>(k)] -
                                                  2.0 * support_.row(k).dot(features));
        kernel[static_cast<std::size_t>(k)] = std::exp(-gamma_ * distance);
    }
    std::vector<double> decisions;
    decisions.reserve(pairs_.size());
    for (const Pair& pair : pairs_) {
        // The decision is the weighted kernel sum less rho; above zero it speaks for the pair's
        // first digit, below for its second.
        double sum = -pair.rho;
        const double* weights = pair.weights.ptr<double>();
        const int* indices = pair.indices.ptr<int>();
        for (int k = 0; k < static_cast<int>(pair.weights.total()); ++k) {
            sum += weights[k] * kernel[static_cast<std::size_t>(indices[k])];
        }
        decisions.push_back(sum);
    }
    return scores_of_decisions(decisions);
}

DigitScores scores_of_decisions(const std::vector<double>& decisions) {
    // log score of a digit: the sum of the log chances that it wins against each other digit.
    DigitScores logs{};
    std::size_t index = 0;
    for (int first = 0; first < 10; ++first) {
        for (int second = first + 1; second < 10; ++second) {
            // Expects the decisions in pair order; at() throws when there are fewer than 45.
            const double value = decision_steepness * decisions.at(index++);
            // log(1 / (1 + e^-v)), computed without overflow.
            const auto log_win = [](double v) {
                return v > 0 ? -std::log1p(std::exp(-v)) : v - std::log1p(std::exp(v));
            };
            // Both digits of a pair are credited from one decision: a value of 2 adds log 0.88 to
            // the first and log 0.12 to the second, and 0 adds log 0.5 to each.
            logs[first] += log_win(value);
            logs[second] += log_win(-value);
        }
    }
    const double top = *std::max_element(logs.begin(), logs.end());
    DigitScores scores{};
    double sum = 0.0;
    for (int i = 0; i < 10; ++i) {
        // Taking off the top first gives the best digit exactly 1, so the sum is never zero. Logs
        // of −800 and −802 would both vanish under exp; shifted, they become 1 and 0.135.
        scores[i] = std::exp(logs[i] - top);
        sum += scores[i];
    }
    for (double& score : scores) score /= sum;
    return scores;
}

}  // namespace mathpractice::scan
