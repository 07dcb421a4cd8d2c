/*
 * Turns class reports into pages of texts, lines and filled rectangles. lay_out_report opens a
 * page for each class and runs the sections in order over one shared ReportPages, whose cursor
 * tells how far down the page is used. A section asks for room first, draws at positions reckoned
 * from the cursor, and then advances past what it drew, since drawing calls other than line()
 * leave the cursor alone. A page reaches the sink only when the next one starts or finish() is
 * called, so finish() has to come last.
 */
#include "documents/report_layout.hpp"

#include <algorithm>
#include <cmath>

namespace mathpractice::layout {
namespace {

constexpr double title_size = 18;
constexpr double heading_size = 13;
constexpr double body_size = 10.5;
constexpr double note_size = 9;
constexpr double small_size = 8;  // axis ticks and dates, the smallest text of a document
constexpr double thin_line = 0.4;
constexpr double axis_line = 0.8;
constexpr std::uint32_t bar_colour = 0x7F9FC8;
// The grid behind a chart, light enough that the values written across it stay readable.
constexpr std::uint32_t grid_colour = 0xCCCCCC;
constexpr std::uint32_t note_colour = 0x505050;

// The part of `text` that fits in `width` at `size`, cut at a character and ended with "…".
std::string fitted(TextMeasure& measure, const std::string& text, double size, double width) {
    if (measure.width(text, size) <= width) return text;
    std::string cut = text;
    while (!cut.empty()) {
        // Back over one UTF-8 character.
        std::size_t end = cut.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(cut[end]) & 0xC0) == 0x80) --end;
        // `end` now stands on the character's lead byte, so the whole character goes: for "×",
        // bytes C3 97, the loop steps back from 97 to C3 and both are dropped. Cutting between
        // them would leave invalid UTF-8.
        cut.resize(end);
        if (measure.width(cut + "…", size) <= width) return cut + "…";
    }
    // Reached when even "…" alone is wider than `width`; it is returned all the same, so the
    // result can then exceed the limit.
    return "…";
}

// The page being filled, and the cursor on it. The geometry, measure and sink are held by
// reference and must outlive this object. new_page() comes before any drawing, because finish()
// hands over nothing until a page has been started.
class ReportPages {
  public:
    ReportPages(const PageGeometry& geometry, TextMeasure& measure, PageSink& sink)
        : geometry_(geometry), measure_(measure), sink_(sink), y_(geometry.margin) {}

    double left() const { return geometry_.margin; }
    double right() const { return geometry_.width - geometry_.margin; }
    double width() const { return geometry_.usable_width(); }
    double y() const { return y_; }
    void advance(double height) { y_ += height; }
    // What is left of the page below the cursor.
    double room() const { return bottom() - y_; }
    TextMeasure& measure() { return measure_; }

    // Starts a new page unless `height` still fits on this one.
    void need(double height) {
        // The second condition keeps a block taller than a whole page from leaving an empty page
        // behind: at the top margin it stays where it is and runs past the foot.
        if (y_ + height > bottom() && y_ > geometry_.margin) new_page();
    }
    void new_page() {
        // The first call has no page to hand over; without the flag the report would open with a
        // blank numbered page.
        if (started_) finish_page();
        started_ = true;
        y_ = geometry_.margin;
    }
    void finish() {
        if (started_) finish_page();
        started_ = false;
    }

    // A text whose left end is at x; cut to `max_width` when given.
    double text(const std::string& content, double x, double baseline, double size,
                std::uint32_t colour = black, double max_width = 0) {
        const std::string shown =
            max_width > 0 ? fitted(measure_, content, size, max_width) : content;
        // Measured after the cut, so that the width stored with the text and returned is that of
        // what is shown.
        const double text_width = measure_.width(shown, size);
        page_.texts.push_back({shown, x, baseline, size, 1, text_width, colour});
        return text_width;
    }
    void centred(const std::string& content, double centre, double baseline, double size,
                 std::uint32_t colour = black) {
        text(content, centre - measure_.width(content, size) / 2, baseline, size, colour);
    }
    void right_aligned(const std::string& content, double right_end, double baseline, double size) {
        text(content, right_end - measure_.width(content, size), baseline, size);
    }
    // A line of text below the current one, the cursor moved below it.
    void line(const std::string& content, double size, std::uint32_t colour = black) {
        // With an ascent of 8 and a descent of 2 the line needs 10, its baseline lies 8 below the
        // cursor, and the cursor moves 12.5. The extra quarter is spacing and is not part of the
        // room asked for, so a last line may end right at the bottom.
        const LineMetrics metrics = measure_.line_metrics(size);
        need(metrics.ascent + metrics.descent);
        text(content, left(), y_ + metrics.ascent, size, colour, width());
        y_ += (metrics.ascent + metrics.descent) * 1.25;
    }
    void segment(double x1, double y1, double x2, double y2, double line_width) {
        page_.segments.push_back({x1, y1, x2, y2, line_width});
    }
    void fill(double x, double y, double w, double h, std::uint32_t colour) {
        page_.fills.push_back({x, y, w, h, colour});
    }
    double ascent(double size) { return measure_.line_metrics(size).ascent; }

