#include "scan/answer_layout.hpp"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace mathpractice::scan {

namespace {

// Ink must be at least this much darker than the paper.
constexpr int least_contrast = 45;
// Touching digits: a piece wider than this many times its height holds more than one digit, each
// about this wide for its height.
constexpr double several_digits = 1.45;
constexpr double digit_width = 0.75;
// Signs between digits: a gap wider than this many digit heights parts 商 from 余数.
constexpr double remainder_gap = 2.0;

// Ink joined by pixels: a piece of a digit, a dot, a dash.
struct Blob {
    cv::Rect bounds;
    std::vector<int> labels;
    int area = 0;
};

int median_level(const cv::Mat& grey) {
    int histogram[256] = {};
    for (int y = 0; y < grey.rows; ++y) {
        const unsigned char* row = grey.ptr<unsigned char>(y);
        for (int x = 0; x < grey.cols; ++x) ++histogram[row[x]];
    }
    const int half = static_cast<int>(grey.total() / 2);
    int seen = 0;
    for (int level = 0; level < 256; ++level) {
        seen += histogram[level];
        if (seen > half) return level;
    }
    return 255;
}

void join(Blob& into, const Blob& piece) {
    into.bounds |= piece.bounds;
    into.labels.insert(into.labels.end(), piece.labels.begin(), piece.labels.end());
    into.area += piece.area;
}

bool overlaps_across(const cv::Rect& a, const cv::Rect& b) {
    const int overlap = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    return overlap >= 0.5 * std::min(a.width, b.width);
}

// The ink levels of the blob's labels within `area`, bright on black.
cv::Mat blob_ink(const cv::Mat& labels, const cv::Mat& levels, const Blob& blob,
                 const cv::Rect& area) {
    cv::Mat ink = cv::Mat::zeros(area.size(), CV_8U);
    const cv::Mat part = labels(area);
    const cv::Mat level = levels(area);
    for (int y = 0; y < part.rows; ++y) {
        const int* row = part.ptr<int>(y);
        const unsigned char* in = level.ptr<unsigned char>(y);
        unsigned char* out = ink.ptr<unsigned char>(y);
        for (int x = 0; x < part.cols; ++x) {
            if (std::find(blob.labels.begin(), blob.labels.end(), row[x]) != blob.labels.end()) {
                out[x] = in[x];
            }
        }
    }
    return ink;
}

// The digit of `ink` (within the box at `origin`) trimmed to its ink.
SignPiece digit_piece(const cv::Mat& ink, cv::Point origin) {
    SignPiece piece;
    std::vector<cv::Point> points;
    cv::findNonZero(ink > 96, points);
    const cv::Rect bounds =
        points.empty() ? cv::Rect(0, 0, ink.cols, ink.rows) : cv::boundingRect(points);
    piece.ink = ink(bounds).clone();
    piece.bounds = bounds + origin;
    // Over at least a digit's usual width, so that the narrow bounds of a 1 do not count as dense.
    const double width = std::max(static_cast<double>(bounds.width), 0.6 * bounds.height);
    piece.fill = static_cast<double>(points.size()) / std::max(1.0, width * bounds.height);
    return piece;
}

// Cuts the ink of touching digits into `count` digits at the thinnest columns near even cuts.
std::vector<SignPiece> split_digits(const cv::Mat& ink, cv::Point origin, int count) {
    cv::Mat columns;
    cv::reduce(ink, columns, 0, cv::REDUCE_SUM, CV_32S);
    std::vector<int> cuts{0};
    const double step = static_cast<double>(ink.cols) / count;
    for (int k = 1; k < count; ++k) {
        const int from = std::max(cuts.back() + 1, static_cast<int>(step * (k - 0.35)));
        const int to = std::min(ink.cols - 1, static_cast<int>(step * (k + 0.35)));
        int best = std::clamp(static_cast<int>(step * k), from, std::max(from, to));
        for (int x = from; x <= to; ++x) {
            if (columns.at<int>(0, x) < columns.at<int>(0, best)) best = x;
        }
        cuts.push_back(best);
    }
    cuts.push_back(ink.cols);
    std::vector<SignPiece> pieces;
    for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
        const cv::Rect part(cuts[k], 0, cuts[k + 1] - cuts[k], ink.rows);
        if (part.width <= 0 || cv::countNonZero(ink(part) > 96) == 0) continue;
        pieces.push_back(digit_piece(ink(part), origin + part.tl()));
        // A part much lower than the whole is a digit's own stroke (the bar of a 5), not a digit.
        if (pieces.back().bounds.height < 0.6 * ink.rows) return {digit_piece(ink, origin)};
    }
    return pieces;
}

}  // namespace

