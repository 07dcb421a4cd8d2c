#pragma once
// The class report of a gradebook file for the window: the figures of one class, read without
// ever making the file.

#include "documents/class_report.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace mathpractice {

// The report of the class named (one element); throws GradebookError "成绩册里没有班级“…”" for
// an unknown class, also when the file is not there.
std::vector<ClassReport> gradebook_class_report(const std::filesystem::path& gradebook,
                                                const std::string& class_name);

}  // namespace mathpractice