  private:
    // The content ends page_number_room above the lower margin, which keeps it clear of the page
    // number.
    double bottom() const { return geometry_.height - geometry_.margin - page_number_room; }
    void finish_page() {
        // The count runs on through all classes and does not restart with each one.
        ++number_;
        // Half an ascent below the margin line, so the number straddles that line. It is placed
        // without the cursor, which may be anywhere by now.
        const double baseline = geometry_.height - geometry_.margin + ascent(note_size) / 2;
        centred("第 " + std::to_string(number_) + " 页", geometry_.width / 2, baseline, note_size);
        // The same Page is cleared and filled again after this call, so a sink has to take what it
        // wants to keep before it returns.
        sink_.add_page(page_);
        page_.clear();
    }

    static constexpr double page_number_room = 14;
    const PageGeometry& geometry_;
    TextMeasure& measure_;
    PageSink& sink_;
    Page page_;
    double y_;
    bool started_ = false;
    int number_ = 0;
};

void summary(ReportPages& pages, const ClassReport& report) {
    pages.line(report_title, title_size);
    pages.advance(2);
    pages.line("班级：" + report.class_name, body_size);
    std::string figures = "学生：" + std::to_string(report.pupil_count) + " 人　已批改：" +
                          std::to_string(report.sheets_marked) + " 份练习题";
    // The mean is shown only when something has been marked; a class without marked sheets gets
    // the two counts alone.
    if (report.sheets_marked > 0) figures += "　平均得分率：" + percent_text(report.mean_percent);
    pages.line(figures, body_size);
    pages.advance(8);
}

// Asks for the heading and `room_after` together, so that a heading is not left at the foot of a
// page with its first row on the next. The 40 is a fixed allowance for the gaps and the two lines
// of text, not a measured height.
void heading(ReportPages& pages, const std::string& text, const std::string& note,
             double room_after) {
    pages.need(40 + room_after);
    pages.advance(6);
    pages.line(text, heading_size);
    if (!note.empty()) pages.line(note, note_size, note_colour);
    pages.advance(4);
}

// Horizontal bars from a common zero line, one a row, with a scale of 0 to 100 % below the bars
// of each page.
void wrong_shares(ReportPages& pages, const ClassReport& report) {
    constexpr double row = 17;
    constexpr double bar_height = 10;
    constexpr double scale_room = 34;
    heading(pages, "各部分、各题型的错误率",
            "每条横条的长度是这一类题答错的比例：答错的题数 ÷ 批改过的题数。", row + scale_room);
    // With a usable width of 500 the labels get 190 and the bars 500 - 190 - 8 - 90 = 212; at 400
    // the labels shrink to 152. The 90 on the right is for the figures written after a bar, which
    // start furthest right when the bar is full.
    const double label_width = std::min(190.0, pages.width() * 0.38);
    const double bar_left = pages.left() + label_width + 8;
    const double bar_full = pages.right() - bar_left - 90;
    std::size_t next = 0;
    while (next < report.wrong_shares.size()) {
        // Makes room for one row and the scale, which is why the loop below may draw its first row
        // without a check.
        pages.need(row + scale_room);
        const double top = pages.y();
        double y = top;
        do {
            const WrongShare& share = report.wrong_shares[next];
            // Half an ascent below the middle of the row centres the text on the bar; the 1 lifts
            // it slightly.
            const double baseline = y + row / 2 + pages.ascent(body_size) / 2 - 1;
            pages.text(share.label, pages.left(), baseline, body_size, black, label_width);
            // The clamp keeps a bar within the scale; the figures beside it print the share as it
            // is.
            const double length = bar_full * std::clamp(share.percent(), 0.0, 100.0) / 100.0;
            if (length > 0) {
                pages.fill(bar_left, y + (row - bar_height) / 2, length, bar_height, bar_colour);
            }
            pages.text(percent_text(share.percent()) + "（" + std::to_string(share.wrong) + "/" +
                           std::to_string(share.marked) + " 题）",
                       bar_left + length + 5, baseline, body_size);
            // Only the local `y` moves here. The cursor stays at `top`, so room() in the loop
            // condition still counts from the first row, and the rows drawn are added to it. With
            // room for 100, a second row needs 17 + 17 + 34 = 68 and a third 85, but a fourth
            // would need 102, so three rows go on this page.
            y += row;
            ++next;
        } while (next < report.wrong_shares.size() && (y - top) + row + scale_room <= pages.room());
        // The scale: the zero line, a tick at every quarter with its label, the axis label.
        pages.segment(bar_left, top, bar_left, y, axis_line);
        pages.segment(bar_left, y, bar_left + bar_full, y, axis_line);
        for (int quarter = 0; quarter <= 4; ++quarter) {
            // For a full bar of 212 the ticks stand at 0, 53, 106, 159 and 212, the same scale the
            // bar lengths use.
            const double x = bar_left + bar_full * quarter / 4.0;
            pages.segment(x, y, x, y + 3, axis_line);
            pages.centred(std::to_string(quarter * 25), x, y + 4 + pages.ascent(small_size),
                          small_size);
        }
        pages.centred("答错的比例（%）", bar_left + bar_full / 2,
                      y + 10 + pages.ascent(small_size) + pages.ascent(note_size), note_size,
                      note_colour);
        // Moves past the rows and their scale in one step: 51 + 34 = 85 for three rows.
        pages.advance(y - top + scale_room);
    }
}