std::string_view sign_text(SignKind kind) {
    switch (kind) {
        case SignKind::point:
            return ".";
        case SignKind::remainder:
            return "\xE2\x80\xA6\xE2\x80\xA6";
        case SignKind::digit:
            break;
    }
    return "";
}

AnswerLayout answer_layout(const cv::Mat& box) {
    AnswerLayout layout;
    if (box.empty()) return layout;
    cv::Mat grey;
    if (box.channels() == 3) {
        cv::cvtColor(box, grey, cv::COLOR_BGR2GRAY);
    } else {
        grey = box;
    }
    // The box's own border lies within a few pixels of its edge.
    const int margin = std::max(3, std::min(grey.rows, grey.cols) / 20);
    if (grey.rows <= 2 * margin + 4 || grey.cols <= 2 * margin + 4) return layout;
    const cv::Rect inner_area(margin, margin, grey.cols - 2 * margin, grey.rows - 2 * margin);
    const cv::Mat inner = grey(inner_area);

    const int paper = median_level(inner);
    cv::Mat ink;
    const double otsu = cv::threshold(inner, ink, 0, 255, cv::THRESH_BINARY_INV | cv::THRESH_OTSU);
    // Halfway between Otsu's level and the paper keeps the faint edges of thin strokes.
    const double level =
        std::min((otsu + paper) / 2.0, static_cast<double>(paper - least_contrast));
    if (level <= 0) return layout;
    cv::threshold(inner, ink, level, 255, cv::THRESH_BINARY_INV);

    // Pieces of ink a pixel or two apart are one piece (a stroke broken by a light pen).
    cv::Mat joined;
    cv::dilate(ink, joined, cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(3, 3)));
    cv::Mat labels;
    cv::Mat stats;
    cv::Mat centres;
    const int count = cv::connectedComponentsWithStats(joined, labels, stats, centres, 8, CV_32S);
    // How dark each pixel is, 0 for the paper, 255 for the darkest ink: digits keep the soft edges
    // of their strokes, as the trained digits have them.
    double darkest = 0;
    cv::minMaxLoc(inner, &darkest);
    cv::Mat levels;
    cv::Mat(paper - inner).convertTo(levels, CV_8U, 255.0 / std::max(1.0, paper - darkest));
    const int least_area = std::max(6, inner.rows * inner.rows / 1500);
    std::vector<Blob> blobs;
    int height = 0;
    for (int label = 1; label < count; ++label) {
        Blob blob;
        blob.area = stats.at<int>(label, cv::CC_STAT_AREA);
        if (blob.area < least_area) continue;
        blob.bounds = cv::Rect(
            stats.at<int>(label, cv::CC_STAT_LEFT), stats.at<int>(label, cv::CC_STAT_TOP),
            stats.at<int>(label, cv::CC_STAT_WIDTH), stats.at<int>(label, cv::CC_STAT_HEIGHT));
        // A remnant of the box's border (a scan registered a pixel or two off): flat ink
        // wholly within the top or bottom edge band, where no digit nor point stands.
        const int band = std::max(2, inner.rows / 10);
        if (blob.bounds.height <= band &&
            (blob.bounds.y >= inner.rows - band || blob.bounds.y + blob.bounds.height <= band)) {
            continue;
        }
        blob.labels = {label};
        height = std::max(height, blob.bounds.height);
        blobs.push_back(std::move(blob));
    }
    // Specks only: no answer.
    if (blobs.empty() || height < inner.rows / 6) return layout;

    // Strokes of digits, and the small dots and dashes between them.
    std::vector<Blob> strokes;
    std::vector<Blob> marks;
    for (Blob& blob : blobs) {
        // Dots (also run together into a line) and dashes are low; no digit is.
        const bool low = blob.bounds.height < 0.4 * height;
        (low ? marks : strokes).push_back(std::move(blob));
    }
    std::sort(strokes.begin(), strokes.end(),
              [](const Blob& a, const Blob& b) { return a.bounds.x < b.bounds.x; });
    // Pieces of one digit above each other join.
    std::vector<Blob> digits;
    for (Blob& stroke : strokes) {
        if (!digits.empty() && overlaps_across(digits.back().bounds, stroke.bounds)) {
            join(digits.back(), stroke);
        } else {
            digits.push_back(std::move(stroke));
        }
    }
    // A piece lower than a digit (the bar of a 5 come loose) joins the digit beside it that it
    // overlaps most, or the nearest within a small gap.
    for (std::size_t i = 0; i < digits.size();) {
        if (digits.size() < 2 || digits[i].bounds.height >= 0.6 * height) {
            ++i;
            continue;
        }
        std::size_t best = digits.size();
        int best_overlap = -static_cast<int>(0.15 * height);
        for (std::size_t j : {i - 1, i + 1}) {
            if (j >= digits.size()) continue;
            const cv::Rect& a = digits[i].bounds;
            const cv::Rect& b = digits[j].bounds;
            const int overlap = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
            if (overlap > best_overlap) {
                best_overlap = overlap;
                best = j;
            }
        }
        if (best == digits.size()) {
            ++i;
            continue;
        }
        join(digits[best], digits[i]);
        digits.erase(digits.begin() + static_cast<std::ptrdiff_t>(i));
        i = 0;
    }
    // A mark mostly within a digit's width belongs to it (the bar of a 5, a broken stroke).
    std::vector<Blob> between;
    for (Blob& mark : marks) {
        auto owner = std::find_if(digits.begin(), digits.end(), [&](const Blob& digit) {
            const int overlap =
                std::min(mark.bounds.x + mark.bounds.width, digit.bounds.x + digit.bounds.width) -
                std::max(mark.bounds.x, digit.bounds.x);
            return overlap >= 0.3 * mark.bounds.width;
        });
        if (owner != digits.end()) {
            join(*owner, mark);
        } else {
            between.push_back(std::move(mark));
        }
    }
    if (digits.empty()) {
        layout.doubtful = true;
        return layout;
    }

    // Each digit's ink; touching digits apart.
    std::vector<SignPiece> digit_pieces;
    for (const Blob& digit : digits) {
        const cv::Mat digit_ink = blob_ink(labels, levels, digit, digit.bounds);
        const double aspect = static_cast<double>(digit.bounds.width) / digit.bounds.height;
        const cv::Point origin = digit.bounds.tl() + inner_area.tl();
        if (aspect > several_digits) {
            const double guess = aspect / digit_width;
            const int parts = std::max(2, static_cast<int>(std::lround(guess)));
            // Halfway between two counts: the number of digits is hard to tell.
            if (std::abs(guess - std::floor(guess) - 0.5) < 0.12) layout.doubtful = true;
            for (SignPiece& piece : split_digits(digit_ink, origin, parts)) {
                digit_pieces.push_back(std::move(piece));
            }
        } else {
            digit_pieces.push_back(digit_piece(digit_ink, origin));
        }
        // A piece much lower than the line fits no digit.
        if (digit.bounds.height < 0.55 * height) layout.doubtful = true;
    }
    std::vector<int> bottoms;
    std::vector<int> heights;
    for (const SignPiece& piece : digit_pieces) {
        bottoms.push_back(piece.bounds.y + piece.bounds.height);
        heights.push_back(piece.bounds.height);
    }
    std::nth_element(bottoms.begin(), bottoms.begin() + bottoms.size() / 2, bottoms.end());
    std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
    const int baseline = bottoms[bottoms.size() / 2];
    const int digit_height = heights[heights.size() / 2];

    // The marks between each two digits make one sign; marks before the first digit or after the
    // last are doubtful ink.
    for (std::size_t i = 0; i < digit_pieces.size(); ++i) {
        if (i > 0) {
            const SignPiece& left = digit_pieces[i - 1];
            const SignPiece& right = digit_pieces[i];
            const int from = left.bounds.x + left.bounds.width / 2;
            const int to = right.bounds.x + right.bounds.width / 2;
            std::vector<cv::Rect> found;
            for (const Blob& mark : between) {
                const int centre = inner_area.x + mark.bounds.x + mark.bounds.width / 2;
                if (centre >= from && centre < to) found.push_back(mark.bounds + inner_area.tl());
            }
            const int gap = right.bounds.x - (left.bounds.x + left.bounds.width);
            SignPiece sign;
            const bool dash = std::any_of(found.begin(), found.end(), [&](const cv::Rect& mark) {
                return mark.width >= 0.5 * digit_height;
            });
            if (found.size() == 1 && !dash) {
                // One dot: a decimal point on the baseline, stray ink elsewhere.
                if (found.front().y + found.front().height / 2.0 > baseline - 0.3 * digit_height) {
                    sign.kind = SignKind::point;
                    sign.bounds = found.front();
                    layout.pieces.push_back(sign);
                } else {
                    layout.doubtful = true;
                }
            } else if (!found.empty() || gap > remainder_gap * digit_height) {
                sign.kind = SignKind::remainder;
                sign.bounds = cv::Rect(left.bounds.x + left.bounds.width, left.bounds.y,
                                       std::max(1, gap), left.bounds.height);
                layout.pieces.push_back(sign);
            }
        }
        layout.pieces.push_back(std::move(digit_pieces[i]));
    }
    const int first = layout.pieces.front().bounds.x;
    const cv::Rect last = layout.pieces.back().bounds;
    for (const Blob& mark : between) {
        const int centre = inner_area.x + mark.bounds.x + mark.bounds.width / 2;
        if (centre < first || centre >= last.x + last.width) layout.doubtful = true;
    }
    return layout;
}

}  // namespace mathpractice::scan
