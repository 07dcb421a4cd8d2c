// Trains the digit classifier of the answer reader from OpenCV's handwritten digits.
//   train_digits <digits.png> <model out> <held-out digits out>
//   train_digits --calibrate <digits.png> <validation model out>
// The first 450 digits of each value are trained on, each also in varied copies (shifted, turned,
// slanted, thinner or bolder, elastically bent, written into an answer box and found there); the
// last 50 are written out untouched and only used to report the accuracy. Everything random comes
// from fixed seeds and the training runs on one thread, so two runs write the same model.
//
// The classifier is a support vector machine with an RBF kernel over gradient histograms and a
// coarse picture of each digit: OpenCV trains it itself, deterministically, in seconds, and it
// reads these digits better than the small networks OpenCV can train (98 % against 95 % held out);
// its pairwise decisions give the scores the reader weighs its verdicts with. Beside it the model
// keeps the coarse pictures of the untouched trained digits, the nearest of which give the reader
// a second opinion (digit_neighbours.hpp).
//
// --calibrate weighs the reader's verdict thresholds (digit_answer_reader.hpp) without touching
// the held-out digits: three times it trains a model on 400 of the trained digits of each value
// and writes boxes with the other 50, and prints the verdicts on them for a grid of thresholds.

#include "scan/answer_layout.hpp"
#include "scan/digit_answer_reader.hpp"
#include "scan/digit_augment.hpp"
#include "scan/digit_features.hpp"
#include "scan/digit_model.hpp"
#include "scan/digit_neighbours.hpp"
#include "scan/digit_samples.hpp"
#include "scan/handwriting.hpp"
#include "scan/marking_cases.hpp"

#include <opencv2/core/utility.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/ml.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

using namespace mathpractice::scan;

// Copies of every trained digit written into an answer box and found there as the reader finds
// digits, beside the digit itself.
constexpr int copies = 2;
// The enlargement the variations are made at: about the size digits have in a 200-dpi box.
constexpr int scale = 3;
// The copies found in a box that the neighbours keep beside the digit itself: fewer than the
// machine, as every one of them is compared with each digit read.
constexpr int neighbour_copies = 0;
// The trained digits of each value a calibrating model is not trained on, to write boxes with.
constexpr int validation_size = 50;

// The samples of both opinions: the machine's features, and the pictures of the neighbours.
struct Samples {
    cv::Mat features;
    cv::Mat targets;
    cv::Mat pictures;
    cv::Mat values;
};

void add_sample(const cv::Mat& ink, int value, bool neighbour, Samples& samples) {
    const cv::Mat cell = normalise_digit(ink);
    samples.features.push_back(digit_features(cell));
    samples.targets.push_back(value);
    if (neighbour) {
        samples.pictures.push_back(neighbour_picture(cell));
        samples.values.push_back(value);
    }
}

int best_scored(const DigitClassifier& classifier, const cv::Mat& cell) {
    const DigitScores scores = classifier.scores(normalise_digit(cell));
    return static_cast<int>(std::max_element(scores.begin(), scores.end()) - scores.begin());
}

}  // namespace

// The samples of `trained`, each digit untouched and in varied copies found in a box.
Samples training_samples(const DigitSamples& trained) {
    cv::RNG rng(20261231);
    Samples samples;
    for (int value = 0; value < 10; ++value) {
        for (const cv::Mat& cell : trained[value]) {
            add_sample(enlarged_digit(cell, scale), value, true, samples);
            DigitSamples one;
            one[value] = {cell};
            for (int copy = 0; copy < copies; ++copy) {
                const cv::Mat box = handwritten_box(std::string(1, static_cast<char>('0' + value)),
                                                    marking_box, rng.next(), one);
                const AnswerLayout layout = answer_layout(box);
                if (layout.pieces.size() != 1) continue;
                add_sample(layout.pieces.front().ink, value, copy < neighbour_copies, samples);
            }
        }
    }
    std::printf("%d training samples of %d features\n", samples.features.rows,
                samples.features.cols);
    return samples;
}

cv::Ptr<cv::ml::SVM> trained_machine(const Samples& samples) {
    cv::Ptr<cv::ml::SVM> machine = cv::ml::SVM::create();
    machine->setType(cv::ml::SVM::C_SVC);
    machine->setKernel(cv::ml::SVM::RBF);
    machine->setC(10.0);
    machine->setGamma(0.05);
    machine->train(samples.features, cv::ml::ROW_SAMPLE, samples.targets);
    return machine;
}

// The verdicts of the reader over `count` boxes written with `digits`: right, unsure, and
// wrong without being flagged, as shares of the boxes.
struct Figures {
    double right = 0;
    double unsure = 0;
    double unflagged = 0;
};

Figures verdict_figures(const AnswerReader& reader, const DigitSamples& digits, int count) {
    const std::vector<MarkingCase> cases = marking_cases(count, 31);
    Figures figures;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const MarkingCase& one = cases[i];
        const cv::Mat box =
            handwritten_box(one.written, marking_box, static_cast<std::uint32_t>(5000 + i), digits);
        const Verdict verdict = reader.read(box, one.expected).verdict;
        const Verdict truth = one.is_right() ? Verdict::right : Verdict::wrong;
        if (verdict == truth) {
            figures.right += 1;
        } else if (verdict == Verdict::unsure) {
            figures.unsure += 1;
        } else {
            figures.unflagged += 1;
        }
    }
    figures.right *= 100.0 / count;
    figures.unsure *= 100.0 / count;
    figures.unflagged *= 100.0 / count;
    return figures;
}

