/*
 * Draws text as handwriting into a grey picture of an answer box. The public functions differ in
 * where the digits come from and meet in written_box, which turns the text into separate glyphs,
 * shrinks them if they are too wide, places them from left to right on a black ink layer and then
 * darkens a light page by that layer. One generator, started from the seed, supplies the random
 * choices in turn, so an added, removed or reordered draw changes the boxes that existing seeds
 * give. The scribble is laid over a finished box.
 */
#include "scan/handwriting.hpp"

#include "scan/digit_augment.hpp"
#include "scan/digit_samples.hpp"
#include "scan/pen_strokes.hpp"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace mathpractice::scan {

namespace {

// The enlargement of held-out digits before they are fitted to the box.
constexpr int scale = 3;

// One written sign, its ink bright on black, and where its foot stands.
struct Glyph {
    cv::Mat ink;
    // Pixels added to the common baseline; positive values move the sign down, as rows count
    // downwards.
    int baseline_shift = 0;
    int gap_before = 0;
};

// Cuts away the margin so that the height of the result is that of the writing itself. Pixels of
// 40 or less don't count as ink; when none is brighter, the picture comes back uncropped.
cv::Mat cropped_to_ink(const cv::Mat& ink) {
    std::vector<cv::Point> points;
    cv::findNonZero(ink > 40, points);
    if (points.empty()) return ink;
    return ink(cv::boundingRect(points)).clone();
}

// A dot of a pen of `radius`, in an image of `side` square.
cv::Mat dot(int side, int radius) {
    cv::Mat ink = cv::Mat::zeros(side, side, CV_8U);
    cv::circle(ink, cv::Point(side / 2, side / 2), radius, cv::Scalar(255), cv::FILLED,
               cv::LINE_AA);
    return ink;
}

// The glyphs of `text` at a digit height of `height`: digits from `digits`, or drawn by the pen
// stroke generator when there are none.
std::vector<Glyph> glyphs(std::string_view text, int height, const DigitSamples* digits,
                          cv::RNG& rng) {
    const int pen = std::max(2, height / 14);
    std::vector<Glyph> signs;
    // The held-out digits draw nothing more from `rng` than they always have.
    const PenWriter writer = digits == nullptr ? pen_writer(rng) : PenWriter{};
    const std::string ellipsis = "\xE2\x80\xA6";  // …
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        Glyph glyph;
        // Drawn before the character is known, so a skipped character also uses up a random
        // number.
        glyph.gap_before = static_cast<int>(std::lround(height * rng.uniform(0.08, 0.3)));
        if (c >= '0' && c <= '9') {
            cv::Mat ink;
            if (digits != nullptr) {
                const std::vector<cv::Mat>& writers = (*digits)[c - '0'];
                // The upper bound is exclusive. Every digit in the text needs at least one sample
                // here, or there is no cell to pick.
                const cv::Mat& cell = writers[rng.uniform(0, static_cast<int>(writers.size()))];
                const int stroke = rng.uniform(-1, 2);
                ink = cropped_to_ink(varied_digit(cell, scale, stroke, rng));
            } else {
                // The one writer made above serves every digit of this text.
                ink = pen_digit(c - '0', height, writer, rng);
            }
            // Relative to the cropped ink: at height 40 and a factor of 1.0, ink of 50 rows is
            // scaled by 0.8.
            const double size = height * rng.uniform(0.88, 1.12) / ink.rows;
            cv::resize(ink, glyph.ink, cv::Size(), size, size, cv::INTER_AREA);
            glyph.baseline_shift = rng.uniform(-height / 12, height / 12 + 1);
            ++i;
        } else if (c == '.') {
            // The side leaves a pixel around the dot for its smoothed edge: a pen of 3 gives 9
            // pixels, the dot covering 1 … 7.
            glyph.ink = dot(2 * pen + 3, pen);
            ++i;
        } else if (text.substr(i, ellipsis.size()) == ellipsis) {
            // Three dots at mid-height.
            const int spacing = pen * 3 + 2;
            glyph.ink = cv::Mat::zeros(2 * pen + 3, 3 * spacing, CV_8U);
            for (int d = 0; d < 3; ++d) {
                cv::circle(glyph.ink, cv::Point(spacing * d + spacing / 2, pen + 1), pen,
                           cv::Scalar(255), cv::FILLED, cv::LINE_AA);
            }
            // The shift places the picture's bottom edge. The dots' centres lie pen + 2 above it,
            // which puts them about half a digit height above the baseline.
            glyph.baseline_shift = -height / 2 + pen;
            // The sign takes three bytes in UTF-8, so the index passes them all.
            i += ellipsis.size();
        } else {
            // Other characters are dropped byte by byte and leave neither ink nor a gap.
            ++i;
            continue;
        }
        signs.push_back(std::move(glyph));
    }
    return signs;
}

// The box of handwritten_box, its digits from `digits` or, with none, drawn by the pen.
cv::Mat written_box(std::string_view text, cv::Size box, std::uint32_t seed,
                    const DigitSamples* digits);

}  // namespace

cv::Mat handwritten_box(std::string_view text, cv::Size box, std::uint32_t seed) {
    return handwritten_box(text, box, seed, held_out_digits());
}

