#pragma once
// The pages of the class report: for each class, from a new page, the summary, the bars of the
// share wrong per section and kind, the table of the questions most often wrong and a small
// line chart of every pupil's scores over time; each chart with its title and axis labels.

#include "documents/class_report.hpp"
#include "documents/page_model.hpp"

#include <vector>

namespace mathpractice::layout {

inline constexpr const char* report_title = "班级学习情况报告";

// Lays the reports out onto pages of `geometry`, handing each to `sink` when complete.
void lay_out_report(const std::vector<ClassReport>& reports, const PageGeometry& geometry,
                    TextMeasure& measure, PageSink& sink);

// "18 %": a share rounded to a whole percent.
std::string percent_text(double percent);

}  // namespace mathpractice::layout
