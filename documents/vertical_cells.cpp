#include "documents/vertical_cells.hpp"

#include "documents/math_line.hpp"
#include "documents/minus_sign.hpp"
#include "documents/oblique_unknown.hpp"
#include "documents/pdf_generator.hpp"
#include "documents/sheet_content.hpp"
#include "documents/written_working.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <utility>

namespace mathpractice {
namespace {

using layout::Alignment;
using layout::CellBox;
using layout::CellSize;
using layout::Page;
using layout::TextMeasure;

constexpr double digit_size = 15.0;
constexpr double question_text_size = 13.0;
constexpr double answer_text_size = 12.0;
constexpr double side_padding = 8.0;
constexpr double header_height = 26.0;
constexpr double bottom_padding = 14.0;
constexpr double rule_width = 0.8;
// The middle of a digit lies this far above its baseline, in units of the size.
constexpr double digit_half_height = 0.36;
constexpr std::string_view borrow_mark = "\u00B7";  // ·

// Sizes of one form at one digit size.
struct Metrics {
    double size = 0;
    double digit_width = 0;  // the widest digit
    double column = 0;       // distance of neighbouring digit columns
    double row = 0;          // height of a row of digits
    double small_size = 0;   // carried digits
    double small_row = 0;
    double rule_gap = 0;  // height of the band a rule lies in
};

Metrics metrics_at(double size, TextMeasure& measure) {
    Metrics m;
    m.size = size;
    for (char digit = '0'; digit <= '9'; ++digit) {
        m.digit_width = std::max(m.digit_width, measure.width(std::string(1, digit), size));
    }
    m.column = m.digit_width + 0.3 * size;
    m.row = 1.35 * size;
    m.small_size = std::max(min_vertical_digit_size, 0.62 * size);
    m.small_row = m.small_size;
    m.rule_gap = 0.5 * size;
    return m;
}

// Places the items of one form, or only measures it when there is no page: every position is
// worked out the same way in both cases, so the measured height is the drawn one.
class FormWriter {
  public:
    FormWriter(const Metrics& metrics, TextMeasure& measure, double right, double top, Page* page)
        : m_(metrics), measure_(measure), right_(right), y_(top), page_(page) {}

    double y() const { return y_; }
    void skip(double height) { y_ += height; }

    // The centre of digit column `column` (0 for units).
    double centre(int column) const { return right_ - (column + 0.5) * m_.column; }
    double column_left(int column) const { return right_ - (column + 1) * m_.column; }
    double column_right(int column) const { return right_ - column * m_.column; }

    // One text centred at x, in a band of `height` from the current y.
    void text(std::string text, double x, double size, double height) {
        if (page_ == nullptr) return;
        layout::TextRun run;
        run.font_size = size;
        run.width = measure_.width(text, size);
        run.x = x - run.width / 2;
        run.baseline = y_ + height / 2 + digit_half_height * size;
        run.text = std::move(text);
        page_->texts.push_back(std::move(run));
    }

    // A number in its columns, each digit centred in its own.
    void number(const ColumnNumber& number, double height) {
        const int count = static_cast<int>(number.digits.size());
        for (int i = 0; i < count; ++i) {
            text(std::string(1, number.digits[static_cast<std::size_t>(i)]),
                 centre(number.shift + count - 1 - i), m_.size, height);
        }
        // The decimal point between the units digit and the tenths.
        if (number.places > 0) {
            text(".", column_right(number.shift + number.places), m_.size, height);
        }
    }

    // A row of digits; `shown` false leaves it empty, as room to write in.
    void number_row(const ColumnNumber& number, bool shown) {
        if (shown) this->number(number, m_.row);
        y_ += m_.row;
    }

    // A rule across [x1, x2] in the middle of a rule band.
    void rule(double x1, double x2) {
        if (page_ != nullptr) {
            page_->rules.push_back({x1, x2, y_ + m_.rule_gap / 2, rule_width});
        }
        y_ += m_.rule_gap;
    }

    // Where the pupil writes the result: the next row across [x1, x2], numbered by the flow.
    void result_box(double x1, double x2) {
        if (page_ != nullptr) page_->answer_boxes.push_back({0, x1, y_, x2 - x1, m_.row});
    }

    void segment(double x1, double y1, double x2, double y2) {
        if (page_ != nullptr) page_->segments.push_back({x1, y1, x2, y2, rule_width});
    }

    const Metrics& metrics() const { return m_; }

