// How well the answer reader marks handwritten boxes written with the held-out digits: the share
// of right verdicts, of verdicts left unsure and of wrong verdicts not flagged, the confusion of
// single digits, and the time per box. Prints its figures; takes the number of boxes (1000).

#include "scan/answer_layout.hpp"
#include "scan/digit_answer_reader.hpp"
#include "scan/digit_augment.hpp"
#include "scan/digit_features.hpp"
#include "scan/digit_samples.hpp"
#include "scan/handwriting.hpp"
#include "scan/marking_cases.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <vector>

namespace {

using namespace mathpractice::scan;

// Tests the classifier on single digits, apart from the reading of whole boxes: every held-out
// cell is scored four times, the digit with the highest score counts as read, and the pair of
// written and read digit is tallied.
void digit_confusion(const DigitClassifier& classifier) {
    int confusion[10][10] = {};
    int right = 0;
    int total = 0;
    // One generator with a fixed seed serves all cells in turn, so the varied copies repeat from
    // run to run as long as the cells and their order stay the same.
    cv::RNG rng(7);
    const DigitSamples& digits = held_out_digits();
    for (int value = 0; value < 10; ++value) {
        for (const cv::Mat& cell : digits[value]) {
            for (int copy = 0; copy < 4; ++copy) {
                // Copy 0 is the cell merely enlarged; copies 1, 2 and 3 pass 0, 1 and -1 as the
                // third argument, from copy % 3 - 1.
                const cv::Mat ink =
                    copy == 0 ? enlarged_digit(cell, 3) : varied_digit(cell, 3, copy % 3 - 1, rng);
                const DigitScores scores = classifier.scores(normalise_digit(ink));
                // The position of the highest score is the digit itself; on a tie the lower digit
                // wins, as max_element returns the first.
                const int best = static_cast<int>(std::max_element(scores.begin(), scores.end()) -
                                                  scores.begin());
                ++confusion[value][best];
                right += best == value ? 1 : 0;
                ++total;
            }
        }
    }
    std::printf("held-out digits (each also in 3 varied copies): %d of %d read right (%.2f %%)\n",
                right, total, 100.0 * right / total);
    std::printf("confusion (row: written, column: read)\n     ");
    for (int v = 0; v < 10; ++v) std::printf("%5d", v);
    std::printf("\n");
    for (int w = 0; w < 10; ++w) {
        std::printf("%5d", w);
        for (int v = 0; v < 10; ++v) std::printf("%5d", confusion[w][v]);
        std::printf("\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
        const std::filesystem::path model = MP_DIGIT_MODEL;
        const DigitAnswerReader reader(model);
        // The classifier is loaded from the same model as the reader, so the digit table and the
        // verdicts below describe one model.
        digit_confusion(DigitClassifier(model));

        // The fixed seed keeps the cases the same between runs with the same count, so figures of
        // two models can be compared.
        const std::vector<MarkingCase> cases = marking_cases(count, 20261231);
        int right_verdicts = 0;
        int unsure = 0;
        int unflagged = 0;
        int right_boxes = 0;
        int right_boxes_marked_right = 0;
        double seconds = 0.0;
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const MarkingCase& one = cases[i];
            // The box's place in the list seeds its handwriting, so each box has a seed of its own
            // and repeats it in every run.
            const cv::Mat box =
                handwritten_box(one.written, marking_box, static_cast<std::uint32_t>(i + 1));
            // Only the reading is timed; drawing the box stays outside.
            const auto start = std::chrono::steady_clock::now();
            const AnswerReading reading = reader.read(box, one.expected);
            seconds +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const Verdict truth = one.is_right() ? Verdict::right : Verdict::wrong;
            right_boxes += one.is_right() ? 1 : 0;
            // The truth is either right or wrong, so an unsure reading cannot match it and falls
            // to the second branch. Each box lands in exactly one of the three counts: 970, 20 and
            // 10 of 1,000 boxes print as 97.00, 2.00 and 1.00 %.
            if (reading.verdict == truth) {
                ++right_verdicts;
                right_boxes_marked_right += one.is_right() ? 1 : 0;
            } else if (reading.verdict == Verdict::unsure) {
                ++unsure;
            } else {
                ++unflagged;
                // A second argument, whatever its text, lists each wrong verdict.
                if (argc > 2) {
                    std::printf("  wrong verdict: wrote \"%s\", expected \"%s\", read \"%s\"\n",
                                one.written.c_str(), one.expected.c_str(),
                                reading.read.value_or("(none)").c_str());
                }
            }
        }
        const double n = static_cast<double>(cases.size());
        std::printf(
            "%zu boxes: right verdicts %.2f %%, unsure %.2f %%, wrong and not flagged "
            "%.2f %%\n",
            cases.size(), 100.0 * right_verdicts / n, 100.0 * unsure / n, 100.0 * unflagged / n);
        // The divisor is at least 1, so a run without a right answer prints 0.00 % of 0 instead of
        // dividing by zero.
        std::printf("right answers marked right: %.2f %% of %d\n",
                    100.0 * right_boxes_marked_right / std::max(1, right_boxes), right_boxes);
        std::printf("time per box: %.3f ms\n", 1000.0 * seconds / n);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "answer_reader_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
