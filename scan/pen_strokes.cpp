/*
 * Draws a single digit as pen strokes and returns the cropped picture of its ink. forms() holds
 * the shapes as points in a unit box, and pen_digit picks one of them, moves, slants and scales
 * its points, bends the smooth strokes through curve_through, and draws them on an enlarged canvas
 * that is then shrunk and cropped. The lasting traits of a hand come from pen_writer, while
 * pen_digit adds its own small changes at every call. Both take their random numbers from the
 * caller's generator, so the order of the draws is part of the result.
 */
#include "scan/pen_strokes.hpp"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace mathpractice::scan {

namespace {

// One stroke of a digit: points in a box 1 wide and 1 high, y down; a smooth stroke is drawn as
// a curve through them, a sharp one as straight lines between them.
struct Stroke {
    // Listed in drawing order, since the path joins each point to the next and is never closed
    // back to the first.
    std::vector<cv::Point2d> points;
    bool smooth = true;
};
using Shape = std::vector<Stroke>;

Stroke curve(std::initializer_list<cv::Point2d> points) { return {points, true}; }
Stroke sharp(std::initializer_list<cv::Point2d> points) { return {points, false}; }

// The forms of each digit, as pupils commonly write them.
std::vector<Shape> forms(int digit) {
    // A form may have several strokes, which are drawn separately. A value outside 0 to 9 ends in
    // the empty list, and pen_digit checks for that before it picks a form.
    switch (digit) {
        case 0:
            // The last two points run past the top where the stroke began, so the ring overlaps
            // itself and stays closed when the points are jittered.
            return {Shape{curve({{0.5, 0.0},
                                 {0.15, 0.15},
                                 {0.05, 0.5},
                                 {0.18, 0.88},
                                 {0.5, 1.0},
                                 {0.82, 0.86},
                                 {0.95, 0.5},
                                 {0.85, 0.14},
                                 {0.52, 0.0},
                                 {0.4, 0.06}})}};
        case 1:
            return {Shape{sharp({{0.5, 0.0}, {0.5, 1.0}})},
                    Shape{sharp({{0.2, 0.25}, {0.55, 0.0}, {0.55, 1.0}})},
                    Shape{sharp({{0.25, 0.22}, {0.55, 0.0}, {0.55, 1.0}}),
                          sharp({{0.2, 1.0}, {0.9, 1.0}})}};
        case 2:
            return {Shape{curve({{0.08, 0.28},
                                 {0.3, 0.04},
                                 {0.62, 0.0},
                                 {0.88, 0.2},
                                 {0.8, 0.45},
                                 {0.45, 0.72},
                                 {0.05, 1.0}}),
                          sharp({{0.05, 1.0}, {0.95, 0.98}})},
                    Shape{curve({{0.1, 0.22},
                                 {0.45, 0.0},
                                 {0.85, 0.15},
                                 {0.75, 0.5},
                                 {0.1, 0.98},
                                 {0.2, 0.9},
                                 {0.55, 0.95},
                                 {0.95, 1.0}})}};
        case 3:
            return {Shape{curve({{0.1, 0.12},
                                 {0.45, 0.0},
                                 {0.85, 0.14},
                                 {0.8, 0.38},
                                 {0.42, 0.48},
                                 {0.88, 0.62},
                                 {0.88, 0.88},
                                 {0.5, 1.0},
                                 {0.08, 0.88}})}};
        case 4:
            return {Shape{sharp({{0.68, 0.0}, {0.05, 0.68}, {0.98, 0.68}}),
                          sharp({{0.7, 0.0}, {0.7, 1.0}})},
                    Shape{sharp({{0.28, 0.0}, {0.1, 0.62}, {0.95, 0.62}}),
                          sharp({{0.72, 0.22}, {0.72, 1.0}})}};
        case 5:
            return {Shape{sharp({{0.25, 0.0}, {0.18, 0.45}}),
                          curve({{0.18, 0.45},
                                 {0.5, 0.36},
                                 {0.86, 0.52},
                                 {0.88, 0.82},
                                 {0.52, 1.0},
                                 {0.08, 0.88}}),
                          sharp({{0.25, 0.0}, {0.9, 0.0}})}};
        case 6:
            return {Shape{curve({{0.78, 0.02},
                                 {0.4, 0.2},
                                 {0.14, 0.55},
                                 {0.2, 0.88},
                                 {0.5, 1.0},
                                 {0.84, 0.84},
                                 {0.8, 0.58},
                                 {0.5, 0.48},
                                 {0.18, 0.62}})}};
        case 7:
            return {Shape{sharp({{0.05, 0.02}, {0.95, 0.02}, {0.38, 1.0}})},
                    Shape{sharp({{0.05, 0.05}, {0.95, 0.0}, {0.42, 1.0}}),
                          sharp({{0.32, 0.52}, {0.85, 0.5}})}};
        case 8:
            return {Shape{curve({{0.84, 0.14},
                                 {0.5, 0.0},
                                 {0.16, 0.14},
                                 {0.22, 0.38},
                                 {0.5, 0.5},
                                 {0.84, 0.66},
                                 {0.84, 0.9},
                                 {0.5, 1.0},
                                 {0.16, 0.9},
                                 {0.16, 0.66},
                                 {0.5, 0.5},
                                 {0.8, 0.36},
                                 {0.84, 0.14}})}};
        // Both forms share the loop and differ only in the tail. The tail starts at (0.86, 0.2),
        // between the loop's first and last points, so that the two strokes meet.
        case 9: {
            const Stroke loop = curve({{0.86, 0.22},
                                       {0.55, 0.0},
                                       {0.18, 0.1},
                                       {0.14, 0.36},
                                       {0.45, 0.5},
                                       {0.86, 0.34},
                                       {0.86, 0.18}});
            return {Shape{loop, sharp({{0.86, 0.2}, {0.8, 1.0}})},
                    Shape{loop, curve({{0.86, 0.2}, {0.84, 0.6}, {0.7, 0.9}, {0.45, 1.0}})}};
        }
        default:
            break;
    }
    return {};
}

// A Catmull-Rom curve through the points, a few steps between each two.
std::vector<cv::Point2d> curve_through(const std::vector<cv::Point2d>& p) {
    // One or two points leave nothing to bend. Returning here also keeps an empty list away from
    // p.size() - 1 and p.back() below.
    if (p.size() < 3) return p;
    std::vector<cv::Point2d> out;
    constexpr int steps = 8;
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        // The first and last points have no neighbour on one side, so they stand in for it
        // themselves. The curve therefore starts and ends exactly on them.
        const cv::Point2d p0 = p[i == 0 ? 0 : i - 1];
        const cv::Point2d p1 = p[i];
        const cv::Point2d p2 = p[i + 1];
        const cv::Point2d p3 = p[std::min(i + 2, p.size() - 1)];
        for (int s = 0; s < steps; ++s) {
            // t runs from 0 to 7/8, so a segment leaves out its end point, which the next segment
            // gives at t = 0. The very last point is added after the loop: the 10 points of the 0
            // become 9 * 8 + 1 = 73.
            const double t = static_cast<double>(s) / steps;
            const double t2 = t * t;
            const double t3 = t2 * t;
            out.push_back(0.5 * ((2 * p1) + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 +
                                 (-p0 + 3 * p1 - 3 * p2 + p3) * t3));
        }
    }
    out.push_back(p.back());
    return out;
}

}  // namespace