// The verdict thresholds weighed on splits of the trained digits alone: for each of three slices
// of 50 digits of each value, a model trained on the other 400 and boxes written with the slice.
// The held-out digits stay unseen.
int calibrate(const cv::Mat& sheet, const std::string& model) {
    const DigitSamples trained = digit_sheet_samples(sheet, false);
    const std::vector<double> right_bars{0.1, 0.3, 1.0};
    const std::vector<double> wrong_bars{100.0, 300.0, 1000.0, 3000.0};
    const std::vector<double> sure_bars{0.8, 0.9, 0.95};
    std::vector<Figures> sums(right_bars.size() * wrong_bars.size() * sure_bars.size());
    const int slices[] = {400, 0, 200};
    for (const int from : slices) {
        DigitSamples fitted;
        DigitSamples validation;
        for (int value = 0; value < 10; ++value) {
            const std::vector<cv::Mat>& cells = trained[value];
            for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
                (i >= from && i < from + validation_size ? validation : fitted)[value].push_back(
                    cells[static_cast<std::size_t>(i)]);
            }
        }
        const Samples samples = training_samples(fitted);
        const cv::Ptr<cv::ml::SVM> machine = trained_machine(samples);
        save_digit_model(*machine, samples.pictures, samples.values, model);
        const DigitClassifier classifier(model);
        int right = 0;
        int total = 0;
        for (int value = 0; value < 10; ++value) {
            for (const cv::Mat& cell : validation[value]) {
                right += best_scored(classifier, enlarged_digit(cell, scale)) == value ? 1 : 0;
                ++total;
            }
        }
        std::printf("validation digits %d to %d: %d of %d right (%.2f %%)\n", from,
                    from + validation_size - 1, right, total, 100.0 * right / total);
        std::size_t index = 0;
        for (const double right_odds : right_bars) {
            for (const double wrong_odds : wrong_bars) {
                for (const double sure_digit : sure_bars) {
                    ReaderThresholds thresholds;
                    thresholds.right_odds = right_odds;
                    thresholds.wrong_odds = wrong_odds;
                    thresholds.sure_digit = sure_digit;
                    const DigitAnswerReader reader(model, thresholds);
                    const Figures f = verdict_figures(reader, validation, 1000);
                    Figures& sum = sums[index++];
                    sum.right += f.right / std::size(slices);
                    sum.unsure += f.unsure / std::size(slices);
                    sum.unflagged += f.unflagged / std::size(slices);
                }
            }
        }
    }
    std::printf(
        "right odds, wrong odds, sure digit: right verdicts, unsure, unflagged wrong (%%)\n");
    std::size_t index = 0;
    for (const double right_odds : right_bars) {
        for (const double wrong_odds : wrong_bars) {
            for (const double sure_digit : sure_bars) {
                const Figures& f = sums[index++];
                std::printf("%5.1f %6.0f %5.2f: %6.2f %6.2f %6.2f\n", right_odds, wrong_odds,
                            sure_digit, f.right, f.unsure, f.unflagged);
            }
        }
    }
    return 0;
}

int main(int argc, char** argv) {
    const bool calibrating = argc == 4 && std::string(argv[1]) == "--calibrate";
    if (argc != 4) {
        std::fprintf(stderr,
                     "usage: %s <digits.png> <model out> <held-out digits out>\n"
                     "       %s --calibrate <digits.png> <validation model out>\n",
                     argv[0], argv[0]);
        return 2;
    }
    try {
        cv::setNumThreads(1);
        const auto start = std::chrono::steady_clock::now();
        const char* digits_file = argv[calibrating ? 2 : 1];
        const cv::Mat sheet = cv::imread(digits_file, cv::IMREAD_GRAYSCALE);
        if (sheet.empty()) {
            std::fprintf(stderr, "cannot read %s\n", digits_file);
            return 1;
        }
        if (calibrating) return calibrate(sheet, argv[3]);
        const DigitSamples trained = digit_sheet_samples(sheet, false);
        const DigitSamples held_out = digit_sheet_samples(sheet, true);

        const Samples samples = training_samples(trained);
        const cv::Ptr<cv::ml::SVM> machine = trained_machine(samples);
        save_digit_model(*machine, samples.pictures, samples.values, argv[2]);
        if (!cv::imwrite(argv[3], digit_rows(held_out))) {
            std::fprintf(stderr, "cannot write %s\n", argv[3]);
            return 1;
        }

        // The saved model, read back as the reader reads it, against the machine's own votes.
        const DigitClassifier classifier(argv[2]);
        int right = 0;
        int agreeing = 0;
        int total = 0;
        for (int value = 0; value < 10; ++value) {
            for (const cv::Mat& cell : held_out[value]) {
                const cv::Mat ink = enlarged_digit(cell, scale);
                const int best = best_scored(classifier, ink);
                right += best == value ? 1 : 0;
                agreeing +=
                    best == static_cast<int>(machine->predict(digit_features(normalise_digit(ink))))
                        ? 1
                        : 0;
                ++total;
            }
        }
        std::printf("support vectors: %d\n", machine->getSupportVectors().rows);
        std::printf("best scores and votes agree on %d of %d\n", agreeing, total);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("held-out digits: %d of %d right (%.2f %%); trained in %.1f s\n", right, total,
                    100.0 * right / total, seconds);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "train_digits: %s\n", error.what());
        return 1;
    }
    return 0;
}