  private:
    const Metrics& m_;
    TextMeasure& measure_;
    double right_;
    double y_;
    Page* page_;
};

// Columns of the divisor and the bracket left of a long division's dividend.
double divisor_width(const WrittenWorking& working, const Metrics& m) {
    return static_cast<double>(working.bottom.digits.size()) * m.column + 0.7 * m.column;
}

// Room right of the units column of a long division, for the end of the bracket's rule.
double right_margin(const WrittenWorking& working, const Metrics& m) {
    return working.operation == WrittenOperation::division ? 0.2 * m.column : 0;
}

double form_width(const WrittenWorking& working, const Metrics& m) {
    if (working.operation == WrittenOperation::division) {
        return divisor_width(working, m) + working.columns() * m.column + right_margin(working, m);
    }
    return (working.columns() + 1) * m.column;  // with the operator's column
}

// Addition, subtraction and multiplication: the numbers right-aligned, the operator left of
// the lower one, a rule, partial products and a second rule when there are any, the result.
void write_column_form(const WrittenWorking& working, VerticalView view, FormWriter& form) {
    const Metrics& m = form.metrics();
    const bool answer = view == VerticalView::answer;
    const int columns = working.columns();
    const double left = form.column_left(columns);
    const double right = form.column_right(0);
    if (working.operation == WrittenOperation::subtraction) {
        // The dots of the columns that lend, just above the upper number.
        if (answer) {
            for (const int column : working.borrows) {
                form.text(std::string(borrow_mark), form.centre(column), m.size, m.small_row);
            }
        }
        form.skip(m.small_row * 0.6);
    }
    form.number_row(working.top, true);
    form.text(working.operator_symbol, form.centre(columns), m.size, m.row);
    form.number_row(working.bottom, true);
    if (working.operation == WrittenOperation::addition) {
        // The carried 1s, small, just above the rule.
        if (answer) {
            for (const int column : working.carries) {
                form.text("1", form.centre(column) + 0.25 * m.column, m.small_size, m.small_row);
            }
        }
        form.skip(m.small_row);
    }
    form.rule(left, right);
    if (!working.partial_products.empty()) {
        for (const ColumnNumber& partial : working.partial_products) {
            form.number_row(partial, answer);
        }
        if (answer) {
            form.rule(left, right);
        } else {
            form.skip(m.rule_gap);
        }
    }
    if (!answer) form.result_box(left, right);
    form.number_row(working.result, answer);
}

// Long division: the quotient above the bracket, the divisor left of it, the dividend under its
// top rule, and below every step: the product, a rule under it, what is left.
void write_long_division(const WrittenWorking& working, VerticalView view, FormWriter& form) {
    const Metrics& m = form.metrics();
    const bool answer = view == VerticalView::answer;
    const int columns = working.columns();
    const double bracket_x = form.column_left(columns - 1) - 0.15 * m.column;
    if (!answer) form.result_box(bracket_x, form.column_right(0) + 0.1 * m.column);
    form.number_row(working.result, answer);
    const double bracket_top = form.y() + 0.1 * m.size;
    form.skip(0.2 * m.size);
    // The top rule of the bracket runs over the whole dividend.
    form.segment(bracket_x, bracket_top, form.column_right(0) + 0.1 * m.column, bracket_top);
    // Its left stroke bows out to the right, like ")".
    const double height = m.row + 0.1 * m.size;
    const double bow = 0.22 * m.column;
    const std::array<std::pair<double, double>, 5> curve{
        {{0, 0}, {0.55, 0.25}, {0.75, 0.5}, {0.55, 0.75}, {0, 1}}};
    for (std::size_t i = 0; i + 1 < curve.size(); ++i) {
        form.segment(bracket_x + bow * curve[i].first, bracket_top + height * curve[i].second,
                     bracket_x + bow * curve[i + 1].first,
                     bracket_top + height * curve[i + 1].second);
    }
    // The divisor ends a little left of the bracket.
    const double divisor_right = bracket_x - 0.3 * m.column;
    const std::string& divisor = working.bottom.digits;
    for (std::size_t i = 0; i < divisor.size(); ++i) {
        const double centre =
            divisor_right - (static_cast<double>(divisor.size() - 1 - i) + 0.5) * m.column;
        form.text(std::string(1, divisor[i]), centre, m.size, m.row);
    }
    form.number_row(working.top, true);
    for (const DivisionStep& step : working.steps) {
        form.number_row(step.product, answer);
        const double overhang = 0.15 * m.column;
        if (answer) {
            form.rule(form.column_left(step.product.left_column()) - overhang,
                      form.column_right(step.product.shift) + overhang);
        } else {
            form.skip(m.rule_gap);
        }
        form.number_row(step.remainder, answer);
    }
}

void write_form(const WrittenWorking& working, VerticalView view, FormWriter& form) {
    if (working.operation == WrittenOperation::division) {
        write_long_division(working, view, form);
    } else {
        write_column_form(working, view, form);
    }
}

double form_height(const WrittenWorking& working, const Metrics& m, TextMeasure& measure) {
    FormWriter form(m, measure, 0, 0, nullptr);
    write_form(working, VerticalView::answer, form);
    return form.y();
}

std::string answer_line(const Question& question, const std::optional<WrittenWorking>& working,
                        std::size_t index) {
    std::string line = std::to_string(index + 1) + ". " + question.answer_text();
    if (question.kind() == QuestionKind::plain && working &&
        working->operation == WrittenOperation::division && working->remainder != "0") {
        line += "\u2026\u2026" + working->remainder;
    }
    return line;
}

// The width of a header line; one with blanks or fractions is set as a maths line.
double line_width(const std::string& text, double size, TextMeasure& measure) {
    return layout::has_math(text) ? layout::MathLine(text, size, measure).width()
                                  : measure.width(text, size);
}

// A header line at the top of a cell, made smaller only when wider than the cell. A line with
// blanks or fractions is set as the flat sheet sets it: boxes the size of their answer, fractions
// stacked.
void place_header(const std::string& text, double left, double top, double width, double size,
                  TextMeasure& measure, Page& page) {
    if (!layout::has_math(text)) {
        page.texts.push_back(layout::fit_text(text, left, top, width, header_height,
                                              Alignment::left, size, measure));
        return;
    }
    const layout::MathLine line(text, size, measure);
    double scale = 1;
    if (line.width() > width && line.width() > 0) {
        scale = std::max(width / line.width(), line.smallest_scale());
    }
    const double height = (line.above() + line.below()) * scale;
    line.place(left, top + (header_height - height) / 2 + line.above() * scale, scale, page);
}

// Whether the question is two numbers and one operation, as a column form needs.
bool one_step(const Question& question) {
    return question.terms().size() == 2 && question.operations().size() == 1;
}

// Everything a cell needs, worked out the same way for measuring and for drawing.
struct CellPlan {
    std::optional<WrittenWorking> working;
    std::string header;  // the line this view shows at the top
    Metrics metrics;
    CellSize size;
};

CellPlan plan_cell(const Question& question, std::size_t index, VerticalView view, bool numbered,
                   double row_width, double page_height, TextMeasure& measure,
                   VerticalSpacing spacing) {
    CellPlan plan;
    // Plain questions, divisions with a remainder and decimal "+", "-", "×" have a column form;
    // blanks, two steps, comparisons, decimal "÷" and fractions keep their line of text.
    const QuestionKind kind = question.kind();
    if (one_step(question) && (kind == QuestionKind::plain || kind == QuestionKind::remainder)) {
        plan.working =
            written_working(question.terms()[0].value, symbol_of(question.operations()[0]),
                            question.terms()[1].value);
    } else if (one_step(question) && kind == QuestionKind::decimal) {
        plan.working =
            written_decimal_working(question.terms()[0].text, symbol_of(question.operations()[0]),
                                    question.terms()[1].text);
    }
    const std::string answer = answer_line(question, plan.working, index);
    // Without a column form the question keeps the line the flat sheet shows, blanks and all.
    const std::string question_line = (numbered ? question_number(index) : std::string()) +
                                      (plan.working ? question.text() : worksheet_text(question));
    plan.header = view == VerticalView::question ? question_line : answer;
    const double header_width = std::max(line_width(question_line, question_text_size, measure),
                                         line_width(answer, answer_text_size, measure));
    const double room = row_width - 2 * side_padding;
    if (header_width * min_vertical_digit_size / answer_text_size > room) {
        throw DocumentError("竖式太宽，一行放不下：" + question.text());
    }
    double width = std::min(header_width, room);
    double height = header_height;
    if (plan.working) {
        double size = digit_size;
        plan.metrics = metrics_at(size, measure);
        // Made smaller only when a row is too narrow, and never below the smallest size.
        for (int attempt = 0; attempt < 3 && form_width(*plan.working, plan.metrics) > room;
             ++attempt) {
            size *= room / form_width(*plan.working, plan.metrics);
            if (size < min_vertical_digit_size) {
                throw DocumentError("竖式太宽，一行放不下：" + question.text());
            }
            plan.metrics = metrics_at(size, measure);
        }
        // A form taller than a page (a long division with a long quotient) is made smaller
        // to fit one page, never below the smallest size either.
        const double form_room = page_height - header_height - bottom_padding;
        double form_tall = form_height(*plan.working, plan.metrics, measure);
        for (int attempt = 0;
             attempt < 3 && size > min_vertical_digit_size && form_tall > form_room; ++attempt) {
            size = std::max(min_vertical_digit_size, size * form_room / form_tall);
            plan.metrics = metrics_at(size, measure);
            form_tall = form_height(*plan.working, plan.metrics, measure);
        }
        if (form_tall > form_room + 0.01) {
            throw DocumentError("竖式太长，一页放不下：" + question.text());
        }
        width = std::max(width, std::min(form_width(*plan.working, plan.metrics), room));
        if (spacing == VerticalSpacing::even &&
            plan.working->operation == WrittenOperation::division) {
            // One step more than the working takes, for a 试商 to be crossed out.
            const Metrics& m = plan.metrics;
            form_tall = std::min(form_room, form_tall + 2 * m.row + m.rule_gap);
        }
        height += form_tall;
    }
    plan.size = {width + 2 * side_padding, height + bottom_padding};
    return plan;
}

}  // namespace

int default_vertical_columns(const std::vector<Question>& questions) {
    int columns = 4;
    for (const Question& question : questions) {
        if (question.operations().empty()) continue;
        if (question.operations()[0] == Operation::divide) return 2;
        if (question.operations()[0] == Operation::multiply) columns = 3;
    }
    return columns;
}

layout::DrawnCells vertical_cells(const std::vector<Question>& questions, int columns,
                                  VerticalView view, bool numbered, VerticalSpacing spacing,
                                  bool minus_signs) {
    if (columns < 1) {
        throw DocumentError("列数至少为 1，收到的是 " + std::to_string(columns));
    }
    layout::DrawnCells cells;
    cells.count = questions.size();
    cells.columns = columns;
    if (spacing == VerticalSpacing::own) {
        cells.size = [&questions, view, numbered](std::size_t index, double row_width,
                                                  double page_height, TextMeasure& measure) {
            return plan_cell(questions[index], index, view, numbered, row_width, page_height,
                             measure, VerticalSpacing::own)
                .size;
        };
    } else {
        // The room of the largest form, worked out once for the row and page it is asked for.
        struct Largest {
            double row_width = -1;
            double page_height = -1;
            CellSize size;
        };
        auto largest = std::make_shared<Largest>();
        cells.size = [&questions, view, numbered, largest](
                         std::size_t, double row_width, double page_height, TextMeasure& measure) {
            if (largest->row_width != row_width || largest->page_height != page_height) {
                CellSize size;
                for (std::size_t i = 0; i < questions.size(); ++i) {
                    const CellSize own = plan_cell(questions[i], i, view, numbered, row_width,
                                                   page_height, measure, VerticalSpacing::even)
                                             .size;
                    size.width = std::max(size.width, own.width);
                    size.height = std::max(size.height, own.height);
                }
                *largest = Largest{row_width, page_height, size};
            }
            return largest->size;
        };
    }
    cells.draw = [&questions, view, numbered, minus_signs](std::size_t index, const CellBox& box,
                                                           double page_height, TextMeasure& measure,
                                                           Page& page) {
        const CellPlan plan = plan_cell(questions[index], index, view, numbered, box.width,
                                        page_height, measure, VerticalSpacing::own);
        const double text_size =
            view == VerticalView::question ? question_text_size : answer_text_size;
        const std::size_t header_first = page.texts.size();
        place_header(minus_signs ? with_minus_signs(plan.header) : plan.header,
                     box.left + side_padding, box.top, box.width - 2 * side_padding, text_size,
                     measure, page);
        if (questions[index].kind() == QuestionKind::equation) {
            set_unknowns_oblique(page, header_first, measure);
        }
        if (!plan.working) return;
        const double right = box.left + side_padding + form_width(*plan.working, plan.metrics) -
                             right_margin(*plan.working, plan.metrics);
        const std::size_t first = page.texts.size();
        FormWriter form(plan.metrics, measure, right, box.top + header_height, &page);
        write_form(*plan.working, view, form);
        if (!minus_signs) return;
        // The form centres each of its texts in its column; a minus stays centred there.
        for (std::size_t i = first; i < page.texts.size(); ++i) {
            layout::TextRun& run = page.texts[i];
            if (run.text.find('-') == std::string::npos) continue;
            run.text = with_minus_signs(run.text);
            const double width = measure.width(run.text, run.font_size) * run.scale;
            run.x += (run.width - width) / 2;
            run.width = width;
        }
    };
    return cells;
}

}  // namespace mathpractice
