#pragma once
// The class at a glance: the report's figures computed from the gradebook's marks, and the
// report written as an A4 PDF.

#include "commands/message.hpp"
#include "documents/class_report.hpp"
#include "documents/pdf_generator.hpp"
#include "gradebook/gradebook.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace mathpractice {

// The figures of one class; throws GradebookError when the file cannot be read.
ClassReport class_report(const Gradebook& gradebook, std::int64_t class_id,
                         const std::string& class_name);

// The reports of the class named, or of every class of the gradebook in the order they were
// made. Throws GradebookError "成绩册里没有班级“…”" for an unknown class and
// "成绩册里还没有班级" for a gradebook without any.
std::vector<ClassReport> class_reports(const Gradebook& gradebook,
                                       const std::optional<std::string>& class_name);

// How the report names a section and kind of the sheets made from `settings` (the text of a
// sheet file): "两位数加法", "100 以内减法", "一、口算：乘法"; "第 2 部分：加法" when the text is
// no longer a sheet.
std::string section_kind_label(const std::string& settings, int section, const std::string& kind);

// Writes the reports into `target` atomically (a file at the target is replaced only once the
// new one is whole): "班级报告PDF已保存到：\n{path}", or "保存班级报告失败：{description}".
Message write_class_report(const std::vector<ClassReport>& reports,
                           const std::filesystem::path& target, const PDFGenerator& generator);

}  // namespace mathpractice