// A table of two columns: the question as the sheets had it, and how many pupils got it wrong.
void most_wrong(ReportPages& pages, const ClassReport& report) {
    constexpr double row = 18;
    // The room asked for covers the header row and one question, so the header does not stand
    // alone at the foot of a page.
    heading(pages, "错得最多的题目", "同一道题出现在几名学生的练习题里时，按答错它的学生人数排列。",
            2 * row);
    if (report.most_wrong.empty()) {
        pages.line("没有答错的题目", body_size);
        return;
    }
    const double count_right = pages.right() - 10;
    const double text_left = pages.left() + 6;
    const double text_width = pages.width() - 150;
    // Draws the header at the cursor and moves past it, so it can be repeated at the top of each
    // further page.
    const auto header = [&] {
        const double baseline = pages.y() + row / 2 + pages.ascent(body_size) / 2 - 1;
        pages.text("题目", text_left, baseline, body_size);
        pages.right_aligned("答错的学生（人）", count_right, baseline, body_size);
        pages.advance(row);
        pages.segment(pages.left(), pages.y(), pages.right(), pages.y(), axis_line);
    };
    pages.segment(pages.left(), pages.y(), pages.right(), pages.y(), axis_line);
    header();
    for (const OftenWrong& question : report.most_wrong) {
        // Checked here and not through need(), which does not tell its caller whether a page was
        // started, and the header has to follow a page break.
        if (pages.room() < row) {
            pages.new_page();
            header();
        }
        const double baseline = pages.y() + row / 2 + pages.ascent(body_size) / 2 - 1;
        // A question wider than its column is cut with "…", which keeps it out of the column of
        // counts.
        pages.text(question.text, text_left, baseline, body_size, black, text_width);
        pages.right_aligned(std::to_string(question.pupils), count_right, baseline, body_size);
        pages.advance(row);
        pages.segment(pages.left(), pages.y(), pages.right(), pages.y(), thin_line);
    }
    pages.advance(6);
}