PenWriter pen_writer(cv::RNG& rng) {
    PenWriter writer;
    writer.width = rng.uniform(0.5, 0.72);
    // Degrees become a tangent, because pen_digit multiplies the slant by a height to get a
    // sideways shift. The range of -10 to 16 degrees gives about -0.18 to 0.29, so more writers
    // lean right than left.
    writer.slant = std::tan(rng.uniform(-10.0, 16.0) * CV_PI / 180.0);
    writer.pen = rng.uniform(0.07, 0.13);
    writer.wobble = rng.uniform(0.015, 0.045);
    return writer;
}

cv::Mat pen_digit(int digit, int height, const PenWriter& writer, cv::RNG& rng) {
    const std::vector<Shape> shapes = forms(digit);
    // No random number has been drawn yet, so a refused digit leaves the generator as it was. The
    // black picture is at least one pixel high, even for a zero or negative height.
    if (shapes.empty() || height < 4) return cv::Mat::zeros(std::max(height, 1), 1, CV_8U);
    // The upper bound of an integer uniform() is excluded, so the index stays inside the list.
    const Shape& shape =
        shapes[static_cast<std::size_t>(rng.uniform(0, static_cast<int>(shapes.size())))];
    // The writer's digit, a little different each time.
    const double width = height * writer.width * rng.uniform(0.92, 1.08);
    const double slant = writer.slant + rng.gaussian(0.03);
    // Rounded to whole pixels and never below 1: at height 28 a pen of 0.1 gives 2.8, so 3 pixels.
    const int pen = std::max(1, static_cast<int>(std::lround(height * writer.pen)));
    const double wobble = writer.wobble;
    // Room for what leaves the digit's box: half the pen's width, the lean and the stray points.
    // At height 28 with slant 0.2 and pen 3 it is 6 + 5 + 2 = 13 pixels, while the lean itself
    // shifts the top by only 0.5 * 0.2 * 28 = 2.8.
    const int margin = pen * 2 + static_cast<int>(std::abs(slant) * height) + 2;
    cv::Mat ink = cv::Mat::zeros(height + 2 * margin, static_cast<int>(width) + 2 * margin, CV_8U);
    // Drawn four times larger and shrunk, for smooth edges like a scanned pen's.
    constexpr int fine = 4;
    cv::Mat big;
    // The canvas is still black, so this only makes a black one four times as wide and high.
    cv::resize(ink, big, cv::Size(), fine, fine, cv::INTER_NEAREST);
    for (const Stroke& stroke : shape) {
        std::vector<cv::Point2d> points;
        for (const cv::Point2d& p : stroke.points) {
            // The points are moved before the curve is laid through them, so the line wanders but
            // stays smooth. Each point strays on its own, so strokes that share a corner, as in
            // the 5, may part slightly there.
            const double x = p.x + rng.gaussian(wobble);
            const double y = p.y + rng.gaussian(wobble);
            // Slanted about the digit's middle: its top leans right for a positive slant.
            points.emplace_back(margin + x * width + slant * (0.5 - y) * height,
                                margin + y * height);
        }
        const std::vector<cv::Point2d> path = stroke.smooth ? curve_through(points) : points;
        std::vector<cv::Point> line;
        line.reserve(path.size());
        for (const cv::Point2d& p : path) {
            line.emplace_back(static_cast<int>(std::lround(p.x * fine)),
                              static_cast<int>(std::lround(p.y * fine)));
        }
        cv::polylines(big, std::vector<std::vector<cv::Point>>{line}, false, cv::Scalar(255),
                      pen * fine, cv::LINE_AA);
    }
    // Each pixel becomes the mean of a 4 by 4 block, which turns the partly covered blocks at the
    // edges grey.
    cv::resize(big, ink, ink.size(), 0, 0, cv::INTER_AREA);
    std::vector<cv::Point> inked;
    // Pixels of 40 or less do not count towards the box, so a faint fringe cannot widen it. Those
    // inside the box keep their grey. After jitter and pen width, the crop's height is only
    // roughly `height`.
    cv::findNonZero(ink > 40, inked);
    if (inked.empty()) return ink;
    // Copied so that the result does not keep the whole canvas alive.
    return ink(cv::boundingRect(inked)).clone();
}

}  // namespace mathpractice::scan