cv::Mat handwritten_box(std::string_view text, cv::Size box, std::uint32_t seed,
                        const DigitSamples& digits) {
    return written_box(text, box, seed, &digits);
}

cv::Mat handwritten_box(std::string_view text, cv::Size box, std::uint32_t seed, Hand hand) {
    return hand == Hand::pen ? written_box(text, box, seed, nullptr)
                             : handwritten_box(text, box, seed);
}

namespace {

cv::Mat written_box(std::string_view text, cv::Size box, std::uint32_t seed,
                    const DigitSamples* digits) {
    // Seed 0 is replaced by a fixed value, so it too gives a repeatable box.
    cv::RNG rng(seed == 0 ? 0x9E3779B9u : seed);
    cv::Mat ink = cv::Mat::zeros(box, CV_8U);
    int height = static_cast<int>(std::lround(box.height * rng.uniform(0.45, 0.62)));
    std::vector<Glyph> signs = glyphs(text, height, digits, rng);
    int width = 0;
    for (const Glyph& glyph : signs) width += glyph.gap_before + glyph.ink.cols;
    // A text too wide for the box is written smaller.
    const int room = box.width - box.width / 8;
    if (width > room && width > 0) {
        // In a box 158 wide the room is 139; a text of 200 shrinks by 0.695, gaps and shifts
        // included.
        const double shrink = static_cast<double>(room) / width;
        for (Glyph& glyph : signs) {
            cv::resize(glyph.ink, glyph.ink, cv::Size(), shrink, shrink, cv::INTER_AREA);
            glyph.gap_before = static_cast<int>(glyph.gap_before * shrink);
            glyph.baseline_shift = static_cast<int>(glyph.baseline_shift * shrink);
        }
        height = static_cast<int>(height * shrink);
        width = room;
    }
    int x = std::max(box.width / 16,
                     (box.width - width) / 2 + rng.uniform(-box.width / 10, box.width / 10 + 1));
    // Keeps the right margin after the random shift. If the text is too wide for both margins, the
    // left one wins.
    x = std::min(x, std::max(box.width / 16, box.width - box.width / 16 - width));
    // Without the random part, digits of this height stand centred: height 40 in a box of 72 puts
    // the baseline at 56.
    const int baseline =
        (box.height + height) / 2 + rng.uniform(-box.height / 12, box.height / 12 + 1);
    for (const Glyph& glyph : signs) {
        x += glyph.gap_before;
        const int top = baseline + glyph.baseline_shift - glyph.ink.rows;
        const cv::Rect place(x, top, glyph.ink.cols, glyph.ink.rows);
        // A glyph may reach over the edge; only the part within the box is drawn, as a region
        // outside the picture would make OpenCV throw.
        const cv::Rect inside = place & cv::Rect(cv::Point(), box);
        if (inside.area() > 0) {
            cv::Mat target = ink(inside);
            // The brighter pixel wins, so the black ground of one glyph doesn't erase a
            // neighbour's ink. target shares its pixels with ink, which is thereby changed.
            cv::max(target, glyph.ink(inside - place.tl()), target);
        }
        x += glyph.ink.cols;
    }

    // Ink of a pencil or pen on paper, a light border, a little scanner noise.
    const double darkness = rng.uniform(0.7, 0.95);
    cv::Mat page(box, CV_8U, cv::Scalar(rng.uniform(235, 252)));
    cv::rectangle(page, cv::Rect(1, 1, box.width - 2, box.height - 2),
                  cv::Scalar(rng.uniform(170, 215)), 1);
    cv::Mat paper;
    page.convertTo(paper, CV_32F);
    cv::Mat ink_level;
    ink.convertTo(ink_level, CV_32F, darkness / 255.0);
    // Ink scales the paper down: full ink at darkness 0.9 turns a ground of 240 into 24, and
    // half-bright edges darken it by half as much.
    cv::Mat written = paper.mul(1.0 - ink_level);
    cv::Mat noise(box, CV_32F);
    rng.fill(noise, cv::RNG::NORMAL, 0.0, 4.0);
    written += noise;
    cv::Mat result;
    // The conversion rounds and clips to 0 … 255, so noise on light paper cannot wrap round to
    // black.
    written.convertTo(result, CV_8U);
    return result;
}

}  // namespace

cv::Mat scribbled_box(std::string_view text, cv::Size box, std::uint32_t seed) {
    cv::Mat result = handwritten_box(text, box, seed);
    // A generator of its own, started from other bits than the writing's, so the scribble doesn't
    // follow the same random numbers.
    cv::RNG rng(seed ^ 0x5bd1e995u);
    // The middle of the box: for 158 × 72, a region of 94 × 36 starting at (31, 18).
    const cv::Rect area(box.width / 5, box.height / 4, box.width * 3 / 5, box.height / 2);
    cv::Point from(area.x, area.y + rng.uniform(0, area.height));
    const int pen = std::max(2, box.height / 25);
    for (int stroke = 0; stroke < 14; ++stroke) {
        const cv::Point to(area.x + rng.uniform(0, area.width),
                           area.y + rng.uniform(0, area.height));
        cv::line(result, from, to, cv::Scalar(rng.uniform(30, 80)), pen, cv::LINE_AA);
        // Each stroke starts where the last ended, which makes one unbroken zigzag.
        from = to;
    }
    return result;
}

}  // namespace mathpractice::scan