// One pupil's line chart in the box at `x`, `top`: 得分率 from 0 to 100 % up the side, the
// marked sheets oldest first along the bottom, the first and last dates below them.
void score_chart(ReportPages& pages, const PupilScores& pupil, double x, double top, double width,
                 double height) {
    // The box gives up 30 on the left for the tick labels, 12 on the right, 30 above for the name
    // and the axis title, and 30 below for the dates and the axis label. A box 130 high thus has a
    // plot 70 high.
    const double plot_left = x + 30;
    const double plot_right = x + width - 12;
    const double plot_top = top + 30;
    const double plot_bottom = top + height - 30;
    pages.text(pupil.name, x, top + pages.ascent(body_size), body_size, black, width);
    pages.text("得分率（%）", x, top + 16 + pages.ascent(small_size), small_size, note_colour);
    pages.segment(plot_left, plot_top, plot_left, plot_bottom, axis_line);
    pages.segment(plot_left, plot_bottom, plot_right, plot_bottom, axis_line);
    for (int half = 0; half <= 2; ++half) {
        const double y = plot_bottom - (plot_bottom - plot_top) * half / 2.0;
        if (half > 0) {
            // The grid line is a thin filled rectangle because segment() takes no colour. None is
            // drawn at 0, where the axis already runs.
            pages.fill(plot_left, y - thin_line / 2, plot_right - plot_left, thin_line,
                       grid_colour);
        }
        pages.segment(plot_left - 3, y, plot_left, y, axis_line);
        pages.right_aligned(std::to_string(half * 50), plot_left - 5,
                            y + pages.ascent(small_size) / 2 - 0.5, small_size);
    }
    // One line lower than the dates, whose baseline is a single ascent below the plot.
    const double axis_label_baseline = plot_bottom + 8 + pages.ascent(small_size) * 2;
    pages.centred("批改过的练习题（按日期先后）", (plot_left + plot_right) / 2, axis_label_baseline,
                  small_size, note_colour);
    // The axes are already drawn, so a pupil without marks gets an empty chart. Returning here
    // also protects front() and back() below, which need at least one point.
    if (pupil.points.empty()) {
        pages.centred("还没有批改记录", (plot_left + plot_right) / 2,
                      (plot_top + plot_bottom) / 2 + pages.ascent(note_size) / 2, note_size,
                      note_colour);
        return;
    }
    const std::size_t count = pupil.points.size();
    const double inset = 6;
    // Points are spaced evenly by their order, not by the time between dates. In a plot 199 wide,
    // three points lie 6, 99.5 and 193 from its left edge. A single point goes in the middle, as
    // the division by count - 1 would otherwise be by zero.
    const auto point_x = [&](std::size_t i) {
        return count == 1
                   ? (plot_left + plot_right) / 2
                   : plot_left + inset +
                         (plot_right - plot_left - 2 * inset) * double(i) / double(count - 1);
    };
    const auto point_y = [&](std::size_t i) {
        return plot_bottom -
               (plot_bottom - plot_top) * std::clamp(pupil.points[i].percent, 0.0, 100.0) / 100.0;
    };
    for (std::size_t i = 1; i < count; ++i) {
        pages.segment(point_x(i - 1), point_y(i - 1), point_x(i), point_y(i), 1.0);
    }
    // Smaller marks for a long series: 41 points in a plot 199 wide are under 5 apart, and larger
    // squares would nearly touch.
    const double mark = count > 40 ? 1.6 : 3.0;
    for (std::size_t i = 0; i < count; ++i) {
        pages.fill(point_x(i) - mark / 2, point_y(i) - mark / 2, mark, mark, black);
    }
    const double date_baseline = plot_bottom + 4 + pages.ascent(small_size);
    const std::string& first = pupil.points.front().date;
    const std::string& last = pupil.points.back().date;
    // One date in the middle stands for the whole axis when both ends would show the same.
    if (count == 1 || first == last) {
        pages.centred(first, (plot_left + plot_right) / 2, date_baseline, small_size);
    } else {
        pages.text(first, plot_left, date_baseline, small_size);
        pages.right_aligned(last, plot_right, date_baseline, small_size);
    }
}

void pupil_scores(ReportPages& pages, const ClassReport& report) {
    constexpr double chart_height = 140;
    constexpr double gap = 18;
    heading(pages, "每名学生的得分率",
            "每个小图是一名学生：横轴是批改过的练习题，按日期先后；纵轴是每份题答对的比例。",
            chart_height);
    // Two charts side by side: a usable width of 500 gives 241 each, the second starting 259 from
    // the left margin.
    const double chart_width = (pages.width() - gap) / 2;
    for (std::size_t i = 0; i < report.scores.size(); i += 2) {
        // Asked once for each row of charts, so both charts of a row stay on the same page; with
        // an odd number of pupils the last row has only its left chart.
        pages.need(chart_height);
        for (std::size_t j = i; j < i + 2 && j < report.scores.size(); ++j) {
            // The height passed is 10 less than the row, which leaves a gap before the charts
            // below.
            score_chart(pages, report.scores[j], pages.left() + double(j - i) * (chart_width + gap),
                        pages.y(), chart_width, chart_height - 10);
        }
        pages.advance(chart_height);
    }
}

}  // namespace

std::string percent_text(double percent) {
    // lround takes halves away from zero: 12.5 becomes "13 %".
    return std::to_string(static_cast<long long>(std::lround(percent))) + " %";
}

void lay_out_report(const std::vector<ClassReport>& reports, const PageGeometry& geometry,
                    TextMeasure& measure, PageSink& sink) {
    ReportPages pages(geometry, measure, sink);
    for (const ClassReport& report : reports) {
        pages.new_page();
        summary(pages, report);
        // Such a class keeps its page with the summary and this note; the charts and the table are
        // skipped.
        if (report.sheets_marked == 0) {
            pages.line("还没有批改记录", body_size);
            continue;
        }
        wrong_shares(pages, report);
        most_wrong(pages, report);
        pupil_scores(pages, report);
    }
    // Hands over the last page, which no further new_page() will complete.
    pages.finish();
}

}  // namespace mathpractice::layout
